// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/SerialPort.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/serial.h>
#endif

Q_LOGGING_CATEGORY(lcSerial, "kitewell.serial", QtInfoMsg)

namespace {

// The tty layer waits up to 30 s by default for unsent output when a port is closed; a box that
// stopped reading must not freeze the window that long. Changing it needs privileges on most
// drivers, so failure is expected and ignored; close() also discards unsent output.
void disableClosingWait(int fd)
{
#ifdef __linux__
    serial_struct info{};
    if (::ioctl(fd, TIOCGSERIAL, &info) == 0) {
        info.closing_wait = ASYNC_CLOSING_WAIT_NONE;
        (void)::ioctl(fd, TIOCSSERIAL, &info);
    }
#else
    Q_UNUSED(fd);
#endif
}

[[noreturn]] void failConfig(int fd)
{
    const int error = errno;
    ::close(fd);
    throw PortError(PortError::Kind::config, error);
}

// Takes the device for this program alone: a second reader splits the box's output with it and
// may swallow the acknowledgements of a flash. Serial programs take a flock() on the device
// (which binds the superuser too); TIOCEXCL keeps out those that do not lock (all but the
// superuser). Both go with the descriptor. A device already taken is EBUSY, as the kernel says
// for TIOCEXCL; it is taken before the line is touched, so a refused opener changes nothing.
void lockDevice(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        throw PortError(PortError::Kind::open, EBUSY);
    }
}

} // namespace

SerialPort::SerialPort(const QString &path, QObject *parent) : PortLink(parent), m_path(path) {}

SerialPort::~SerialPort()
{
    close();
    delete m_handOverNotifier;
    if (m_handOverSignal >= 0)
        ::close(m_handOverSignal);
}

void SerialPort::open(LineMode lineMode)
{
    close();
    const QByteArray native = QFile::encodeName(m_path);
    const int fd = ::open(native.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw PortError(PortError::Kind::open, errno);
    lockDevice(fd);

    termios tio{};
    if (::tcgetattr(fd, &tio) != 0 || ::ioctl(fd, TIOCEXCL) != 0)
        failConfig(fd);
    ::cfmakeraw(&tio);
    ::cfsetspeed(&tio, B115200);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~HUPCL;
    if (::tcsetattr(fd, TCSANOW, &tio) != 0)
        failConfig(fd);
    if (lineMode == LineMode::lowered) {
        int bits = TIOCM_DTR | TIOCM_RTS;
        (void)::ioctl(fd, TIOCMBIC, &bits);
    }
    disableClosingWait(fd);

    if (m_handOverSignal < 0) {
        m_handOverSignal = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (m_handOverSignal < 0) {
            const int error = errno;
            ::close(fd);
            throw PortError(PortError::Kind::open, error);
        }
        m_handOverNotifier = new QSocketNotifier(m_handOverSignal, QSocketNotifier::Read, this);
        connect(m_handOverNotifier, &QSocketNotifier::activated, this, &SerialPort::takeHandOvers);
    }
    int wake[2];
    if (::pipe(wake) != 0) {
        const int error = errno;
        ::close(fd);
        throw PortError(PortError::Kind::open, error);
    }
    for (int end : wake)
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
    m_wakeRead = wake[0];
    m_wakeWrite = wake[1];
    m_fd = fd;
    {
        std::lock_guard lock(m_mutex);
        m_inFlight = 0;
        m_stopping = false;
    }
    const quint64 generation = m_generation;
    const int wakeRead = m_wakeRead;
    m_reader = std::thread([this, fd, wakeRead, generation] {
        // The name debuggers and /proc show (the kernel keeps 15 bytes).
        ::pthread_setname_np(::pthread_self(), "kitewell.serial");
        readLoop(fd, wakeRead, generation);
    });
    qCDebug(lcSerial) << "opened" << m_path;
}

void SerialPort::close()
{
    if (m_fd < 0 && !m_reader.joinable())
        return;
    // Unsent output would otherwise hold close() until the tty layer gives up on it.
    if (m_fd >= 0)
        ::tcflush(m_fd, TCOFLUSH);
    shutDown();
    qCDebug(lcSerial) << "closed" << m_path;
}

void SerialPort::shutDown()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_slotFree.notify_all();
    if (m_reader.joinable()) {
        const char wake = 1;
        (void)!::write(m_wakeWrite, &wake, 1);
        m_reader.join();
    }
    {
        std::lock_guard lock(m_mutex);
        m_handOvers.clear();
    }
    // A pseudo-terminal keeps its exclusive mark while its other side is open.
    if (m_fd >= 0)
        (void)::ioctl(m_fd, TIOCNXCL);
    for (int *fd : {&m_fd, &m_wakeRead, &m_wakeWrite}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    ++m_generation;
}

void SerialPort::handOver(HandOver item)
{
    {
        std::lock_guard lock(m_mutex);
        m_handOvers.push_back(std::move(item));
    }
    const quint64 one = 1;
    (void)!::write(m_handOverSignal, &one, sizeof one);
}

void SerialPort::takeHandOvers()
{
    quint64 count;
    (void)!::read(m_handOverSignal, &count, sizeof count);
    // One at a time: a callback may close, reopen or destroy the port (what is left of a
    // finished reading is dropped by its generation, a destroyed port takes nothing), or run an
    // event loop that takes the next ones, still in order.
    const QPointer<SerialPort> alive(this);
    for (;;) {
        HandOver item;
        {
            std::lock_guard lock(m_mutex);
            if (m_handOvers.empty())
                return;
            item = std::move(m_handOvers.front());
            m_handOvers.pop_front();
        }
        if (item.closedBy)
            deviceClosed(item.generation, *item.closedBy);
        else
            takeChunk(item.generation, item.chunk);
        if (!alive)
            return;
    }
}

void SerialPort::setPrompt(bool prompt)
{
    if (m_prompt.exchange(prompt) == prompt || !prompt || m_wakeWrite < 0)
        return;
    // Wakes a reader that holds bytes back, so they go over now.
    const char wake = 2;
    (void)!::write(m_wakeWrite, &wake, 1);
}

bool SerialPort::takeWake(int wakeFd)
{
    char drained[16];
    (void)!::read(wakeFd, drained, sizeof drained);
    std::lock_guard lock(m_mutex);
    return !m_stopping;
}

bool SerialPort::holdOff(int wakeFd, std::chrono::steady_clock::time_point until)
{
    using namespace std::chrono;
    for (;;) {
        if (m_prompt)
            return true;
        const auto left = ceil<milliseconds>(until - steady_clock::now());
        if (left.count() <= 0)
            return true;
        // Only the wake pipe: the device's bytes wait in the kernel meanwhile.
        pollfd wake{wakeFd, POLLIN, 0};
        if (::poll(&wake, 1, int(qMin<qint64>(left.count(), 1000))) > 0 && !takeWake(wakeFd))
            return false;
    }
}

void SerialPort::readLoop(int fd, int wakeFd, quint64 generation)
{
    char buffer[chunkSize];
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    std::chrono::steady_clock::time_point nextHandOver;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_slotFree.wait(lock, [this] { return m_stopping || m_inFlight < maxChunksInFlight; });
            if (m_stopping)
                return;
        }
        if (!holdOff(wakeFd, nextHandOver))
            return;
        fds[0].revents = fds[1].revents = 0;
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            handOver({generation, {}, error});
            return;
        }
        if (fds[1].revents != 0 && !takeWake(wakeFd))
            return;
        if (fds[0].revents & POLLNVAL) {
            handOver({generation, {}, EBADF});
            return;
        }
        if (fds[0].revents == 0)
            continue;
        // Drain what is there, up to the hand-over bound; EAGAIN or EINTR ends the drain and
        // poll() reports the rest.
        for (;;) {
            const ssize_t n = ::read(fd, buffer, chunkSize);
            if (n > 0) {
                QByteArray chunk(buffer, n);
                bool full;
                {
                    std::lock_guard lock(m_mutex);
                    full = ++m_inFlight >= maxChunksInFlight;
                }
                handOver({generation, std::move(chunk), std::nullopt});
                nextHandOver = std::chrono::steady_clock::now() + m_mergeWindow.load();
                // A short read took all there was: poll() reports the next bytes, a read now
                // would only say EAGAIN.
                if (full || n < chunkSize)
                    break;
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                break;
            const int error = n == 0 ? 0 : errno;
            handOver({generation, {}, error});
            return;
        }
    }
}

