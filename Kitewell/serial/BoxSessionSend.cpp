// SPDX-License-Identifier: GPL-3.0-or-later
// The session's sending: console lines with their log entries, raw bytes for the firmware
// blocks, and the claims by which a sender takes the line.

#include "serial/BoxSession.h"

#include "Redactor.h"

#include <QLoggingCategory>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcSession)

// --- Sending ----------------------------------------------------------------------------------

SendResult BoxSession::send(const QString &text)
{
    return sendLine(text, false);
}

bool BoxSession::isOneLine(QStringView text)
{
    // Besides line feed and carriage return, the box (or a terminal between) may end a line at
    // any other control character or at a Unicode line or paragraph separator; the rest of the
    // text would then be a second command, unchecked and unmasked.
    return std::none_of(text.begin(), text.end(), Redactor::endsLine);
}

SendResult BoxSession::sendLine(const QString &text, bool owner)
{
    // The box ends a command at a line feed: a second line would go unchecked and unmasked.
    if (!isOneLine(text)) {
        notice("log.line_break");
        return SendResult::lineBreak;
    }
    if (m_gate.held() && !owner) {
        notice("log.line_owned");
        return SendResult::heldByFlash;
    }
    if (!m_port || !m_conn.isConnected()) {
        notice("log.not_connected");
        return SendResult::notConnected;
    }
    bool written = false;
    {
        const ConsoleLog::Batch batch(m_log);
        WriteRetry bounded = writeRetry();
        bounded.total = m_timings.sendLimit;
        written = m_port->write(text.toUtf8() + '\n', bounded);
        const QString masked = Redactor::redactSent(text);
        m_secrets.remember(text);
        const QDateTime at = now();
        m_log.append(at, QStringLiteral("→ ") + masked, LineLevel::plain, true);
        if (m_lastCommand != masked) {
            m_lastCommand = masked;
            emit lastCommandChanged();
        }
        m_heardSinceCommand = false;
        if (m_lastCommandAt != at) {
            m_lastCommandAt = at;
            emit lastCommandAtChanged();
        }
        if (!written)
            notice("log.write_failed");
    }
    m_answerWatch.start(m_timings.answerTimeout + std::chrono::milliseconds(1));
    updateAwaiting();
    emit lineSent();
    return written ? SendResult::sent : SendResult::writeFailed;
}

bool BoxSession::writeRaw(QByteArrayView bytes)
{
    return writeRawAs(bytes, false);
}

bool BoxSession::writeRawAs(QByteArrayView bytes, bool owner)
{
    if (m_gate.held() && !owner) {
        notice("log.line_owned");
        return false;
    }
    return m_port && m_port->write(bytes, writeRetry());
}

WriteRetry BoxSession::writeRetry() const
{
    return {m_timings.writeRetrySleep, m_timings.writeRetries};
}

// --- Claims on the line -----------------------------------------------------------------------

LineClaim BoxSession::claimLine(LineTap tap)
{
    return m_gate.claim(std::move(tap));
}

LineClaim BoxSession::claimLineForFlash()
{
    LineClaim claim = m_gate.claim();
    if (!claim.hold())
        return {};
    return claim;
}

void BoxSession::refreshState()
{
    // A refresh under way is let finish: a second one now would move the first one's
    // "provision" and leave one of the two without it.
    if (m_provisionWait.isActive()) {
        qCDebug(lcSession) << "refresh skipped: one is under way";
        return;
    }
    send(QStringLiteral("info"));
    m_provisionWait.start(m_timings.provisionDelay);
}
