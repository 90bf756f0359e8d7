// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial/LogLine.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

// The console log the session keeps: every line received, sent or noticed, each with an id that
// only grows (also across a clear, so a view can tell new entries from restored ones). Bounded by
// count and by size: a console that never ends its lines cannot fill memory with entries of 8 KiB
// each. The newest entry always stays.
//
// Changes notify through the function given at construction; inside a batch (a received chunk,
// a sent line with its notices) they notify once, when the outermost batch ends.
class ConsoleLog
{
public:
    static constexpr qsizetype defaultMaxLines = 30000;
    static constexpr qint64 defaultMaxBytes = 32LL * 1024 * 1024;

    struct Caps
    {
        qsizetype lines = defaultMaxLines;
        // The entries together, texts included (see entryBytes()).
        qint64 bytes = defaultMaxBytes;
    };

    // Notifications wait while one is alive; nested batches notify once.
    class Batch
    {
    public:
        explicit Batch(ConsoleLog &log) : m_log(log) { ++m_log.m_batchDepth; }
        ~Batch()
        {
            --m_log.m_batchDepth;
            m_log.flush();
        }
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        ConsoleLog &m_log;
    };

    explicit ConsoleLog(std::function<void()> changed);
    ConsoleLog(std::function<void()> changed, Caps caps);

    const QList<LogLine> &entries() const { return m_entries; }
    // The id the next entry gets.
    qint64 nextId() const { return m_nextId; }

    void append(const QDateTime &at, const QString &text, LineLevel level, bool sent = false);
    // Empties the log and hands back what it held, for an undo; ids go on counting.
    QList<LogLine> clear();
    // Puts entries an earlier clear() handed back in front of those that arrived since, exactly
    // as they were; only those older than every entry now in the log, so the ids stay in order.
    // Past the caps the oldest go.
    void restore(const QList<LogLine> &earlier);

    // The received entries (not sent lines) made at or after since, in log order.
    QList<LogLine> receivedSince(const QDateTime &since) const;
    // "HH:mm:ss.zzz text" per entry in local time, joined by line feeds, no final line feed.
    static QString text(const QList<LogLine> &entries);
    // What an entry counts against the byte cap.
    static qint64 entryBytes(const LogLine &entry);

private:
    void trim();
    void changed();
    void flush();

    const std::function<void()> m_changed;
    const Caps m_caps;
    QList<LogLine> m_entries;
    qint64 m_nextId = 0;
    qint64 m_bytes = 0; // of m_entries
    int m_batchDepth = 0;
    bool m_dirty = false;
};
