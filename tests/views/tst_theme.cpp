// SPDX-License-Identifier: GPL-3.0-or-later
// The window's theme: a text role sets only what the role decides, so a label keeps the rest from
// the control it sits in; the fixed-width roles draw every character the same width; and the pages
// take their text sizes, fonts and gaps from the theme instead of numbers of their own.
#include "common/Theme.h"

#include <QDirIterator>
#include <QFile>
#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

namespace {

// A label and a text field in a control whose own font the roles must not lose.
const char *const scene = R"(
import QtQuick
import QtQuick.Controls
import Kitewell
Control {
    property string role
    font.family: "Serif"
    font.pixelSize: 19
    font.italic: true
    contentItem: Column {
        Label { objectName: "label"; text: "Label"; font: Theme[role] }
        TextField { objectName: "field"; text: "Field"; font: Theme[role] }
    }
}
)";

const QStringList proportionalRoles{"title", "sectionTitle", "subtitle", "heading", "headline",
                                    "body",  "callout",      "caption",  "footnote"};
const QStringList fixedRoles{"fixed", "fixedCaption", "fixedCallout", "fixedBody", "consoleLine"};

} // namespace

class TestTheme : public QObject
{
    Q_OBJECT

private slots:
    void roleKeepsTheControlsFont_data()
    {
        QTest::addColumn<QString>("role");
        for (const QString &role : proportionalRoles + fixedRoles)
            QTest::newRow(qPrintable(role)) << role;
    }
    void roleKeepsTheControlsFont()
    {
        QFETCH(QString, role);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        component.setData(scene, QUrl(QStringLiteral("qrc:/tst_theme.qml")));
        std::unique_ptr<QObject> control(
            component.createWithInitialProperties({{QStringLiteral("role"), role}}));
        QVERIFY2(control, qPrintable(component.errorString()));

        Theme theme;
        const QFont want = theme.property(role.toLatin1()).value<QFont>();
        const bool fixed = fixedRoles.contains(role);
        for (const char *name : {"label", "field"}) {
            const auto *item = control->findChild<QQuickItem *>(QLatin1StringView(name));
            QVERIFY(item);
            const QFont font = item->property("font").value<QFont>();
            // What the control chose and the role leaves alone.
            QVERIFY2(font.italic(), name);
            QCOMPARE(font.family(),
                     fixed ? Theme::fixedFamily().family() : QStringLiteral("Serif"));
            // The plain fixed-width role keeps the control's size; every other role has its own.
            QCOMPARE(font.pixelSize(), role == u"fixed" ? 19 : want.pixelSize());
            QCOMPARE(font.bold(), want.bold());
        }
    }

    void fixedRolesDrawFixedWidth_data()
    {
        QTest::addColumn<QString>("role");
        for (const QString &role : fixedRoles)
            QTest::newRow(qPrintable(role)) << role;
    }
    void fixedRolesDrawFixedWidth()
    {
        QFETCH(QString, role);
        Theme theme;
        QFont font = theme.property(role.toLatin1()).value<QFont>();
        if (font.pixelSize() <= 0)
            font.setPixelSize(12);
        const QFontMetricsF metrics(font);
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiiiii")),
                 metrics.horizontalAdvance(QStringLiteral("MWMWMW")));
    }

    void pagesTakeTheirLooksFromTheTheme_data()
    {
        QTest::addColumn<QString>("path");
        const QString root = qEnvironmentVariable("KITEWELL_SOURCE_DIR");
        QVERIFY(!root.isEmpty());
        QDirIterator it(root + QStringLiteral("/Kitewell/qml"), {QStringLiteral("*.qml")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QTest::newRow(qPrintable(path.mid(root.size() + 1))) << path;
        }
    }
    void pagesTakeTheirLooksFromTheTheme()
    {
        QFETCH(QString, path);
        // A text size or a font named in the page, and a gap of a size of its own (no gap, or
        // the overlap of buttons that share a border, is no size).
        static const QRegularExpression own(QStringLiteral(
            "font\\.pixelSize\\s*:\\s*\\d|font\\.pointSize|font\\.family\\s*:\\s*\"|"
            "\\b(spacing|rowSpacing|columnSpacing|margins|leftMargin|rightMargin|topMargin|"
            "bottomMargin|padding|leftPadding|rightPadding|topPadding|bottomPadding)\\s*:\\s*[1-"
            "9]"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList found;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (own.match(lines[i]).hasMatch())
                found.append(QStringLiteral("%1: %2").arg(i + 1).arg(lines[i].trimmed()));
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
