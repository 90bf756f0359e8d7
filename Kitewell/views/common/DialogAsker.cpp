// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/DialogAsker.h"

#include "common/ConfirmWord.h"

#include <QLoggingCategory>
#include <QPointer>

// Puts questions in a single file and pairs each with its answer. An ask coroutine waits in
// takeTurn(), fills in the question's fields, calls open() and suspends with its handle in
// m_answer. An answering call stores the result and calls finish(), which resumes that coroutine
// to read it and then starts the next one in m_turns.
Q_DECLARE_LOGGING_CATEGORY(lcAsk)

DialogAsker::DialogAsker(QObject *parent) : Asker(parent) {}

DialogAsker::~DialogAsker()
{
    // A question nobody will answer any more is refused: its caller runs on with a no and ends,
    // instead of staying suspended with its whole chain of frames.
    m_closing = true;
    // Loops because a resumed caller may ask again and join the queue. With m_closing set, each
    // question whose turn comes returns its refusal without opening.
    while (m_kind != Kind::none || !m_turns.empty()) {
        if (m_kind != Kind::none) {
            no();
            continue;
        }
        const std::coroutine_handle<> next = m_turns.front();
        m_turns.pop_front();
        next.resume();
    }
}

QString DialogAsker::asking() const
{
    switch (m_kind) {
    case Kind::none:
        break;
    case Kind::confirm:
        return QStringLiteral("confirm");
    case Kind::word:
        return QStringLiteral("word");
    case Kind::file:
        return QStringLiteral("file");
    }
    return QString();
}

QCoro::Task<> DialogAsker::takeTurn()
{
    // Checking the queue as well keeps a newcomer from overtaking callers already waiting.
    if (m_kind == Kind::none && m_turns.empty())
        co_return;
    m_turns.emplace_back();
    co_await Wait{&m_turns.back()};
}

QCoro::Task<bool> DialogAsker::askConfirm(Confirmation question)
{
    co_await takeTurn();
    if (m_closing)
        co_return false;
    m_title = question.title;
    m_message = question.message;
    // The erase text belongs to word questions; one left from an earlier question would show
    // through here.
    m_erases.clear();
    m_destructive = question.destructive;
    m_yesText = question.yesText;
    m_yes = false;
    open(Kind::confirm);
    co_await Wait{&m_answer};
    co_return m_yes;
}

QCoro::Task<std::optional<QString>> DialogAsker::askWord(WordQuestion question)
{
    co_await takeTurn();
    if (m_closing)
        co_return std::nullopt;
    m_title = question.title;
    m_message = question.detail;
    m_erases = question.erases;
    m_word = question.word;
    // An empty optional means cancelled, so an answer from an earlier word question must not
    // linger.
    m_typed.reset();
    open(Kind::word);
    co_await Wait{&m_answer};
    co_return m_typed;
}

QCoro::Task<QUrl> DialogAsker::askFile(FileQuestion question)
{
    co_await takeTurn();
    if (m_closing)
        co_return QUrl();
    m_title = question.title;
    m_proposedFile = SaveFile::proposedUrl(question.proposedName);
    m_opening = question.open;
    m_file.clear();
    open(Kind::file);
    co_await Wait{&m_answer};
    co_return m_file;
}

void DialogAsker::open(Kind kind)
{
    // The question's properties all notify through askingChanged, so their fields must be set
    // before this call.
    m_kind = kind;
    qCDebug(lcAsk) << "asking:" << asking() << m_title;
    emit askingChanged();
}

void DialogAsker::yes()
{
    if (m_kind != Kind::confirm)
        return;
    m_yes = true;
    finish();
}

void DialogAsker::no()
{
    if (m_kind == Kind::none)
        return;
    // Resets all three answers, so whichever kind is open reads its own form of no.
    m_yes = false;
    m_typed.reset();
    m_file.clear();
    finish();
}

bool DialogAsker::erase(const QString &typed)
{
    if (m_kind != Kind::word || !ConfirmWord::matches(typed, m_word))
        return false;
    m_typed = typed;
    finish();
    return true;
}

void DialogAsker::choose(const QUrl &file)
{
    if (m_kind != Kind::file)
        return;
    m_file = file;
    finish();
}

void DialogAsker::tellNotSaved(const QString &message)
{
    emit notSaved(message);
}

void DialogAsker::finish()
{
    QPointer self(this);
    // The handle is taken out and the kind reset before resuming, because the caller may ask again
    // at once and needs both free.
    const std::coroutine_handle<> caller = std::exchange(m_answer, {});
    m_kind = Kind::none;
    emit askingChanged();
    // The caller takes its answer and runs on; a question it asks now waits behind those that
    // waited already.
    if (caller)
        caller.resume();
    // The caller may have destroyed this object or, with nobody waiting, opened a new question. If
    // A is answered while B waits and A asks again, A queues behind B and B is resumed here.
    if (self && m_kind == Kind::none && !m_turns.empty()) {
        const std::coroutine_handle<> next = m_turns.front();
        m_turns.pop_front();
        next.resume();
    }
}
