#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Hides what the box prints back of a sent secret (a console with echo on repeats every line it
// gets): the newest sent lines with a secret are remembered in memory only, and a received line
// shows each of them by its masked form, and the secret alone by the mask where it is long
// enough. A shorter secret alone would hide ordinary text.
class SecretMask
{
public:
    static constexpr qsizetype maxSecrets = 16;
    static constexpr qsizetype minSecretLength = 4;

    // Remembers a sent line when it holds a secret; the oldest goes past maxSecrets.
    void remember(const QString &line);
    bool isEmpty() const { return m_hiding.isEmpty(); }
    QString hide(const QString &line) const;

private:
    // Oldest first.
    QStringList m_lines;
    // What hides them, longest first, so that a secret inside another is not half-hidden.
    QList<std::pair<QString, QString>> m_hiding;
};
