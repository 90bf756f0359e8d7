// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Asker.h"

#include "common/ConfirmWord.h"
#include "common/Strings.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>

// Turns each kind of question into an awaited call to askConfirm, askWord or askFile, which a
// subclass implements. The public calls add what must hold whoever answers: default texts before
// the question, and the check of the typed word after it. approve() picks the question by risk,
// and save() chains the file question, a replace question when the file exists, and the write.
Q_LOGGING_CATEGORY(lcAsk, "kitewell.views.ask")

QCoro::Task<bool> Asker::confirm(Confirmation question)
{
    if (question.title.isEmpty())
        question.title = Strings::text(QStringLiteral("confirm.title"));
    if (question.yesText.isEmpty())
        question.yesText = Strings::text(QStringLiteral("confirm.yes"));
    const bool yes = co_await askConfirm(std::move(question));
    qCDebug(lcAsk) << "confirmed:" << yes;
    co_return yes;
}

QCoro::Task<bool> Asker::typedWord(WordQuestion question)
{
    if (question.word.isEmpty())
        question.word = Strings::text(QStringLiteral("confirm.word"));
    // Copied first, because the question is moved away on the next line and the word is still
    // needed after the await.
    const QString word = question.word;
    const std::optional<QString> typed = co_await askWord(std::move(question));
    // Checked here, whoever answered: the erase runs only behind the word.
    const bool matches = typed && ConfirmWord::matches(*typed, word);
    qCDebug(lcAsk) << "word typed:" << matches;
    co_return matches;
}

QCoro::Task<bool> Asker::approve(Risk risk, WordQuestion action)
{
    switch (risk) {
    case Risk::read:
        co_return true;
    case Risk::change: {
        QString message = action.detail;
        if (!action.risks.isEmpty())
            message += QStringLiteral("\n\n") + action.risks;
        const Confirmation question{
            .title = Strings::format(QStringLiteral("confirm.ask"), {action.title}),
            .message = message,
            .yesText = action.title};
        co_return co_await confirm(question);
    }
    case Risk::destructive:
        co_return co_await typedWord(std::move(action));
    }
    // Reached only by a value outside the three cases, which is refused.
    co_return false;
}

QCoro::Task<QUrl> Asker::chooseFile(FileQuestion question)
{
    co_return co_await askFile(std::move(question));
}

QCoro::Task<std::optional<SaveFile::Outcome>> Asker::save(FileQuestion question, Bytes bytes)
{
    QPointer self(this);
    const QUrl file = co_await askFile(std::move(question));
    if (!self || file.isEmpty())
        co_return std::nullopt;
    // Whichever file dialog ran (Qt's own never asks, a desktop's may or may not), a file that is
    // there already is replaced only after one question of our own.
    // Qt's own dialog answers with a bare path, the desktop's with a "file:" URL.
    const std::optional<QString> path = SaveFile::localPath(file);
    // When localPath() gives nothing, no replace question is asked and the URL goes on to
    // SaveFile::write as it is.
    const QFileInfo there(path.value_or(QString()));
    if (path && there.exists()) {
        const Confirmation replace{.title = Strings::text(QStringLiteral("file.replace_title")),
                                   .message =
                                       Strings::format(QStringLiteral("file.replace"),
                                                       {there.fileName(), there.absolutePath()}),
                                   .destructive = true,
                                   .yesText = Strings::text(QStringLiteral("file.replace_yes"))};
        const bool yes = co_await confirm(replace);
        if (!self || !yes)
            co_return std::nullopt;
    }
    // Called after the last await, so the pointer is not held while a question is open and the
    // caller's bytes may change until then.
    const QByteArray *made = bytes();
    if (!made)
        co_return std::nullopt;
    co_return SaveFile::write(file, *made);
}
