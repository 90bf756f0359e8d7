// The session's sending: console lines with their log entries, raw bytes for the firmware
// blocks, and the claim by which a firmware update holds the line for its transfer.

#include "serial/BoxSession.h"

#include "Redactor.h"

#include <QLoggingCategory>
#include <QThread>

#include <cerrno>
#include <unistd.h>

Q_DECLARE_LOGGING_CATEGORY(lcSession)

// --- Sending ----------------------------------------------------------------------------------

SendResult BoxSession::send(const QString &text)
{
    return sendLine(text, false);
}

bool BoxSession::isOneLine(QStringView text)
{
    return !text.contains(u'\n') && !text.contains(u'\r');
}

SendResult BoxSession::sendLine(const QString &text, bool owner)
{
    // The box ends a command at a line feed: a second line would go unchecked and unmasked.
    if (!isOneLine(text)) {
        notice("log.line_break");
        return SendResult::lineBreak;
    }
    if (m_flashOwnsLine && !owner) {
        notice("log.line_owned");
        return SendResult::heldByFlash;
    }
    if (!m_port || !m_conn.isConnected()) {
        notice("log.not_connected");
        return SendResult::notConnected;
    }
    ++m_batchDepth;
    const bool written = writeAll(text.toUtf8() + '\n');
    const QString masked = Redactor::redactSent(text);
    rememberSecret(text);
    const QDateTime at = now();
    append({m_nextId, at, QStringLiteral("→ ") + masked, LineLevel::plain, true});
    if (m_lastCommand != masked) {
        m_lastCommand = masked;
        emit lastCommandChanged();
    }
    if (m_lastCommandAt != at) {
        m_lastCommandAt = at;
        emit lastCommandAtChanged();
    }
    if (!written)
        notice("log.write_failed");
    --m_batchDepth;
    flushLines();
    m_answerWatch.start(m_timings.answerTimeout + std::chrono::milliseconds(1));
    updateAwaiting();
    return written ? SendResult::sent : SendResult::writeFailed;
}

void BoxSession::rememberSecret(const QString &line)
{
    if (Redactor::secretOf(line).isEmpty())
        return;
    m_secretLines.removeAll(line);
    if (m_secretLines.size() >= maxSecrets)
        m_secretLines.removeFirst();
    m_secretLines.append(line);
    m_hiding.clear();
    for (const QString &sent : std::as_const(m_secretLines)) {
        m_hiding.append({sent, Redactor::redactSent(sent)});
        const QString secret = Redactor::secretOf(sent);
        if (secret.size() >= minSecretLength)
            m_hiding.append({secret, Redactor::mask});
    }
    std::stable_sort(m_hiding.begin(), m_hiding.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
}

QString BoxSession::hideSecrets(const QString &line) const
{
    QString shown = line;
    for (const auto &[text, hidden] : m_hiding)
        shown.replace(text, hidden);
    return shown;
}

bool BoxSession::writeRaw(QByteArrayView bytes)
{
    return writeRawAs(bytes, false);
}

bool BoxSession::writeRawAs(QByteArrayView bytes, bool owner)
{
    if (m_flashOwnsLine && !owner) {
        notice("log.line_owned");
        return false;
    }
    return m_port && writeAll(bytes);
}

// --- The line's owner -------------------------------------------------------------------------

BoxSession::LineClaim BoxSession::claimLineForFlash()
{
    if (m_flashOwnsLine)
        return {};
    setFlashOwnsLine(true);
    return LineClaim(this);
}

void BoxSession::setFlashOwnsLine(bool owned)
{
    if (m_flashOwnsLine == owned)
        return;
    m_flashOwnsLine = owned;
    emit flashOwnsLineChanged();
}

BoxSession::LineClaim::LineClaim(BoxSession *session) : m_session(session) {}

BoxSession::LineClaim::LineClaim(LineClaim &&other) noexcept
    : m_session(std::exchange(other.m_session, nullptr))
{
}

BoxSession::LineClaim &BoxSession::LineClaim::operator=(LineClaim &&other) noexcept
{
    if (this != &other) {
        release();
        m_session = std::exchange(other.m_session, nullptr);
    }
    return *this;
}

BoxSession::LineClaim::~LineClaim()
{
    release();
}

bool BoxSession::LineClaim::held() const
{
    return !m_session.isNull();
}

SendResult BoxSession::LineClaim::send(const QString &text)
{
    // A claim that is not held never had the line (or its session is gone).
    return m_session ? m_session->sendLine(text, true) : SendResult::heldByFlash;
}

bool BoxSession::LineClaim::writeRaw(QByteArrayView bytes)
{
    return m_session && m_session->writeRawAs(bytes, true);
}

void BoxSession::LineClaim::release()
{
    if (BoxSession *session = std::exchange(m_session, nullptr))
        session->setFlashOwnsLine(false);
}

bool BoxSession::writeAll(QByteArrayView bytes)
{
    const int fd = m_port ? m_port->fd() : -1;
    if (fd < 0)
        return false;
    qsizetype done = 0;
    int retries = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            retries = 0;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR) && ++retries <= m_timings.writeRetries) {
            QThread::msleep(static_cast<unsigned long>(m_timings.writeRetrySleep.count()));
            continue;
        }
        qCWarning(lcSession) << "write failed after" << done << "of" << bytes.size() << "bytes"
                             << (n < 0 ? errno : 0);
        return false;
    }
    return true;
}

void BoxSession::refreshState()
{
    send(QStringLiteral("info"));
    m_provisionWait.start(m_timings.provisionDelay);
}
