// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// Hides what the box prints back of a sent secret (a console with echo on repeats every line it
// gets, one that does not know a command repeats it after "??"): the newest sent texts with a
// secret are remembered in memory only, and a received line shows each of them by its masked
// form, and each secret alone by the mask where it is long enough. A shorter secret alone would
// hide ordinary text. A text with a line separator in it may come back as one line (the
// separator taken for a space) or as its lines one by one: each form is hidden.
class SecretMask
{
public:
    static constexpr qsizetype maxSecrets = 16;
    static constexpr qsizetype minSecretLength = 4;

    // Remembers a sent text when one of its lines holds a secret; the oldest goes past
    // maxSecrets.
    void remember(const QString &text);
    bool isEmpty() const { return m_hiding.isEmpty(); }
    QString hide(const QString &line) const;

private:
    void addForms(const QString &sent);

    // Oldest first.
    QStringList m_sent;
    // What hides them, longest first, so that a secret inside another is not half-hidden.
    QList<std::pair<QString, QString>> m_hiding;
};
