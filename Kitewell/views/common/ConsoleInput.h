// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Asker.h"
#include "common/SentHistory.h"
#include "serial/BoxSession.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// A typed console line and what becomes of it: the log page's quick line and the service
// console's input. It holds the text being typed, the redacted history of sent lines (Up and
// Down walk it), and the note under the field that says in words what the session made of the
// last line (not connected, a line break, held by a firmware update, write failed). The log's
// quick line refuses the service console's lines itself; the service console sends them, but
// asks its asker first, with the line masked in the question.
class ConsoleInput : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BoxSession *session READ session WRITE setSession NOTIFY sessionChanged REQUIRED)
    // The line being typed.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // What the session made of the last line, in words; empty after a line went to the box.
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)
    // Send is disabled while not connected, while a firmware update holds the line to the box
    // and with nothing but spaces and tabs typed. Return in the field still submits.
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    // The sent lines as redacted, newest first.
    Q_PROPERTY(QStringList history READ history NOTIFY historyChanged)
    // The question before a service line is open (askFirst only).
    Q_PROPERTY(bool askSend READ askSend NOTIFY askSendChanged)

public:
    // What the input does with a line that belongs to the service console.
    enum class Guard
    {
        refuseServiceOnly, // the log's quick line: a beep and "log.service_only"
        askFirst,          // the service console: sent after a yes
    };
    // Oldest entries go first past this many.
    static constexpr qsizetype maxHistory = 30;

    explicit ConsoleInput(QObject *parent = nullptr);

    BoxSession *session() const { return m_session; }
    void setSession(BoxSession *session);
    Guard guard() const { return m_guard; }
    void setGuard(Guard guard) { m_guard = guard; }
    // Where askFirst asks.
    Asker *asker() const { return m_asker; }
    void setAsker(Asker *asker) { m_asker = asker; }

    QString text() const { return m_text; }
    // The user's typing; it also ends a walk through the history.
    void setText(const QString &text);
    QString note() const { return m_note; }
    bool canSend() const { return m_canSend; }
    QStringList history() const { return m_history.newestFirst(); }
    // The entries oldest first, as kept.
    QStringList entries() const { return m_history.entries(); }
    bool askSend() const { return m_askSend; }
    // The question's message: the line as it stands, masked.
    QString confirmMessage() const;

    // Leading and trailing spaces and tabs removed (nothing else): the line that is sent.
    static QString trimmed(const QString &text);
    // Whether the quick line refuses a trimmed line: it equals a service-only beginning (itself
    // trimmed) or begins with one exactly as stored, or it begins with "fact".
    static bool serviceOnly(const QString &line);
    // Whether the service console asks first: the trimmed line begins with a service-only
    // beginning (itself trimmed) or with "fact". Anything after those letters counts: "apix"
    // and "hwinfo" too.
    static bool risky(const QString &text);

    // Return in the field or the send button. Spaces and tabs alone do nothing at all; a risky
    // line asks first (askFirst), and is sent on yes (the yes button must be clicked: Return does
    // not press it) or stays in the field; otherwise the line is sent. Nothing while the question
    // is open.
    Q_INVOKABLE void submit();
    // Sends the trimmed line, unless the guard refuses it, and says what became of it; nothing
    // for spaces and tabs alone, which change nothing. A line that reached the session's log
    // (sent, a failed write, or noted as not connected) is recorded redacted and the field
    // empties; a refused one (a service line in the quick line, a line break, a line held by a
    // firmware update) stays in the field, with a beep.
    std::optional<SendResult> sendNow();
    // A history entry, by its row as listed (newest first), goes back into the field.
    Q_INVOKABLE void chooseHistory(int row);
    // Up and Down in the field, as in a terminal: Up shows older entries, Down newer ones and
    // at last the text that was being typed before the walk began.
    Q_INVOKABLE void historyUp();
    Q_INVOKABLE void historyDown();

signals:
    void sessionChanged();
    void textChanged();
    void noteChanged();
    void canSendChanged();
    void historyChanged();
    void askSendChanged();
    // A line was refused and stays in the field.
    void refused();

private:
    // The field's text from the history (not the user's typing: the walk goes on).
    void showText(const QString &text);
    void setNote(const QString &note);
    void setAskSend(bool ask);
    QCoro::Task<> confirmThenSend();
    void updateCanSend();

    QPointer<BoxSession> m_session;
    QPointer<Asker> m_asker;
    Guard m_guard = Guard::refuseServiceOnly;
    QString m_text;
    QString m_note;
    bool m_canSend = false;
    bool m_askSend = false;
    SentHistory m_history{maxHistory};
};
