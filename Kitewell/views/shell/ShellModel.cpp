#include "shell/ShellModel.h"

#include "common/Strings.h"

ShellModel::ShellModel(QObject *parent) : QAbstractListModel(parent), m_page(Pages::initial()) {}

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
