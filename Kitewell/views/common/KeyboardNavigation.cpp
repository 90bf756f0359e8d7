// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/KeyboardNavigation.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <QSet>

#include <algorithm>

// Moves focus among the tab stops inside one scope item and scrolls whatever gains focus there
// into view. watch() follows the scope's window and installs an event filter on it. The filter
// passes Tab presses to next(), which picks from tabStops(): Qt's own focus chain, limited to the
// scope and sorted by region. Focus changes in the window, whatever caused them, lead to
// bringIntoView(). Qt Quick's internal types are recognised by class name, walking up the
// meta-objects, since their headers are not public.
bool inheritsClass(const QObject *object, const char *className)
{
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (qstrcmp(meta->className(), className) == 0)
            return true;
    }
    return false;
}

namespace {

// Controls that take Tab as text keep it.
bool typesTabs(const QQuickItem *item)
{
    // A read-only text area, or one that is itself a tab stop, gives Tab up to navigation.
    return inheritsClass(item, "QQuickTextEdit") && !item->property("readOnly").toBool() &&
           !item->activeFocusOnTab();
}

void appendRegion(QQmlListProperty<QQuickItem> *list, QQuickItem *item)
{
    // The data pointer is the address of m_regions, as handed over in regions().
    static_cast<QList<QQuickItem *> *>(list->data)->append(item);
}
qsizetype regionCount(QQmlListProperty<QQuickItem> *list)
{
    return static_cast<QList<QQuickItem *> *>(list->data)->size();
}
QQuickItem *regionAt(QQmlListProperty<QQuickItem> *list, qsizetype index)
{
    return static_cast<QList<QQuickItem *> *>(list->data)->at(index);
}
void clearRegions(QQmlListProperty<QQuickItem> *list)
{
    static_cast<QList<QQuickItem *> *>(list->data)->clear();
}

} // namespace

KeyboardNavigation::KeyboardNavigation(QObject *parent) : QObject(parent) {}

void KeyboardNavigation::setScope(QQuickItem *scope)
{
    if (m_scope == scope)
        return;
    if (m_scope)
        disconnect(m_scope, nullptr, this, nullptr);
    m_scope = scope;
    // The scope may have no window yet, or move to another one later; the current window is taken
    // up just below.
    if (m_scope)
        connect(m_scope, &QQuickItem::windowChanged, this, &KeyboardNavigation::watch);
    watch(m_scope ? m_scope->window() : nullptr);
    emit scopeChanged();
}

QQmlListProperty<QQuickItem> KeyboardNavigation::regions()
{
    return {this, &m_regions, &appendRegion, &regionCount, &regionAt, &clearRegions};
}

void KeyboardNavigation::watch(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window) {
        m_window->removeEventFilter(this);
        // Drops just the focus connection by its handle; the scope's own connection to watch()
        // must stay.
        disconnect(m_focusWatch);
    }
    m_window = window;
    if (!m_window)
        return;
    m_window->installEventFilter(this);
    m_focusWatch = connect(m_window, &QQuickWindow::activeFocusItemChanged, this, [this] {
        QQuickItem *focused = m_window ? m_window->activeFocusItem() : nullptr;
        if (focused && inScope(focused))
            bringIntoView(focused);
    });
}

bool KeyboardNavigation::inScope(const QQuickItem *item) const
{
    return m_scope && item && (item == m_scope || m_scope->isAncestorOf(item));
}

// The first region that is the item or contains it wins, so with nested regions the one listed
// earlier counts. An item in none gets the list's size and therefore sorts last.
qsizetype KeyboardNavigation::regionOf(const QQuickItem *item) const
{
    for (qsizetype i = 0; i < m_regions.size(); ++i) {
        const QQuickItem *region = m_regions.at(i);
        if (region && (region == item || region->isAncestorOf(item)))
            return i;
    }
    return m_regions.size();
}

