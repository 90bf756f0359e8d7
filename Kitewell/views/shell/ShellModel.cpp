// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ShellModel.h"

#include "common/Strings.h"
#include "desktop/Preferences.h"

namespace {

// Presents the page table as a flat list and holds one optional selection, from which the page,
// index and shown-page properties are derived. Every later change of the selection passes through
// show(), which emits the one signal they share; select() also writes the choice to the
// preferences, while a start page goes to show() directly and leaves them alone. The LAN address
// has no member of its own: it is read from the preferences on every call.
constexpr char pageKey[] = "window/page";
constexpr char lanAddressKey[] = "lan/address";

} // namespace

// A missing or unknown stored name gives no page and falls back to status, so the model starts
// with a selection.
ShellModel::ShellModel(QObject *parent)
    : QAbstractListModel(parent),
      m_page(Pages::fromRawValue(Preferences::open().value(QLatin1StringView(pageKey)).toString())
                 .value_or(Page::status))
{
}

int ShellModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Pages::all().size());
}

QVariant ShellModel::data(const QModelIndex &index, int role) const
{
    // Also rejects a row past the end, which keeps the at() below within the list.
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
    show(page);
    // Clearing the selection leaves the stored page as it is, so the next start still opens on the
    // last page chosen.
    if (page)
        Preferences::open().setValue(QLatin1StringView(pageKey), Pages::rawValue(*page));
}

void ShellModel::show(std::optional<Page> page)
{
    if (page == m_page)
        return;
    // Set before the signal, because its receivers read the new value back through the getters.
    m_page = page;
    emit pageChanged();
}

QString ShellModel::startPage() const
{
    return m_startPage ? Pages::rawValue(*m_startPage) : QString();
}

void ShellModel::setStartPage(const QString &raw)
{
    // An unknown name leaves no start page, so startGiven() is false and the selection stays as it
    // was.
    m_startPage = Pages::fromRawValue(raw);
    if (m_startPage)
        show(m_startPage);
}

QString ShellModel::lanAddress() const
{
    return Preferences::open().value(QLatin1StringView(lanAddressKey)).toString();
}

void ShellModel::setLanAddress(const QString &address)
{
    if (address == lanAddress())
        return;
    Preferences::open().setValue(QLatin1StringView(lanAddressKey), address);
    emit lanAddressChanged();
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
    // An index outside the list clears the selection: with 11 pages, both -1 and 11 do so, and 10
    // selects service.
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
