// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/SentHistory.h"

#include "Redactor.h"

// Stores redacted lines and walks them by index. m_walk is -1 outside a walk, and record() ends
// the walk before it changes the list, so the index never outlives the entries it was taken from.
bool SentHistory::record(const QString &line)
{
    endWalk();
    const QString redacted = Redactor::redactSent(line);
    if (m_entries.contains(redacted))
        return false;
    m_entries.append(redacted);
    if (m_entries.size() > m_capacity)
        m_entries.removeFirst();
    return true;
}

QStringList SentHistory::newestFirst() const
{
    return QStringList(m_entries.crbegin(), m_entries.crend());
}

std::optional<QString> SentHistory::newestAt(qsizetype row) const
{
    if (row < 0 || row >= m_entries.size())
        return std::nullopt;
    return m_entries.at(m_entries.size() - 1 - row);
}

std::optional<QString> SentHistory::up(const QString &typed)
{
    if (m_entries.isEmpty() || m_walk == 0)
        return std::nullopt;
    if (m_walk < 0) {
        m_draft = typed;
        // One past the newest, so that the decrement below lands on it: with three entries, 3
        // becomes 2.
        m_walk = m_entries.size();
    }
    return m_entries.at(--m_walk);
}

std::optional<QString> SentHistory::down()
{
    if (m_walk < 0)
        return std::nullopt;
    if (++m_walk < m_entries.size())
        return m_entries.at(m_walk);
    // Copied first, because endWalk() clears m_draft.
    const QString draft = m_draft;
    endWalk();
    return draft;
}

void SentHistory::endWalk()
{
    m_walk = -1;
    m_draft.clear();
}
