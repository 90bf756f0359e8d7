// SPDX-License-Identifier: GPL-3.0-or-later
#include "WifiTimeline.h"

#include <algorithm>

namespace {

// Drops entries that lie more than keptMs before `newest` from the front of a list in time order.
template <typename T, typename At> void keepLastDay(QList<T> &list, qint64 newest, At at)
{
    // An entry exactly 24 hours old stays. The scan stops at the first entry recent enough, so it
    // relies on the list being in time order.
    const qint64 oldest = newest - WifiTimeline::keptMs;
    qsizetype stale = 0;
    while (stale < list.size() && at(list.at(stale)) < oldest)
        ++stale;
    if (stale > 0)
        list.remove(0, stale);
}

qint64 secondOf(qint64 ms)
{
    // Rounds down for negative times too: -1 ms belongs to second -1, where plain division would
    // put it in second 0.
    return ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
}

} // namespace

void WifiTimeline::begin(qint64 at)
{
    if (!since)
        since = at;
}

void WifiTimeline::addReading(qint64 at, int dbm)
{
    begin(at);
    if (!readings.isEmpty() && secondOf(at) <= secondOf(readings.last().at)) {
        // An unchanged value leaves the revision alone, so views have nothing to redraw.
        if (readings.last().dbm == dbm)
            return;
        // Only the value changes. The first time of that second stays, which keeps the list in
        // time order when the clock goes back.
        readings.last().dbm = dbm;
    } else {
        readings.append({at, dbm});
        keepLastDay(readings, at, [](const Reading &r) { return r.at; });
    }
    ++revision;
}

void WifiTimeline::addDrop(qint64 at, const WifiDrop &drop)
{
    begin(at);
    drops.append({at, drop.reason, drop.reasonName, drop.rssi});
    keepLastDay(drops, at, [](const Drop &d) { return d.at; });
    if (drops.size() > maxDrops)
        drops.remove(0, drops.size() - maxDrops);
    // Counted apart from the list, so trimming by age or by maxDrops does not lower the total in
    // summary().
    ++dropsSeen;
    ++revision;
}

void WifiTimeline::addBoot(qint64 at)
{
    begin(at);
    // In time order also when the clock was set back, so the drawing can search by time.
    boots.insert(std::upper_bound(boots.cbegin(), boots.cend(), at) - boots.cbegin(), at);
    // Measured from the last boot, not from the one just added, which may have been inserted
    // further forward after a clock change.
    keepLastDay(boots, boots.last(), [](qint64 t) { return t; });
    ++revision;
}

void WifiTimeline::addError(qint64 at)
{
    begin(at);
    if (!errors.isEmpty() && secondOf(at) <= secondOf(errors.last().at)) {
        ++errors.last().count;
    } else {
        errors.append({at, 1});
        keepLastDay(errors, at, [](const Errors &e) { return e.at; });
    }
    ++revision;
}

bool WifiTimeline::hasSignal() const
{
    return std::any_of(readings.cbegin(), readings.cend(),
                       [](const Reading &r) { return r.dbm != 0; });
}

WifiTimeline::Summary WifiTimeline::summary(qint64 until) const
{
    Summary s;
    s.drops = dropsSeen;
    // Zero when no line has come yet or when until lies before the first one; dropsPerHour() then
    // has no value.
    s.spanMs = since ? qMax<qint64>(0, until - *since) : 0;
    QList<int> values;
    values.reserve(readings.size());
    for (const Reading &r : readings) {
        // A 0 means no signal; kept in, it would sort as the strongest reading and shift the
        // median.
        if (r.dbm != 0)
            values.append(r.dbm);
    }
    s.readings = values.size();
    if (values.isEmpty())
        return s;
    std::sort(values.begin(), values.end());
    s.min = values.first();
    s.max = values.last();
    const qsizetype mid = values.size() / 2;
    // An even count averages the middle two: -70, -60, -50, -48 gives (-60 + -50) / 2 = -55.
    s.median = values.size() % 2 ? double(values.at(mid))
                                 : (double(values.at(mid - 1)) + double(values.at(mid))) / 2.0;
    return s;
}

std::optional<double> WifiTimeline::Summary::dropsPerHour() const
{
    if (spanMs <= 0)
        return std::nullopt;
    return double(drops) * 3600000.0 / double(spanMs);
}

std::optional<int> WifiTimeline::readingValue(QStringView text)
{
    bool ok = false;
    const qint64 dbm = text.toLongLong(&ok);
    // The range is checked on the 64-bit value, so the cast to int below cannot overflow. "0"
    // passes as no signal, while "-128" and "5" are rejected.
    if (!ok || dbm > 0 || dbm < weakestDbm)
        return std::nullopt;
    return int(dbm);
}
