// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated box's line I/O: the pseudo-terminal and its link, output buffered until the
// reader takes it, input split into command lines or handed to the flash target, both paced like
// a UART on request.
#include "BoxConsole.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcBoxsim, "kitewell.boxsim", QtInfoMsg)

namespace {

constexpr double uartBytesPerSecond = 115200.0 / 10;
constexpr double uartFifo = 128;
// The box buffers at most this much unread output; more is dropped, as a USB console does when
// the host does not read. A flood only tops up below the low mark.
constexpr qsizetype maxPending = 16 * 1024 * 1024;
constexpr qsizetype floodLowMark = 64 * 1024;
// A command line longer than this is refused; the box's line editor is not bigger.
constexpr qsizetype maxCommandLine = 4096;
// A box on its own thread waits this long for the host's next block before it goes back to its
// event loop, and serves blocks for at most the slice before it lets queued calls in.
constexpr int blockWaitMs = 2;
constexpr qint64 blockServeSliceMs = 20;

QString errnoText(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1StringView(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

} // namespace

qint64 BoxConsole::Pacer::allowance()
{
    if (!clock.isValid()) {
        clock.start();
        credit = uartFifo;
    }
    const qint64 now = clock.nsecsElapsed();
    credit = qMin(uartFifo, credit + double(now - lastNs) * uartBytesPerSecond / 1e9);
    lastNs = now;
    return qint64(credit);
}

int BoxConsole::Pacer::msUntil(qint64 bytes) const
{
    return qMax(1, int(std::ceil((double(bytes) - credit) * 1000 / uartBytesPerSecond)));
}

bool BoxConsole::openPty()
{
    closePty();
    m_error.clear();
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[256] = {};
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
        ::ptsname_r(master, name, sizeof name) != 0) {
        m_error = errnoText("pseudo-terminal");
        if (master >= 0)
            ::close(master);
        return false;
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // Raw mode on the slave at once: with the default line discipline the box's own output would
    // be echoed back to it as if the host had typed it.
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios tio{};
    if (slave < 0 || ::tcgetattr(slave, &tio) != 0) {
        m_error = errnoText("pty slave");
        ::close(master);
        if (slave >= 0)
            ::close(slave);
        return false;
    }
    ::cfmakeraw(&tio);
    ::cfsetspeed(&tio, B115200);
    tio.c_cflag |= CLOCAL | CREAD;
    ::tcsetattr(slave, TCSANOW, &tio);

    // Replace the link atomically so a reader never sees a missing or half-made link.
    const QByteArray link = QFile::encodeName(m_options.linkPath);
    const QByteArray temp = link + ".new";
    ::unlink(temp.constData());
    if (::symlink(name, temp.constData()) != 0 ||
        ::rename(temp.constData(), link.constData()) != 0) {
        m_error = errnoText("symlink") + QStringLiteral(" (%1)").arg(m_options.linkPath);
        ::unlink(temp.constData());
        ::close(master);
        ::close(slave);
        return false;
    }
    m_master = master;
    m_slaveHold = slave;
    m_slavePath = QString::fromLocal8Bit(name);
    m_inPacer = {};
    m_outPacer = {};
    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &BoxConsole::onReadable);
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &BoxConsole::pump);
    qCDebug(lcBoxsim) << "console" << m_options.linkPath << "->" << m_slavePath;
    return true;
}

