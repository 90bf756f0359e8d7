#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// What happens to the modem control lines (DTR, RTS) when a port is opened.
enum class LineMode
{
    untouched,
    lowered
};

// Raw value: the case name ("untouched", "lowered").
QString rawValue(LineMode mode);
std::optional<LineMode> lineModeFromRaw(const QString &raw);
// Every case, in the order the service page's picker shows them.
const QList<LineMode> &allLineModes();

// Why a port could not be opened, with the error number of the failing system call. Opening a
// port is the one operation that reports failure by throwing.
class PortError : public std::exception
{
public:
    enum class Kind
    {
        open,
        config
    };

    PortError(Kind kind, int error);
    Kind kind() const { return m_kind; }
    int error() const { return m_error; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    int m_error;
    QByteArray m_what;
};

// One serial device opened raw at 115200 baud. A reader thread named "kitewell.serial" waits in
// poll() on the descriptor and hands every chunk it reads (1 to 4096 bytes) to the thread that
// owns the port, in order. Writing is left to the owners: they write to fd() directly.
//
// The port object lives on the owner's thread; onData and onClosed are called there. After
// close() no callback arrives, not even one that was already on its way.
class SerialPort : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype chunkSize = 4096;
    // Chunks handed over but not yet taken by the owner's thread. When the owner falls behind,
    // the reader stops reading and the kernel's buffer holds the rest, so memory stays bounded.
    static constexpr int maxChunksInFlight = 64;

    explicit SerialPort(const QString &path, QObject *parent = nullptr);
    ~SerialPort() override;

    QString path() const { return m_path; }
    // The open descriptor, or -1 when closed. Writers that find it negative treat the port as
    // gone.
    int fd() const { return m_fd; }

    // Set before open().
    std::function<void(const QByteArray &chunk)> onData;
    // Called once when the device reported end of file (0) or a read error (its errno); the port
    // is already closed at that moment.
    std::function<void(int error)> onClosed;

    // Opens and configures the device and starts reading. Throws PortError.
    void open(LineMode lineMode);
    // Stops reading and closes the device; waits for the reader thread. Safe when closed. Does
    // not call onClosed.
    void close();

    // The device paths that can belong to a box, sorted, plus the path named by
    // KITEWELL_EXTRA_PORT when it is set and not empty. devDir is "/dev" except in tests.
    static QStringList listPorts(const QString &devDir = QStringLiteral("/dev"));

private:
    void readLoop(int fd, int wakeFd, quint64 generation);
    void post(std::function<void()> call);
    void takeChunk(quint64 generation, const QByteArray &chunk);
    void deviceClosed(quint64 generation, int error);
    void shutDown();

    const QString m_path;
    int m_fd = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    // A plain thread: it needs no event loop, and joining it orders everything it did before
    // close() goes on, in a way thread checkers see.
    std::thread m_reader;
    // Bumped by every close, so hand-overs from a finished reading are dropped.
    quint64 m_generation = 0;

    std::mutex m_mutex;
    std::condition_variable m_slotFree;
    int m_inFlight = 0;
    bool m_stopping = false;
};
