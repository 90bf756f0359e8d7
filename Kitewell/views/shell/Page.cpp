// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Page.h"

#include <QtGlobal>

#include <array>

namespace {

// Maps each page to its fixed strings, and a raw value back to its page, through one constant
// table. Lookups by page index the table with the enumerator's value, so the rows have to stand in
// the enumeration's order, which is checked at compile time; the lookup by raw value scans the
// rows instead. The list of pages is filled from the same table and so has the same order.
struct PageRow
{
    Page page;
    const char *raw;
    const char *icon;
    // The QML file of its body; the five command pages share the command list.
    const char *file;
};

constexpr std::array<PageRow, 11> pageTable{{
    {Page::status, "status", "stethoscope", "StatusPage.qml"},
    {Page::log, "log", "text.alignleft", "LogPage.qml"},
    {Page::wifi, "wifi", "wifi", "WifiPage.qml"},
    {Page::firmware, "firmware", "arrow.down.circle", "FirmwarePage.qml"},
    {Page::inverter, "inverter", "bolt.horizontal", "CommandListView.qml"},
    {Page::charger, "charger", "ev.charger", "CommandListView.qml"},
    {Page::battery, "battery", "battery.75percent", "CommandListView.qml"},
    {Page::network, "network", "antenna.radiowaves.left.and.right", "CommandListView.qml"},
    {Page::cleanup, "cleanup", "trash", "CommandListView.qml"},
    {Page::lan, "lan", "network", "LanPage.qml"},
    {Page::service, "service", "wrench.and.screwdriver", "ServicePage.qml"},
}};

// Compares each row's page with its index: with lan and cleanup swapped, index 8 would hold page 9
// and the build would stop. A new page needs its enumerator, its row at the same position and a
// larger array size.
constexpr bool tableInEnumOrder()
{
    for (size_t i = 0; i < pageTable.size(); ++i) {
        if (static_cast<size_t>(pageTable[i].page) != i)
            return false;
    }
    return true;
}
static_assert(tableInEnumOrder(), "the page table is indexed by the enumeration");

const PageRow &row(Page page)
{
    return pageTable[static_cast<size_t>(page)];
}

} // namespace

namespace Pages {

const QList<Page> &all()
{
    static const QList<Page> pages = [] {
        QList<Page> list;
        for (const PageRow &r : pageTable)
            list.append(r.page);
        return list;
    }();
    return pages;
}

QString rawValue(Page page)
{
    return QString::fromLatin1(row(page).raw);
}

// An empty string is absent too, since no row has an empty raw value.
std::optional<Page> fromRawValue(QStringView raw)
{
    for (const PageRow &r : pageTable) {
        if (raw == QLatin1StringView(r.raw))
            return r.page;
    }
    return std::nullopt;
}

QString icon(Page page)
{
    return QString::fromLatin1(row(page).icon);
}

QString file(Page page)
{
    return QString::fromLatin1(row(page).file);
}

QString titleKey(Page page)
{
    return QStringLiteral("page.") + rawValue(page);
}

} // namespace Pages
