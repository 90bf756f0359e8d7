// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Asker.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// An asker that answers at once, as the test sets it, and keeps what it was asked and told: for
// a test that awaits a whole run (the window's DialogAsker waits for a click). A test that needs
// another answer for a file overrides askFile().
class AnsweringAsker : public Asker
{
public:
    bool yes = false;             // the confirmation's answer
    std::optional<QString> typed; // typed into the sheet before erase; absent: cancelled
    QUrl file;                    // the save dialog's answer; empty: cancelled

    QList<Confirmation> confirmations;
    QList<WordQuestion> words;
    QList<FileQuestion> files;
    QStringList told; // failed saves

    void tellNotSaved(const QString &message) override { told.append(message); }

protected:
    QCoro::Task<bool> askConfirm(Confirmation question) override
    {
        confirmations.append(question);
        co_return yes;
    }
    QCoro::Task<std::optional<QString>> askWord(WordQuestion question) override
    {
        words.append(question);
        co_return typed;
    }
    QCoro::Task<QUrl> askFile(FileQuestion question) override
    {
        files.append(question);
        co_return file;
    }
};
