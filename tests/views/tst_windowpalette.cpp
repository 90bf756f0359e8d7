// The window under a change of the system's colours (a desktop switched to a dark theme while the
// program runs): its shades follow, and no binding goes round in a circle on the way.
#include "OpenWindow.h"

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

QTEST_MAIN(TestWindowPalette)
#include "tst_windowpalette.moc"
