// SPDX-License-Identifier: GPL-3.0-or-later
// Text that fits and reads, offscreen at the window's smallest size, in English and in Ukrainian:
// no text of any page is cut unless its full text shows in a tool tip on hover, and every text
// colour of the palette reads on the backgrounds it is drawn on.
#include "SmallWindow.h"
#include "common/Palette.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

namespace {

QObject *toolTipOf(const QQuickItem *item)
{
    for (QObject *child : item->children()) {
        if (inheritsClass(child, "QQuickToolTipAttached"))
            return child;
    }
    return nullptr;
}

// The tool tip that gives the full text: on the item itself or on the control a few levels up
// that holds it (a button's label, a picker's field).
std::pair<QQuickItem *, QObject *> fullTextTip(QQuickItem *item, const QString &text)
{
    QQuickItem *at = item;
    for (int level = 0; at && level < 4; ++level, at = at->parentItem()) {
        QObject *tip = toolTipOf(at);
        if (tip && tip->property("text").toString() == text)
            return {at, tip};
    }
    return {nullptr, nullptr};
}

// Whether the tool tip comes up when the pointer rests on the item (only where the item can be
// reached by the pointer: inside the window).
bool showsOnHover(QQuickWindow *window, QQuickItem *item, QObject *tip)
{
    const QPointF centre = item->mapToScene(QPointF(item->width(), item->height()) / 2);
    if (!QRectF(QPointF(), window->size()).contains(centre))
        return true;
    // A loaded machine may take its time; a second small move hands the hover over again if the
    // first one was taken while the window was still settling.
    const auto visible = [tip] { return tip->property("visible").toBool(); };
    // The pause before a tip comes up is for the user; the walk hovers dozens of items and
    // checks only that the tip comes.
    tip->setProperty("delay", 0);
    QTest::mouseMove(window, centre.toPoint());
    bool shown = QTest::qWaitFor(visible, 5000);
    if (!shown) {
        QTest::mouseMove(window, centre.toPoint() + QPoint(1, 0));
        shown = QTest::qWaitFor(visible, 10000);
    }
    QTest::mouseMove(window, QPoint(window->width() - 2, window->height() - 2));
    return shown;
}

// The text an item shows, and whether any of it is cut off.
struct Shown
{
    QString text;
    bool cut = false;
};

Shown shown(const QQuickItem *item)
{
    if (inheritsClass(item, "QQuickText")) {
        const QString text = item->property("text").toString();
        // Elided or past its last allowed line, or running out of the place it was given.
        const bool over = item->property("contentWidth").toReal() > item->width() + 1;
        return {text, !text.trimmed().isEmpty() && (item->property("truncated").toBool() || over)};
    }
    if (inheritsClass(item, "QQuickComboBox")) {
        const auto *field = item->property("contentItem").value<QQuickItem *>();
        const bool over = field && field->property("contentWidth").toReal() > field->width() + 1;
        return {item->property("displayText").toString(), over};
    }
    return {};
}

// Whether the item and everything around it is shown at full strength (dimmed text belongs to a
// control that is switched off, which needs no contrast).
bool fullStrength(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->opacity() < 0.99 || !item->isEnabled())
            return false;
    }
    return true;
}

// Every text below item drawn in a colour that reads neither on the window nor in a list, other
// than the white of a selection.
void collectFaint(QQuickItem *item, const QColor &window, const QColor &base, QStringList &faults)
{
    if (!item->isVisible())
        return;
    // Symbols are drawn with a font too (icons, a legend's ▼), but they are pictures, not text.
    static const QRegularExpression words(QStringLiteral("[\\p{L}\\p{N}]"));
    const bool symbol = QByteArray(item->metaObject()->className()).startsWith("SymbolIcon") ||
                        !item->property("text").toString().contains(words);
    if ((inheritsClass(item, "QQuickText") || inheritsClass(item, "QQuickTextEdit")) && !symbol &&
        fullStrength(item)) {
        const QColor colour = item->property("color").value<QColor>();
        const double ratio = std::max(Ink::contrast(colour, window), Ink::contrast(colour, base));
        if (colour != QColor(Qt::white) && ratio < 4.5)
            faults.append(QStringLiteral("%1 at %2:1: ").arg(colour.name()).arg(ratio, 0, 'f', 2) +
                          where(item));
    }
    for (QQuickItem *child : item->childItems())
        collectFaint(child, window, base, faults);
}

// Every text below item that is cut without its full text in a tool tip. Each tip is hovered
// once: the parts of one control (a picker's field and its text) share their holder's tip, and a
// tip that never comes costs its wait once, so the test fails instead of running out its time.
void collectCut(QQuickWindow *window, QQuickItem *item, QStringList &faults,
                QHash<QObject *, bool> &tipsShown)
{
    if (!item->isVisible() || item->opacity() == 0)
        return;
    const Shown s = shown(item);
    if (s.cut) {
        const auto [holder, tip] = fullTextTip(item, s.text);
        if (!tip)
            faults.append(QStringLiteral("cut without a tool tip: ") + where(item));
        else if (!tipsShown.contains(tip))
            tipsShown.insert(tip, showsOnHover(window, holder, tip));
        if (tip && !tipsShown.value(tip))
            faults.append(QStringLiteral("tool tip that does not come on hover: ") + where(item));
    }
    for (QQuickItem *child : item->childItems())
        collectCut(window, child, faults, tipsShown);
}

} // namespace

