// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/ConsoleLog.h"

#include <QStringList>

#include <algorithm>
#include <utility>

// Keeps console lines in id order within a line cap and a byte cap, and reports changes through a
// callback. Adding or restoring lines updates the byte count, drops the oldest lines over the
// caps, then signals. Clearing hands the removed lines back, so they can be restored later. While
// a batch is open, the signal waits as a dirty flag.
ConsoleLog::ConsoleLog(std::function<void()> changed) : ConsoleLog(std::move(changed), Caps{}) {}

ConsoleLog::ConsoleLog(std::function<void()> changed, Caps caps)
    : m_changed(std::move(changed)), m_caps(caps)
{
}

void ConsoleLog::append(const QDateTime &at, const QString &text, LineLevel level, bool sent)
{
    LogLine entry{m_nextId++, at, text, level, sent};
    m_bytes += entryBytes(entry);
    m_entries.append(std::move(entry));
    trim();
    changed();
}

// The byte cap alone leaves the newest entry in place, so one line larger than the cap is still
// kept.
void ConsoleLog::trim()
{
    // Dropping from the front of a QList is cheap: the start pointer moves.
    while (m_entries.size() > m_caps.lines || (m_bytes > m_caps.bytes && m_entries.size() > 1)) {
        m_bytes -= entryBytes(m_entries.first());
        m_entries.removeFirst();
    }
}

QList<LogLine> ConsoleLog::clear()
{
    if (m_entries.isEmpty())
        return {};
    QList<LogLine> cleared = std::exchange(m_entries, {});
    // m_nextId runs on, so restore() can tell the cleared lines from later ones by id.
    m_bytes = 0;
    changed();
    return cleared;
}

void ConsoleLog::restore(const QList<LogLine> &earlier)
{
    const qint64 before = m_entries.isEmpty() ? m_nextId : m_entries.first().id;
    // Needs earlier in ascending id order. With 7 and 8 held, ids 3 to 7 yield only 3 to 6, so
    // nothing appears twice.
    const auto end =
        std::lower_bound(earlier.cbegin(), earlier.cend(), before,
                         [](const LogLine &entry, qint64 id) { return entry.id < id; });
    if (end == earlier.cbegin())
        return;
    QList<LogLine> merged(earlier.cbegin(), end);
    for (const LogLine &entry : merged)
        m_bytes += entryBytes(entry);
    merged.append(m_entries);
    m_entries = std::move(merged);
    trim();
    changed();
}

QList<LogLine> ConsoleLog::receivedSince(const QDateTime &since) const
{
    QList<LogLine> result;
    for (const LogLine &entry : m_entries) {
        if (!entry.sent && entry.at >= since)
            result.append(entry);
    }
    return result;
}

QString ConsoleLog::text(const QList<LogLine> &entries)
{
    QStringList rows;
    rows.reserve(entries.size());
    for (const LogLine &entry : entries)
        rows.append(entry.at.toLocalTime().toString(QStringLiteral("HH:mm:ss.zzz")) + u' ' +
                    entry.text);
    return rows.join(u'\n');
}

qint64 ConsoleLog::entryBytes(const LogLine &entry)
{
    return qint64(sizeof(LogLine)) + entry.text.size() * qint64(sizeof(QChar));
}

void ConsoleLog::changed()
{
    m_dirty = true;
    flush();
}

void ConsoleLog::flush()
{
    if (m_batchDepth > 0 || !m_dirty)
        return;
    // Reset before the call, or a change made inside the callback could be lost.
    m_dirty = false;
    if (m_changed)
        m_changed();
}
