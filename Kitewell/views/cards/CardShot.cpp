// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/CardShot.h"

#include "cards/CommandCardModel.h"

#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWindow>

Q_DECLARE_LOGGING_CATEGORY(lcCards)

namespace {

// Items a Repeater made are children of their parent item only, so the search goes by items.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item || item->objectName() == name)
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

void scrollTo(QQuickItem *card)
{
    // Room for the heading and the introduction above the first card of a block.
    constexpr qreal above = 100;
    for (QQuickItem *up = card->parentItem(); up; up = up->parentItem()) {
        if (!up->inherits("QQuickFlickable"))
            continue;
        auto *content = up->property("contentItem").value<QQuickItem *>();
        const qreal most = qMax(0.0, content->height() - up->height());
        const qreal y = card->mapToItem(content, QPointF(0, 0)).y() - above;
        up->setProperty("contentY", qBound(0.0, y, most));
        return;
    }
}

} // namespace

namespace CardShot {

bool run(QQuickWindow *window, const QString &commandId)
{
    QQuickItem *card = findItem(window->contentItem(), QStringLiteral("card_") + commandId);
    auto *model = card ? card->property("model").value<CommandCardModel *>() : nullptr;
    if (!model) {
        qCWarning(lcCards) << "screenshot: the page has no card" << commandId;
        return false;
    }
    scrollTo(card);
    model->start();
    return true;
}

} // namespace CardShot
