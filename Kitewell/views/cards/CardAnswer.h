// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial/LogLine.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The box's answer to a latest send (a card's, the Wi-Fi page's): the texts of the first received
// entries, up to a limit, that the log took after the sent line. Lines logged before the send and
// lines the tool sent never count.
//
// It is kept up to date a received chunk at a time: new entries get ever larger ids, so the first
// entry not yet looked at is found by a binary search on the id, and only entries that are new
// since the last chunk are read. Once the limit is reached, a chunk costs nothing. The texts are
// kept here, so the answer stays when the log later drops or clears the entries.
class CardAnswer
{
public:
    // A card shows 80 lines of its answer.
    static constexpr qsizetype cardLimit = 80;

    explicit CardAnswer(qsizetype limit = cardLimit) : m_limit(limit) {}

    // A send is about to be logged: the answer starts empty and takes the entries from the id the
    // log gives next on. Older entries a clear's undo puts back never count.
    void start(qint64 nextId);
    // Takes the received entries the log gained; true when lines were added.
    bool update(const QList<LogLine> &log);

    bool started() const { return m_nextId.has_value(); }
    bool full() const { return m_lines.size() >= m_limit; }
    const QStringList &lines() const { return m_lines; }

private:
    qsizetype m_limit;
    std::optional<qint64> m_nextId; // the first id not looked at yet
    QStringList m_lines;
};
