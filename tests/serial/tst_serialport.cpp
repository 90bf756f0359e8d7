// SPDX-License-Identifier: GPL-3.0-or-later
#include "PtyPair.h"
#include "serial/SerialPort.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// Open descriptors of this process, to show that a failed open leaves none behind.
int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)
                   .size());
}

// Collects what a port delivers, on the test's own thread.
struct Recorder
{
    QList<QByteArray> chunks;
    QList<int> closings;
    QList<Qt::HANDLE> threads;
    int fdAtClose = 0;

    void attach(SerialPort &port)
    {
        port.onData = [this](const QByteArray &chunk) {
            chunks.append(chunk);
            threads.append(QThread::currentThreadId());
        };
        port.onClosed = [this, &port](int error) {
            fdAtClose = port.fd();
            closings.append(error);
        };
    }
    QByteArray all() const { return chunks.join(); }
};

// A port on a fresh pseudo-terminal, not yet opened, whose deliveries are recorded.
// True once no thread of this process is named like the port's reader any more. Waited for
// without running this thread's events, so what the reader queued stays queued.
bool readerGone(int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        bool found = false;
        const QDir tasks(QStringLiteral("/proc/self/task"));
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "kitewell.serial")
                found = true;
        }
        if (!found)
            return true;
        if (deadline.hasExpired())
            return false;
        std::this_thread::yield();
    }
}

struct RecordedPort
{
    PtyPair pty;
    SerialPort port{pty.slavePath()};
    Recorder recorder;

    RecordedPort() { recorder.attach(port); }
};

} // namespace

class TestSerialPort : public QObject
{
    Q_OBJECT
private slots:
    void openFailures_data();
    void openFailures();
    void burstArrivesInOrder();
    void configuresRawLine();
    void deviceGoneClosesOnce();
    void closeIsQuietAndRepeatable();
    void closeDropsPendingHandOvers();
    void mergesUnlessPrompt();
    void listPorts_data();
    void listPorts();
    void lineModeRawValues();
};

void TestSerialPort::openFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<PortError::Kind>("expectedKind");
    QTest::addColumn<int>("expectedErrno");
    QTest::newRow("missing path") << "missing" << PortError::Kind::open << ENOENT;
    QTest::newRow("regular file") << "file" << PortError::Kind::config << ENOTTY;
}

void TestSerialPort::openFailures()
{
    QFETCH(QString, kind);
    QFETCH(PortError::Kind, expectedKind);
    QFETCH(int, expectedErrno);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cu.usbmodem9"));
    if (kind == u"file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const int before = openDescriptors();
    SerialPort port(path);
    try {
        port.open(LineMode::untouched);
        QFAIL("open succeeded");
    } catch (const PortError &error) {
        QCOMPARE(error.kind(), expectedKind);
        QCOMPARE(error.error(), expectedErrno);
    }
    QCOMPARE(port.fd(), -1);
    QCOMPARE(openDescriptors(), before);
}

void TestSerialPort::burstArrivesInOrder()
{
    RecordedPort recorded;
    auto &[pty, port, recorder] = recorded;
    QVERIFY(pty.isValid());
    port.open(LineMode::untouched);
    QVERIFY(port.fd() >= 0);

    QByteArray burst(10000, Qt::Uninitialized);
    for (int i = 0; i < burst.size(); ++i)
        burst[i] = char(i * 7 % 251);
    QVERIFY(pty.write(burst));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.all().size(), burst.size(), 10000);
    QCOMPARE(recorder.all(), burst);
    QVERIFY(recorder.chunks.size() >= 3);
    for (const QByteArray &chunk : std::as_const(recorder.chunks))
        QVERIFY(chunk.size() >= 1 && chunk.size() <= SerialPort::chunkSize);
    for (Qt::HANDLE thread : std::as_const(recorder.threads))
        QCOMPARE(thread, QThread::currentThreadId());

    // The descriptor is the owners' way to write; it reaches the device.
    QCOMPARE(::write(port.fd(), "info\n", 5), 5);
    QCOMPARE(pty.readAtLeast(5), QByteArray("info\n"));
}

void TestSerialPort::configuresRawLine()
{
    PtyPair pty;
    SerialPort port(pty.slavePath());
    port.open(LineMode::lowered);
    termios tio{};
    QCOMPARE(::tcgetattr(port.fd(), &tio), 0);
    QCOMPARE(cfgetispeed(&tio), speed_t(B115200));
    QCOMPARE(cfgetospeed(&tio), speed_t(B115200));
    QVERIFY(tio.c_cflag & CLOCAL);
    QVERIFY(tio.c_cflag & CREAD);
    QVERIFY(!(tio.c_cflag & HUPCL));
    QVERIFY(!(tio.c_lflag & (ICANON | ECHO)));
    QVERIFY(!(tio.c_oflag & OPOST));
    QCOMPARE(tio.c_cflag & CSIZE, tcflag_t(CS8));
    QVERIFY(fcntl(port.fd(), F_GETFL) & O_NONBLOCK);
}

void TestSerialPort::deviceGoneClosesOnce()
{
    RecordedPort recorded;
    auto &[pty, port, recorder] = recorded;
    port.open(LineMode::untouched);
    QVERIFY(pty.write("last words"));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.all(), QByteArray("last words"), 5000);
    pty.closeMaster();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.closings.size(), 1, 5000);
    QCOMPARE(recorder.fdAtClose, -1);
    QCOMPARE(port.fd(), -1);
    port.close();
    QCoreApplication::sendPostedEvents(); // whatever was still queued
    QCOMPARE(recorder.closings.size(), 1);
}

