// SPDX-License-Identifier: GPL-3.0-or-later
// The window under a change of the system's colours (a desktop switched to a dark theme while the
// program runs): its shades follow, and no binding goes round in a circle on the way.
#include "OpenWindow.h"
#include "common/Palette.h"

#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

class TestWindowPalette : public QObject
{
    Q_OBJECT

private slots:
    void followsTheSystemColours();
    void answersAndListsFollowTheTheme();
};

namespace {

QColor paletteColor(const QQuickWindow *window, const char *role)
{
    const auto *palette = window->property("palette").value<QObject *>();
    return palette ? palette->property(role).value<QColor>() : QColor();
}

} // namespace

void TestWindowPalette::followsTheSystemColours()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("[Bb]inding loop")));
    SessionFixture fixture;
    Window w(fixture);
    QVERIFY(w.window);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    const QColor lightHint = paletteColor(w.window, "placeholderText");
    QVERIFY(lightHint.isValid());

    const QPalette before = QGuiApplication::palette();
    QPalette dark(QColor(0x30, 0x30, 0x30));
    QGuiApplication::setPalette(dark);
    QTRY_COMPARE(paletteColor(w.window, "window"), dark.color(QPalette::Window));
    // A hint readable on the dark background is lighter than one made for the light one.
    QTRY_VERIFY(paletteColor(w.window, "placeholderText").lightness() > lightHint.lightness());
    QGuiApplication::setPalette(before);
    QTRY_COMPARE(paletteColor(w.window, "placeholderText"), lightHint);
}

// On a dark desktop the box's answer and the list of this computer's networks are dark too, and
// the answer's text reads on its background.
void TestWindowPalette::answersAndListsFollowTheTheme()
{
    SessionFixture fixture;
    Window w(fixture, "wifi");
    QVERIFY(w.window);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    const QPalette before = QGuiApplication::palette();
    const QPalette dark(QColor(0x30, 0x30, 0x30));
    QGuiApplication::setPalette(dark);
    QTRY_COMPARE(paletteColor(w.window, "window"), dark.color(QPalette::Window));

    QQuickItem *answer = w.item("wifiAnswer");
    QVERIFY(answer);
    const auto *fill = answer->property("background").value<QQuickItem *>();
    QVERIFY(fill);
    const QColor background =
        Ink::over(fill->property("color").value<QColor>(), dark.color(QPalette::Window));
    const QColor text = Window::findIn(answer, "answerText")->property("color").value<QColor>();
    QVERIFY2(background.lightness() < 128, qPrintable(background.name()));
    QVERIFY2(Ink::contrast(text, background) >= 4.5,
             qPrintable(text.name() + " on " + background.name()));
    QQuickItem *list = w.item("networksBackground");
    QVERIFY(list);
    const QColor listFill =
        Ink::over(list->property("color").value<QColor>(), dark.color(QPalette::Window));
    QVERIFY2(listFill.lightness() < 128, qPrintable(listFill.name()));
    QGuiApplication::setPalette(before);
}

QTEST_MAIN(TestWindowPalette)
#include "tst_windowpalette.moc"
