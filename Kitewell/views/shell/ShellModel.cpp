#include "shell/ShellModel.h"

#include "common/Strings.h"

ShellModel::ShellModel(QObject *parent)
    : QAbstractListModel(parent), m_start(Pages::initial()), m_page(m_start.value_or(Page::status))
{
}

QString ShellModel::startPage() const
{
    return m_start ? Pages::rawValue(*m_start) : QString();
}

void ShellModel::setStartPage(const QString &raw)
{
    const std::optional<Page> page = Pages::fromRawValue(raw);
    if (!page)
        return;
    m_start = page;
    // While the window's content is made, the page is its first selection, not a change.
    if (m_complete)
        select(page);
    else
        m_page = page;
}

int ShellModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Pages::all().size());
}

QVariant ShellModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Page page = Pages::all().at(index.row());
    switch (role) {
    case IdRole:
        return Pages::rawValue(page);
    case Qt::DisplayRole:
    case TitleRole:
        return Strings::text(Pages::titleKey(page));
    case IconRole:
        return Pages::icon(page);
    default:
        return {};
    }
}

QHash<int, QByteArray> ShellModel::roleNames() const
{
    return {{IdRole, "pageId"}, {TitleRole, "title"}, {IconRole, "symbol"}};
}

void ShellModel::select(std::optional<Page> page)
{
    if (page == m_page)
        return;
    m_page = page;
    emit pageChanged();
}

QString ShellModel::page() const
{
    return m_page ? Pages::rawValue(*m_page) : QString();
}

void ShellModel::setPage(const QString &raw)
{
    select(Pages::fromRawValue(raw));
}

int ShellModel::currentIndex() const
{
    return m_page ? int(Pages::all().indexOf(*m_page)) : -1;
}

void ShellModel::setCurrentIndex(int index)
{
    const auto &pages = Pages::all();
    select(index >= 0 && index < pages.size() ? std::optional(pages.at(index)) : std::nullopt);
}

QString ShellModel::shownPage() const
{
    return Pages::rawValue(m_page.value_or(Page::status));
}

QString ShellModel::shownFile() const
{
    return Pages::file(m_page.value_or(Page::status));
}
