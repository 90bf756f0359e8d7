// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cards/CardAnswer.h"
#include "serial/BoxSession.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>

// One sender's answer as a window in time. It opens when the sender's line goes out and closes
// at the next line anyone sends (the session's refresh, another card, the report), once the box
// has been quiet for a while after it began to answer, or when the sender's time is up; lines
// that arrive after it closed belong to whoever spoke next. The lines it took stay until the
// next send.
class AnswerWindow : public QObject
{
    Q_OBJECT
public:
    // The box prints an answer in one burst: a pause this long after its last line ends it.
    static constexpr std::chrono::milliseconds defaultQuiet{1500};

    explicit AnswerWindow(qsizetype limit, QObject *parent = nullptr);

    void setSession(BoxSession *session);
    void setQuiet(std::chrono::milliseconds quiet) { m_quietPeriod = quiet; }

    // Opens a new window, sends the line in it, and closes the window after `longest` at the
    // latest. The session's answer to the send.
    SendResult send(const QString &line, std::chrono::milliseconds longest);

    bool isOpen() const { return m_open; }
    bool started() const { return m_answer.started(); }
    const QStringList &lines() const { return m_answer.lines(); }

signals:
    void openChanged();
    void linesChanged();

private:
    void take();
    void sentByAnyone();
    void close();

    QPointer<BoxSession> m_session;
    CardAnswer m_answer;
    std::chrono::milliseconds m_quietPeriod = defaultQuiet;
    bool m_open = false;
    // The window's own line is going out: that send does not close it.
    bool m_sending = false;
    QTimer m_quiet;
    QTimer m_deadline;
};
