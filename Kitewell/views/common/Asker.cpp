#include "common/Asker.h"

#include "common/ConfirmWord.h"
#include "common/Strings.h"

#include <QLoggingCategory>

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
        const Confirmation question{.message = action.detail};
        co_return co_await confirm(question);
    }
    case Risk::destructive:
        co_return co_await typedWord(std::move(action));
    }
    co_return false;
}

QCoro::Task<QUrl> Asker::chooseFile(FileQuestion question)
{
    co_return co_await askFile(std::move(question));
}

QCoro::Task<std::optional<SaveFile::Outcome>> Asker::save(FileQuestion question, Bytes bytes)
{
    const QUrl file = co_await askFile(std::move(question));
    const QByteArray *made = file.isEmpty() ? nullptr : bytes();
    if (!made)
        co_return std::nullopt;
    co_return SaveFile::write(file, *made);
}
