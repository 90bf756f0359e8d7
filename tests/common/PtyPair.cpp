// SPDX-License-Identifier: GPL-3.0-or-later
#include "PtyPair.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

// Opens a pseudo-terminal whose master side the test drives as if it were the device, while
// TerminalHolder keeps a terminal open from another process. The descriptor and slave path are
// stored last, once the pair is unlocked. The master never blocks, so write() and read() wait in
// poll() under their own time limits.
PtyPair::PtyPair()
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0)
        return;
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        ::close(master);
        return;
    }
    // Raw on both sides, so bytes pass unchanged in either direction.
    termios tio{};
    if (::tcgetattr(master, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(master, TCSANOW, &tio);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    m_master = master;
    m_slavePath = QString::fromLocal8Bit(::ptsname(master));
}

PtyPair::~PtyPair()
{
    closeMaster();
}

void PtyPair::closeMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    // Keeps a second call, such as the destructor's, from closing a descriptor number that has
    // since been reused.
    m_master = -1;
}

bool PtyPair::write(const QByteArray &bytes)
{
    qsizetype done = 0;
    QDeadlineTimer deadline(10000);
    while (done < bytes.size() && !deadline.hasExpired()) {
        // A short write carries on from done. When the buffer is full, poll() waits up to 50 ms
        // for room before the next try, until 10 s have passed.
        const ssize_t n = ::write(m_master, bytes.constData() + done, bytes.size() - done);
        if (n > 0) {
            done += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd pfd{m_master, POLLOUT, 0};
            ::poll(&pfd, 1, 50);
        } else {
            return false;
        }
    }
    return done == bytes.size();
}

QByteArray PtyPair::read(int timeoutMs)
{
    pollfd pfd{m_master, POLLIN, 0};
    // Empty covers a timeout and a failed poll() alike.
    if (::poll(&pfd, 1, timeoutMs) <= 0)
        return {};
    char buffer[4096];
    const ssize_t n = ::read(m_master, buffer, sizeof buffer);
    return n > 0 ? QByteArray(buffer, n) : QByteArray();
}

QByteArray PtyPair::readAtLeast(qsizetype expected, int timeoutMs)
{
    QByteArray result;
    QDeadlineTimer deadline(timeoutMs);
    // May return more than expected, as one read takes up to 4096 bytes, or less when time runs
    // out. The minimum of 1 ms covers a deadline that passes just after the check.
    while (result.size() < expected && !deadline.hasExpired())
        result += read(int(qMax<qint64>(1, deadline.remainingTime())));
    return result;
}

TerminalHolder::TerminalHolder(const QString &path)
{
    // The child holds the terminal as its standard input; sleep never reads it, so no bytes are
    // taken from other readers.
    m_process.setStandardInputFile(path);
    m_process.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    m_process.waitForStarted();
}

TerminalHolder::~TerminalHolder()
{
    stop();
}

void TerminalHolder::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    // Waits for the exit, so that the child has let go of the terminal on return.
    m_process.waitForFinished();
}
