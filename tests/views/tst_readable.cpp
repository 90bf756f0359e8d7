// Text that fits and reads, offscreen at the window's smallest size, in English and in Ukrainian:
// no text of any page is cut unless its full text shows in a tool tip on hover.
#include "SmallWindow.h"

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
    QTest::mouseMove(window, centre.toPoint());
    const bool shown = QTest::qWaitFor([tip] { return tip->property("visible").toBool(); }, 3000);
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

// Every text below item that is cut without its full text in a tool tip.
void collectCut(QQuickWindow *window, QQuickItem *item, QStringList &faults)
{
    if (!item->isVisible() || item->opacity() == 0)
        return;
    const Shown s = shown(item);
    if (s.cut) {
        const auto [holder, tip] = fullTextTip(item, s.text);
        if (!tip)
            faults.append(QStringLiteral("cut without a tool tip: ") + where(item));
        else if (!showsOnHover(window, holder, tip))
            faults.append(QStringLiteral("tool tip that does not come on hover: ") + where(item));
    }
    for (QQuickItem *child : item->childItems())
        collectCut(window, child, faults);
}

} // namespace

class TestReadable : public QObject
{
    Q_OBJECT

private slots:
    void everyTextFits_data();
    void everyTextFits();
    void cleanupTestCase() { useLanguage(QStringLiteral("en")); }
};

void TestReadable::everyTextFits_data()
{
    addEveryPageRows();
}

// Every page of the page table with the connection bar and the sidebar, and the popups on it.
void TestReadable::everyTextFits()
{
    checkEveryPage(
        [](SmallWindow &s, QStringList &faults) {
            collectCut(s.window(), s.window()->contentItem(), faults);
            QVERIFY(eachPopup(s.window()->contentItem(), [&](QObject *, QQuickItem *item) {
                collectCut(s.window(), item, faults);
            }));
        },
        "the above is cut at the window's smallest size");
}

QTEST_MAIN(TestReadable)
#include "tst_readable.moc"
