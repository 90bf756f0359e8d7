// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ConsoleInput.h"

#include "CommandCatalog.h"
#include "Redactor.h"
#include "common/Strings.h"
#include "common/ViewSession.h"

#include <QApplication>
#include <QLoggingCategory>

// Turns the text in the field into at most one send attempt and reports the outcome in the note.
// submit() decides whether a question comes first, and sendNow() trims the text, applies the
// guard, calls the session and either keeps the line or records it and empties the field. Changes
// to the text end in showText(), which also brings canSend up to date. Going through setText()
// ends a history walk first, while the Up and Down handlers call showText() directly so that the
// walk survives.
Q_LOGGING_CATEGORY(lcConsoleInput, "kitewell.views.console_input")

namespace {

// The session never had the line in hand, or handed it back: it stays in the field for another
// try and is not recorded.
bool keptForAnotherTry(SendResult result)
{
    // The remaining results, notConnected among them, count as dealt with: sendNow() records the
    // line and empties the field.
    return result == SendResult::serviceOnly || result == SendResult::lineBreak ||
           result == SendResult::heldByFlash;
}

} // namespace

ConsoleInput::ConsoleInput(QObject *parent) : QObject(parent) {}

void ConsoleInput::setSession(BoxSession *session)
{
    if (!switchSession(m_session, session, this))
        return;
    if (m_session) {
        QObject::connect(m_session, &BoxSession::connChanged, this, &ConsoleInput::updateCanSend);
        QObject::connect(m_session, &BoxSession::flashOwnsLineChanged, this,
                         &ConsoleInput::updateCanSend);
    }
    // Runs for a null session too, so canSend drops to false when the session is taken away.
    updateCanSend();
    emit sessionChanged();
}

void ConsoleInput::setText(const QString &text)
{
    m_history.endWalk();
    showText(text);
}

void ConsoleInput::showText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    updateCanSend();
}

void ConsoleInput::setNote(const QString &note)
{
    if (note == m_note)
        return;
    m_note = note;
    emit noteChanged();
}

void ConsoleInput::updateCanSend()
{
    const bool can = m_session && m_session->conn().isConnected() && !m_session->flashOwnsLine() &&
                     !trimmed(m_text).isEmpty();
    if (can == m_canSend)
        return;
    m_canSend = can;
    emit canSendChanged();
}

QString ConsoleInput::confirmMessage() const
{
    return Strings::format(QStringLiteral("service.confirm_risky"), {Redactor::redactSent(m_text)});
}

QString ConsoleInput::trimmed(const QString &text)
{
    // Two indexes close in from both ends: " \tgo\n" gives "go\n", since a line break is not blank
    // here. For blanks alone begin reaches end, and the result is empty.
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool ConsoleInput::serviceOnly(const QString &line)
{
    for (const QString &entry : CommandCatalog::serviceOnly()) {
        // Expects a trimmed line. Were an entry stored as "api " with its space, "api" would match
        // the first test and "api x" the second, but "apix" neither.
        if (line == trimmed(entry) || line.startsWith(entry))
            return true;
    }
    return line.startsWith(QStringLiteral("fact"));
}

bool ConsoleInput::risky(const QString &text)
{
    const QString t = trimmed(text);
    for (const QString &entry : CommandCatalog::serviceOnly()) {
        // Looser than serviceOnly(): the entry loses its outer blanks before the prefix test, so
        // an entry "api " would also catch "apix".
        if (t.startsWith(trimmed(entry)))
            return true;
    }
    return t.startsWith(QStringLiteral("fact"));
}

void ConsoleInput::submit()
{
    // A second Return while the question is open would otherwise start another question for the
    // same line.
    if (m_askSend)
        return;
    if (m_guard == Guard::askFirst && risky(m_text))
        confirmThenSend();
    else
        sendNow();
}

QCoro::Task<> ConsoleInput::confirmThenSend()
{
    // With nobody to ask, the line is not sent and stays in the field.
    if (!m_asker)
        co_return;
    // This object may be destroyed while the coroutine is suspended, so no member may be touched
    // after the await until self has been checked.
    QPointer self(this);
    setAskSend(true);
    // A service line is never sent by a second Return: the yes button must be clicked.
    const Confirmation question{.message = confirmMessage(), .destructive = true};
    const bool yes = co_await m_asker->confirm(question);
    if (!self)
        co_return;
    setAskSend(false);
    if (yes)
        sendNow();
}

void ConsoleInput::setAskSend(bool ask)
{
    if (ask == m_askSend)
        return;
    m_askSend = ask;
    emit askSendChanged();
}

std::optional<SendResult> ConsoleInput::sendNow()
{
    const QString line = trimmed(m_text);
    if (line.isEmpty())
        return std::nullopt; // nothing changes: an earlier note stays
    // Stands when there is no session; the line is then recorded and cleared like any other
    // unconnected one.
    SendResult result = SendResult::notConnected;
    if (m_guard == Guard::refuseServiceOnly && serviceOnly(line))
        result = SendResult::serviceOnly;
    else if (m_session)
        result = m_session->send(line);
    const QString key = sendResultKey(result);
    setNote(key.isEmpty() ? QString() : Strings::text(key));
    if (keptForAnotherTry(result)) {
        qCDebug(lcConsoleInput) << "line kept in the field:" << key;
        // beep() belongs to QApplication, so it is skipped under a plainer application object.
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            QApplication::beep();
        emit refused();
        return result;
    }
    if (m_history.record(line))
        emit historyChanged();
    setText(QString());
    return result;
}

void ConsoleInput::chooseHistory(int row)
{
    if (const auto entry = m_history.newestAt(row))
        setText(*entry);
}

void ConsoleInput::historyUp()
{
    // setText() here would end the walk at its first step.
    if (const auto shown = m_history.up(m_text))
        showText(*shown);
}

void ConsoleInput::historyDown()
{
    if (const auto shown = m_history.down())
        showText(*shown);
}
