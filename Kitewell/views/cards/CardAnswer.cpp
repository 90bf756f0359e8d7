// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/CardAnswer.h"

#include <algorithm>

// Gathers the box's reply to one send: start() sets the first id to read, and each update() reads
// on from there until the limit is reached.
void CardAnswer::start(qint64 nextId)
{
    m_nextId = nextId;
    m_lines.clear();
}

bool CardAnswer::update(const QList<LogLine> &log)
{
    if (!m_nextId || full() || log.isEmpty() || log.last().id < *m_nextId)
        return false;
    auto it = std::lower_bound(log.cbegin(), log.cend(), *m_nextId,
                               [](const LogLine &entry, qint64 id) { return entry.id < id; });
    const qsizetype before = m_lines.size();
    for (; it != log.cend() && !full(); ++it) {
        if (!it->sent)
            m_lines.append(it->text);
    }
    // The next call starts past the sent entries skipped here too.
    m_nextId = log.last().id + 1;
    return m_lines.size() != before;
}
