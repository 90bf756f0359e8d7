#include "shell/Page.h"

#include <QtGlobal>

#include <array>

namespace {

struct PageRow
{
    Page page;
    const char *raw;
    const char *icon;
};

constexpr std::array<PageRow, 11> pageTable{{
    {Page::status, "status", "stethoscope"},
    {Page::log, "log", "text.alignleft"},
    {Page::wifi, "wifi", "wifi"},
    {Page::firmware, "firmware", "arrow.down.circle"},
    {Page::inverter, "inverter", "bolt.horizontal"},
    {Page::charger, "charger", "ev.charger"},
    {Page::battery, "battery", "battery.75percent"},
    {Page::network, "network", "antenna.radiowaves.left.and.right"},
    {Page::cleanup, "cleanup", "trash"},
    {Page::lan, "lan", "network"},
    {Page::service, "service", "wrench.and.screwdriver"},
}};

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

QString titleKey(Page page)
{
    return QStringLiteral("page.") + rawValue(page);
}

Page initial()
{
    return fromRawValue(qEnvironmentVariable("KITEWELL_PAGE")).value_or(Page::status);
}

} // namespace Pages
