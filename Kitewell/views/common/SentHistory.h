// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The lines sent from a console field, as masked by the redactor (a passphrase or token never
// comes back in clear): oldest first, each text once, the oldest going first past the capacity.
// Up and Down in the field walk it as in a terminal: Up shows older entries, Down newer ones and,
// past the newest, the text that was being typed before the walk began.
class SentHistory
{
public:
    explicit SentHistory(qsizetype capacity) : m_capacity(capacity) {}

    // Keeps a sent line (redacted here) unless that text is already kept; ends a walk. True when
    // the entries changed.
    bool record(const QString &line);
    const QStringList &entries() const { return m_entries; }
    QStringList newestFirst() const;
    // An entry by its place newest first; nothing past the ends.
    std::optional<QString> newestAt(qsizetype row) const;

    // The text the field shows next, or nothing when the walk cannot go further. `typed` is the
    // field's text, kept when Up begins a walk.
    std::optional<QString> up(const QString &typed);
    std::optional<QString> down();
    // The user typed or chose a line: the next Up starts again from the newest entry.
    void endWalk();

private:
    qsizetype m_capacity;
    QStringList m_entries; // oldest first
    // While walking: the entry shown (index into m_entries), and the text typed before.
    qsizetype m_walk = -1;
    QString m_draft;
};