void TestSerialPort::closeIsQuietAndRepeatable()
{
    RecordedPort recorded;
    auto &[pty, port, recorder] = recorded;
    port.close(); // never opened
    port.open(LineMode::untouched);
    port.close();
    port.close();
    QCOMPARE(port.fd(), -1);
    pty.closeMaster();
    QCoreApplication::sendPostedEvents();
    QVERIFY(recorder.closings.isEmpty());
}

void TestSerialPort::closeDropsPendingHandOvers()
{
    // Data and the end of the device are read on the reader thread and queued for this thread;
    // a close() before this thread takes them means none of them is delivered.
    RecordedPort recorded;
    auto &[pty, port, recorder] = recorded;
    port.open(LineMode::untouched);
    QVERIFY(pty.write("queued"));
    pty.closeMaster();
    // The reader has seen both and ended; this thread has not run its events.
    QVERIFY(readerGone());
    port.close();
    QCoreApplication::sendPostedEvents();
    QVERIFY(recorder.chunks.isEmpty());
    QVERIFY(recorder.closings.isEmpty());
}

namespace {

// Bytes waiting in the device for the reader.
int waitingBytes(int fd)
{
    int n = -1;
    return ::ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}

} // namespace

void TestSerialPort::mergesUnlessPrompt()
{
    // A window nothing outlasts: what it holds back only goes over once the port turns prompt.
    RecordedPort recorded;
    auto &[pty, port, recorder] = recorded;
    port.setMergeWindow(std::chrono::hours(1));
    port.open(LineMode::untouched);

    // The first bytes after a pause go over at once.
    QVERIFY(pty.write("first"));
    QTRY_COMPARE(recorder.chunks, QList<QByteArray>{"first"});
    // Within the window the reader leaves the bytes in the device, then takes them in one go.
    QVERIFY(pty.write("sec"));
    QVERIFY(pty.write("ond"));
    QTRY_COMPARE(waitingBytes(port.fd()), 6);
    QCOMPARE(recorder.chunks.size(), 1);
    port.setPrompt(true);
    QTRY_COMPARE(recorder.chunks, (QList<QByteArray>{"first", "second"}));

    // Prompt (a flash waiting for each acknowledgement): every piece as it comes.
    for (const QByteArray &ack : {QByteArray("OK\n"), QByteArray("OK\n"), QByteArray("OK\n")}) {
        const qsizetype before = recorder.chunks.size();
        QVERIFY(pty.write(ack));
        QTRY_COMPARE(recorder.chunks.size(), before + 1);
        QCOMPARE(recorder.chunks.last(), ack);
    }

    // Merging again: the first bytes after the pause go at once, the next are held, and held
    // bytes do not hold up a close.
    port.setPrompt(false);
    QVERIFY(pty.write("late"));
    QTRY_COMPARE(recorder.chunks.last(), QByteArray("late"));
    QVERIFY(pty.write("held"));
    QTRY_COMPARE(waitingBytes(port.fd()), 4);
    port.close();
    QVERIFY(readerGone());
    QCOMPARE(recorder.all(), QByteArray("firstsecondOK\nOK\nOK\nlate"));
    for (Qt::HANDLE thread : std::as_const(recorder.threads))
        QCOMPARE(thread, QThread::currentThreadId());
}

void TestSerialPort::listPorts_data()
{
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QStringList>("expected");
    const QStringList listed{
        "cu.SLAB_USBtoUART", "cu.usbmodem1101", "cu.usbmodem2101", "cu.usbserial-0001",
        "cu.wchusbserial14", "ttyACM0",         "ttyUSB0"};
    QTest::newRow("no extra") << QString() << listed;
    QTest::newRow("empty extra") << QString("") << listed;
    QTest::newRow("extra comes last") << QString("/dev/aaa") << (listed + QStringList{"/dev/aaa"});
}

void TestSerialPort::listPorts()
{
    QFETCH(QString, extra);
    QFETCH(QStringList, expected);
    QTemporaryDir dev;
    for (const char *name : {"ttyUSB0", "cu.usbmodem2101", "tty.usbmodem1101", "cu.usbmodem1101",
                             "ttyS0", "tty0", "cu.Bluetooth-Incoming-Port", "cu.SLAB_USBtoUART",
                             "cu.wchusbserial14", "ttyACM0", "cu.usbserial-0001", "null"}) {
        QFile file(dev.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (extra.isNull())
        qunsetenv("KITEWELL_EXTRA_PORT");
    else
        qputenv("KITEWELL_EXTRA_PORT", extra.toUtf8());
    for (QString &path : expected) {
        if (!path.startsWith(u'/'))
            path = dev.path() + u'/' + path;
    }
    QCOMPARE(SerialPort::listPorts(dev.path()), expected);
    qunsetenv("KITEWELL_EXTRA_PORT");
    QCOMPARE(SerialPort::listPorts(dev.filePath("missing")), QStringList());
}

void TestSerialPort::lineModeRawValues()
{
    QCOMPARE(allLineModes(), (QList<LineMode>{LineMode::untouched, LineMode::lowered}));
    for (LineMode mode : allLineModes())
        QCOMPARE(lineModeFromRaw(rawValue(mode)), mode);
    QCOMPARE(rawValue(LineMode::lowered), QStringLiteral("lowered"));
    QCOMPARE(lineModeFromRaw(QStringLiteral("Lowered")), std::nullopt);
}

QTEST_GUILESS_MAIN(TestSerialPort)
#include "tst_serialport.moc"