void SerialPort::takeChunk(quint64 generation, const QByteArray &chunk)
{
    if (generation != m_generation)
        return;
    {
        std::lock_guard lock(m_mutex);
        --m_inFlight;
    }
    m_slotFree.notify_one();
    if (onData)
        onData(chunk);
}

void SerialPort::deviceClosed(quint64 generation, int error)
{
    if (generation != m_generation)
        return;
    qCInfo(lcSerial) << "device closed" << m_path << "error" << error;
    shutDown();
    if (onClosed)
        onClosed(error);
}

bool SerialPort::write(QByteArrayView bytes, const WriteRetry &retry)
{
    if (m_fd < 0)
        return false;
    qsizetype done = 0;
    int retries = 0;
    const QDeadlineTimer deadline = retry.total.count() < 0
                                        ? QDeadlineTimer(QDeadlineTimer::Forever)
                                        : QDeadlineTimer(retry.total);
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            retries = 0;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR) && ++retries <= retry.retries &&
            !deadline.hasExpired()) {
            QThread::msleep(static_cast<unsigned long>(retry.sleep.count()));
            continue;
        }
        qCWarning(lcSerial) << "write failed after" << done << "of" << bytes.size() << "bytes"
                            << (n < 0 ? errno : 0);
        return false;
    }
    return true;
}

QStringList SerialPort::listPorts(const QString &devDir, const std::optional<QString> &extraPort)
{
    static const QStringList prefixes{
        QStringLiteral("cu.usbmodem"),     QStringLiteral("cu.usbserial"),
        QStringLiteral("cu.wchusbserial"), QStringLiteral("cu.SLAB"),
        QStringLiteral("ttyACM"),          QStringLiteral("ttyUSB")};
    QStringList names = QDir(devDir).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    names.removeIf([](const QString &name) {
        return std::none_of(prefixes.begin(), prefixes.end(),
                            [&](const QString &prefix) { return name.startsWith(prefix); });
    });
    std::sort(names.begin(), names.end());
    const QString base = devDir.endsWith(u'/') ? devDir : devDir + u'/';
    QStringList paths;
    paths.reserve(names.size() + 1);
    for (const QString &name : std::as_const(names))
        paths.append(base + name);
    const QString extra = extraPort.value_or(qEnvironmentVariable("KITEWELL_EXTRA_PORT"));
    if (!extra.isEmpty())
        paths.append(extra);
    return paths;
}