QList<QQuickItem *> KeyboardNavigation::tabStops() const
{
    if (!m_scope || !m_scope->window())
        return {};
    // Qt's own chain, which visits the whole window in the order of its items; the regions then
    // reorder it.
    QList<QQuickItem *> chain;
    // The focus chain is a ring, and the walk need not come back to its starting item, so visited
    // items end the loop.
    QSet<QQuickItem *> seen;
    for (QQuickItem *item = m_scope->nextItemInFocusChain(true); item && !seen.contains(item);
         item = item->nextItemInFocusChain(true)) {
        seen.insert(item);
        if (item != m_scope && inScope(item))
            chain.append(item);
    }
    // Must be stable, to keep Qt's order within a region: A in region 1, B in region 0 and C in
    // region 1 become B, A, C.
    std::stable_sort(chain.begin(), chain.end(),
                     [this](QQuickItem *a, QQuickItem *b) { return regionOf(a) < regionOf(b); });
    return chain;
}

QQuickItem *KeyboardNavigation::next(QQuickItem *from, bool forward) const
{
    const QList<QQuickItem *> stops = tabStops();
    if (stops.isEmpty())
        return nullptr;
    // A list's focus sits on its current row: the list is the stop.
    qsizetype at = -1;
    // Climbs from the focused item through its parents until one of them is a stop.
    for (QQuickItem *item = from; item && at < 0 && item != m_scope; item = item->parentItem())
        at = stops.indexOf(item);
    // Adding size - 1 steps back without going negative: with 4 stops, backward from 0 gives 3 % 4
    // = 3, and forward from 3 gives 4 % 4 = 0.
    if (at >= 0)
        return stops.at((at + (forward ? 1 : stops.size() - 1)) % stops.size());
    // The focus is somewhere Tab does not stop (the split view at the start, an item that took
    // it by a click): go on from the nearest stop in that direction.
    if (from && from != m_scope) {
        QSet<QQuickItem *> seen;
        for (QQuickItem *item = from->nextItemInFocusChain(forward); item && !seen.contains(item);
             item = item->nextItemInFocusChain(forward)) {
            seen.insert(item);
            if (stops.contains(item))
                return item;
        }
    }
    // Reached with no focus, with focus on the scope itself, or when the chain led to no stop.
    return forward ? stops.first() : stops.last();
}

bool KeyboardNavigation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Combinations such as Ctrl+Tab pass through. Shift is left out of this mask because it marks
    // the backward direction.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Shift+Tab can arrive as Key_Backtab or as Key_Tab with Shift held, so both are accepted.
    const bool backward = key->key() == Qt::Key_Backtab ||
                          (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (!backward && key->key() != Qt::Key_Tab)
        return false;
    QQuickItem *focused = m_window->activeFocusItem();
    // Popups and the dialogs keep Qt's handling; text areas that take tabs keep them.
    if (focused && (!inScope(focused) || typesTabs(focused)))
        return false;
    QQuickItem *target = next(focused, !backward);
    if (!target)
        return false;
    // The reason tells controls that the focus came from the keyboard, which is what makes them
    // show a focus ring.
    target->forceActiveFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

void KeyboardNavigation::bringIntoView(QQuickItem *item)
{
    constexpr qreal margin = 8;
    // Goes on past the nearest flickable, so nested ones scroll too, inner before outer; each pass
    // maps the item afresh and sees the scrolling already done.
    for (QQuickItem *area = item->parentItem(); area; area = area->parentItem()) {
        if (!inheritsClass(area, "QQuickFlickable"))
            continue;
        auto *content = area->property("contentItem").value<QQuickItem *>();
        if (!content)
            continue;
        const QRectF r = item->mapRectToItem(content, item->boundingRect());
        const qreal view = area->height();
        const qreal y = area->property("contentY").toReal();
        qreal target = y;
        // An item too tall for the view is aligned by its top. With view 400 and y 100, an item
        // from 520 to 560 needs 568 visible, so target becomes 168.
        if (r.top() - margin < y || r.height() + 2 * margin > view)
            target = r.top() - margin;
        else if (r.bottom() + margin > y + view)
            target = r.bottom() + margin - view;
        const qreal first =
            area->property("originY").toReal() - area->property("topMargin").toReal();
        const qreal last = area->property("originY").toReal() +
                           area->property("contentHeight").toReal() +
                           area->property("bottomMargin").toReal() - area->height();
        // The lower limit is applied last: content of 300 in a view of 400, with no margins or
        // origin, gives last = -100, and first = 0 wins.
        target = std::max(first, std::min(target, last));
        // qFuzzyCompare() compares relatively and is of no use around 0, hence the shift by 1.
        if (!qFuzzyCompare(target + 1, y + 1))
            area->setProperty("contentY", target);
    }
}
