// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/LastHeard.h"

#include "common/Strings.h"

#include <QLocale>

namespace {

// Turns the age of the box's last answer into a localised phrase and tells how long that phrase
// holds. Both functions cut the same clamped age with the same units, so the phrase does not
// change before the wait is over.
constexpr qint64 second = 1000;
constexpr qint64 minute = 60 * second;
constexpr qint64 hour = 60 * minute;
constexpr qint64 day = 24 * hour;

qint64 age(const QDateTime &at, const QDateTime &now)
{
    // Never negative, so the remainder taken in unchangedFor() cannot stretch the wait beyond its
    // unit.
    return qMax<qint64>(0, at.msecsTo(now));
}

QString counted(const char *key, qint64 count)
{
    return qtTrId(key, int(count));
}

} // namespace

namespace LastHeard {

QString text(const QDateTime &at, const QDateTime &now)
{
    const qint64 ms = age(at, now);
    if (ms < second)
        return Strings::text(QStringLiteral("status.last_heard.now"));
    if (ms < minute)
        return counted("status.last_heard.seconds", ms / second);
    if (ms < hour)
        return counted("status.last_heard.minutes", ms / minute);
    const QDateTime local = at.toLocalTime();
    const QString time = QLocale().toString(local.time(), QLocale::ShortFormat);
    if (ms < day)
        return Strings::substitute(counted("status.last_heard.hours", ms / hour), {time});
    const QString date = QLocale().toString(local.date(), QLocale::ShortFormat);
    return Strings::substitute(counted("status.last_heard.days", ms / day), {date, time});
}

std::chrono::milliseconds unchangedFor(const QDateTime &at, const QDateTime &now)
{
    const qint64 ms = age(at, now);
    const qint64 unit = ms < minute ? second : minute;
    // From 1 ms up to the whole unit, never 0: an age of 61 500 ms gives 58 500, one of exactly
    // 120 000 gives 60 000.
    return std::chrono::milliseconds(unit - ms % unit);
}

} // namespace LastHeard