class TestReadable : public QObject
{
    Q_OBJECT

private slots:
    void everyTextFits_data();
    void everyTextFits();
    void contrastOfKnownPairs_data();
    void contrastOfKnownPairs();
    void textReadsOnItsBackground_data();
    void textReadsOnItsBackground();
    void cleanupTestCase() { useLanguage(QStringLiteral("en")); }
};

void TestReadable::everyTextFits_data()
{
    addEveryPageRows();
}

// Every page of the page table with the connection bar and the sidebar, and the popups on it: no
// text cut, and none drawn in a colour too faint for the window.
void TestReadable::everyTextFits()
{
    checkEveryPage(
        [](SmallWindow &s, QStringList &faults) {
            const auto *palette = s.window()->property("palette").value<QObject *>();
            QHash<QObject *, bool> tipsShown; // the page's tips, hovered once each
            const auto look = [&](QQuickItem *item) {
                collectCut(s.window(), item, faults, tipsShown);
                collectFaint(item, palette->property("window").value<QColor>(),
                             palette->property("base").value<QColor>(), faults);
            };
            look(s.window()->contentItem());
            QVERIFY(eachPopup(s.window()->contentItem(),
                              [&](QObject *, QQuickItem *item) { look(item); }));
        },
        "the above is cut at the window's smallest size, or too faint");
}

void TestReadable::contrastOfKnownPairs_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black, either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the same colour") << QColor("#777777") << QColor("#777777") << 1.0;
    QTest::newRow("mid grey on white, just short")
        << QColor("#777777") << QColor(Qt::white) << 4.48;
    QTest::newRow("a bright orange on white") << QColor("#f08c00") << QColor(Qt::white) << 2.48;
}

// The ratio the guidelines give, to two decimals.
void TestReadable::contrastOfKnownPairs()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QCOMPARE(qRound(Ink::contrast(a, b) * 100), qRound(ratio * 100));
}

namespace {

struct Backdrop
{
    QString name;
    QColor window;
    QColor base;
    QColor text;
};

// The palette the window runs with here (Fusion's light one), and a dark desktop's.
QList<Backdrop> backdrops()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick.Controls\nControl {}", QUrl());
    std::unique_ptr<QObject> control(component.create());
    const auto *palette = control->property("palette").value<QObject *>();
    return {
        {QStringLiteral("light"), palette->property("window").value<QColor>(),
         palette->property("base").value<QColor>(), palette->property("text").value<QColor>()},
        {QStringLiteral("dark"), QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x2a, 0x2a), Qt::white}};
}

} // namespace

void TestReadable::textReadsOnItsBackground_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    for (const Backdrop &b : backdrops()) {
        QVERIFY(b.window.isValid() && b.base.isValid());
        // Where coloured and secondary text is drawn: on the window, in lists, on the summary
        // cards (grey at 8 %) and on the Wi-Fi drop rows (orange at 8 %).
        const QList<std::pair<const char *, QColor>> places{
            {"the window", b.window},
            {"a list", b.base},
            {"a card", Ink::over(QColor::fromRgbF(0.47f, 0.47f, 0.5f, 0.08f), b.window)},
            {"a drop row", Ink::over(QColor::fromRgbF(0.94f, 0.55f, 0, 0.08f), b.window)}};
        for (const auto &[place, background] : places) {
            for (Ink::Tone tone : Ink::tones()) {
                QTest::addRow("%s: %s text on %s", qPrintable(b.name), Ink::name(tone), place)
                    << Ink::text(tone, b.window) << background;
            }
        }
        // A notice's text is the plain text colour on its tint at 12 %.
        for (const QColor &tint :
             {Tint::red(), Tint::orange(), Tint::green(), Tint::blue(), Tint::secondary()}) {
            QColor fill = tint;
            fill.setAlphaF(0.12f);
            QTest::addRow("%s: a notice tinted %s", qPrintable(b.name), qPrintable(tint.name()))
                << b.text << Ink::over(fill, b.window);
        }
        QTest::addRow("%s: the selected page", qPrintable(b.name))
            << QColor(Qt::white) << Ink::highlight();
    }
    QTest::addRow("a search match in a log line") << Ink::matchText() << Ink::matchFill();
}

// Every text colour of the palette against every background it is drawn on: 4.5:1 at least.
void TestReadable::textReadsOnItsBackground()
{
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    const double ratio = Ink::contrast(text, background);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                          .arg(text.name(), background.name())
                                          .arg(ratio, 0, 'f', 2)));
}

QTEST_MAIN(TestReadable)
#include "tst_readable.moc"
