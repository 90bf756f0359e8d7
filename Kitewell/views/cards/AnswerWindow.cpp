// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/AnswerWindow.h"

#include <algorithm>
#include <utility>

// Both timers end in close(), so whichever fires first ends the window.
AnswerWindow::AnswerWindow(qsizetype limit, QObject *parent) : QObject(parent), m_answer(limit)
{
    m_quiet.setSingleShot(true);
    m_deadline.setSingleShot(true);
    QObject::connect(&m_quiet, &QTimer::timeout, this, &AnswerWindow::close);
    QObject::connect(&m_deadline, &QTimer::timeout, this, &AnswerWindow::close);
}

void AnswerWindow::setSession(BoxSession *session)
{
    if (session == m_session)
        return;
    if (m_session)
        m_session->QObject::disconnect(this);
    // Closed before the switch, so no window stays open on a session it did not start with.
    close();
    m_session = session;
    if (!m_session)
        return;
    QObject::connect(m_session, &BoxSession::linesChanged, this, &AnswerWindow::take);
    QObject::connect(m_session, &BoxSession::lineSent, this, &AnswerWindow::sentByAnyone);
}

SendResult AnswerWindow::send(const QString &line, std::chrono::milliseconds longest)
{
    if (!m_session)
        return SendResult::notConnected;
    // Set before sending, so lines already in the session are not counted and an answer arriving
    // during send() is not missed.
    m_answer.start(m_session->nextLineId());
    m_quiet.stop();
    m_deadline.start(longest);
    const bool wasOpen = std::exchange(m_open, true);
    emit linesChanged();
    if (!wasOpen)
        emit openChanged();
    m_sending = true;
    const SendResult result = m_session->send(line);
    m_sending = false;
    return result;
}

void AnswerWindow::take()
{
    if (!m_open || !m_answer.update(m_session->lines()))
        return;
    // The box is still answering: the window stays until it has been quiet a while, never
    // beyond the sender's time.
    m_quiet.start(std::min(m_quietPeriod, std::chrono::milliseconds(m_deadline.remainingTime())));
    emit linesChanged();
}

// m_sending filters out the signal caused by this window's own send().
void AnswerWindow::sentByAnyone()
{
    if (m_sending || !m_open)
        return;
    // What arrived before that line is still this answer.
    take();
    close();
}

void AnswerWindow::close()
{
    m_quiet.stop();
    m_deadline.stop();
    // Closing twice is harmless: openChanged goes out only when the window was open.
    if (!std::exchange(m_open, false))
        return;
    emit openChanged();
}