void BoxConsole::closePty()
{
    // Possibly called from a notifier's own signal: let the event loop delete them.
    for (QSocketNotifier *notifier : {m_readNotifier, m_writeNotifier}) {
        if (notifier) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
    m_readNotifier = m_writeNotifier = nullptr;
    m_readPace->stop();
    m_writePace->stop();
    if (m_master >= 0) {
        ::close(m_master);
        ::close(m_slaveHold);
        ::unlink(QFile::encodeName(m_options.linkPath).constData());
    }
    m_master = m_slaveHold = -1;
    m_out.clear();
    m_outPos = 0;
    m_in.clear();
}

void BoxConsole::setPaced(bool paced)
{
    m_options.paced = paced;
    onReadable();
    pump();
}

void BoxConsole::writeLine(const QString &line)
{
    writeRaw(line.toUtf8() + '\n');
}

void BoxConsole::writeRaw(const QByteArray &bytes)
{
    enqueue(bytes);
    pump();
}

void BoxConsole::enqueue(const QByteArray &bytes)
{
    if (m_master < 0)
        return; // nobody can hear a vanished box
    if (m_out.size() - m_outPos + bytes.size() > maxPending) {
        qCDebug(lcBoxsim) << "output dropped, nobody reads:" << bytes.size() << "bytes";
        return;
    }
    m_out.append(bytes);
}

void BoxConsole::flood(qint64 lines)
{
    m_floodLeft = qMax<qint64>(0, lines);
    m_flooding = true;
    pump();
}

void BoxConsole::schedule(QTimer *timer, int ms)
{
    if (!timer->isActive())
        timer->start(ms);
}

void BoxConsole::pump()
{
    if (m_master < 0)
        return;
    for (;;) {
        if (m_flooding && m_floodLeft > 0 && m_out.size() - m_outPos < floodLowMark) {
            QByteArray batch;
            for (int i = 0; i < 256 && m_floodLeft > 0; ++i, --m_floodLeft)
                batch +=
                    ConsoleScript::chatterLine(m_chatterSeq++, m_box, uptime()).toUtf8() + '\n';
            enqueue(batch);
        }
        qsizetype want = m_out.size() - m_outPos;
        if (want == 0)
            break;
        if (m_options.paced) {
            want = qMin<qsizetype>(want, m_outPacer.allowance());
            if (want == 0) {
                schedule(m_writePace, m_outPacer.msUntil(16));
                m_writeNotifier->setEnabled(false);
                return;
            }
        }
        const ssize_t n = ::write(m_master, m_out.constData() + m_outPos, size_t(want));
        if (n > 0) {
            if (m_options.paced)
                m_outPacer.credit -= double(n);
            m_outPos += n;
            if (m_outPos == m_out.size() || m_outPos > 1024 * 1024) {
                m_out.remove(0, m_outPos);
                m_outPos = 0;
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            qCWarning(lcBoxsim) << "console write failed:" << strerror(errno);
        m_writeNotifier->setEnabled(true); // the pty is full: go on when it has room
        return;
    }
    m_writeNotifier->setEnabled(false);
    if (m_flooding && m_floodLeft == 0) {
        m_flooding = false;
        emit floodFinished();
    }
}

void BoxConsole::onReadable()
{
    const int epoch = m_epoch;
    char buffer[4096];
    QElapsedTimer serving;
    serving.start();
    while (m_master >= 0 && epoch == m_epoch) {
        qsizetype want = sizeof buffer;
        if (m_options.paced) {
            want = qMin<qsizetype>(want, m_inPacer.allowance());
            if (want == 0) {
                // Leave the bytes in the pty until the line would have carried them.
                m_readNotifier->setEnabled(false);
                schedule(m_readPace, m_inPacer.msUntil(16));
                return;
            }
        }
        const ssize_t n = ::read(m_master, buffer, size_t(want));
        if (n > 0) {
            if (m_options.paced)
                m_inPacer.credit -= double(n);
            consume(QByteArrayView(buffer, n));
            // A short read took all there was; the notifier (or, during a transfer on a thread
            // of its own, a poll for the next block) reports more.
            if (n < want && !awaitNextBlock(epoch, serving))
                break;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // EAGAIN, or EIO while no slave is open
    }
    if (m_readNotifier)
        m_readNotifier->setEnabled(true);
}

// The host answers an "OK" with the next block within microseconds; a round through the event
// loop for each one would cost more than the exchange itself.
bool BoxConsole::awaitNextBlock(int epoch, const QElapsedTimer &since)
{
    if (!m_options.ownThread || m_options.paced || m_master < 0 || epoch != m_epoch ||
        !m_flash.receiving() || since.elapsed() >= blockServeSliceMs)
        return false;
    pollfd fd{m_master, POLLIN, 0};
    return ::poll(&fd, 1, blockWaitMs) == 1 && (fd.revents & POLLIN);
}

void BoxConsole::consume(QByteArrayView data)
{
    const int epoch = m_epoch;
    while (!data.isEmpty() && epoch == m_epoch && m_master >= 0) {
        if (m_flash.receiving()) {
            const FlashTarget::Outcome outcome = m_flash.feed(data, uptime());
            data = data.sliced(outcome.consumed);
            flashOutcome(outcome);
            if (outcome.end == FlashTarget::End::failed)
                return; // the rest of this chunk was image data the box no longer wants
            continue;
        }
        const auto newline = static_cast<const char *>(std::memchr(data.data(), '\n', data.size()));
        const qsizetype take = newline ? newline - data.data() : data.size();
        if (m_in.size() + take <= maxCommandLine)
            m_in.append(data.first(take));
        else
            m_in.resize(maxCommandLine + 1); // remembered as too long, the rest is not kept
        data = data.sliced(newline ? take + 1 : take);
        if (!newline)
            return;
        const QByteArray line = std::exchange(m_in, {});
        if (line.size() > maxCommandLine) {
            reply({QStringLiteral("!! рядок задовгий, відкинуто")});
            continue;
        }
        handleLine(QString::fromUtf8(line).remove(u'\r').trimmed());
    }
}
