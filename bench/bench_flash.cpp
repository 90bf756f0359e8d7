// SPDX-License-Identifier: GPL-3.0-or-later
// Firmware transfer over a pseudo-terminal: the flasher streaming an image to the simulated box
// (which runs on its own thread), against the limit of the same stop-and-wait exchange written
// plainly: 1024-byte blocks and "OK\n" acknowledgements over the same kind of pty, with blocking
// reads and writes on two threads and no Kitewell code at all.
//
// BM_PlainStopAndWait           the limit, 1 MiB
// BM_PlainHandOver              the plain exchange with the host split the way Kitewell's is (a
//                               reader thread in poll() handing chunks to the main thread's event
//                               loop with queued calls), nothing else: what that design costs
// BM_PlainHostSimBox            the plain host against the simulated box: what the simulator
//                               itself leaves of the limit
// BM_SessionFloor               the session alone, its line tap writing the next block at once,
//                               timed from "READY" to "DONE": what the serial reader thread and
//                               the session leave
// BM_KitewellFlash              the flasher's block transfer, 1 MiB, timed from the first block to
//                               the last "OK"; "of_limit" and "of_session_floor" compare it
// BM_KitewellFlashPaced/<bytes> the box paced like a UART at 115200 baud; "over_line_time" is the
//                               transfer time over the bytes' time on the line (10 bits a byte).
//                               128 KiB by default; KITEWELL_BENCH_FULL=1 adds the full 1 MiB
//                               (about 91 s).
//
// Where the time goes (8-core VM shared with other builds, so runs vary by 10-20 %; ms per MiB
// is also µs per block). A bare system call costs about 1.15 µs here and a thread woken from
// poll() or read() several more, so the count of calls and of wake-ups per block decides:
//
//                      ms/MiB    of limit   calls/block   wake-ups/block
//   limit               36-44      1.00          4         4 (2 pty flush workers, box, host)
//   plain hand-over     54-66    0.63-0.74       8         5 (+ main thread woken by the reader)
//   plain host, sim box 45-50    0.80-0.92       5         4
//   Kitewell flash      67-76    0.52-0.63      10         5
//   before the changes below, in the same runs: Kitewell 80-95 ms (0.42-0.55, 16 calls a
//   block), plain host against the simulated box 52-69 ms (0.62-0.74)
//
// Kitewell's 10 calls per block: main thread: read of the event loop's wake-up descriptor, the
// clock read of the chunk (QDateTime::currentDateTime() looks at /etc/localtime each time), the
// block's write, poll(); reader thread: poll(), read, the wake-up write; box: poll(), read, the
// "OK" write. So of the ~30 µs a block takes beyond the limit, about 20 are the reader-thread
// hand-over itself (one more thread woken and four more calls per block, as BM_PlainHandOver
// shows without any Kitewell code), about 5 the simulated box (its poll() before each read and
// its Qt text handling) and the rest the session's clock read and line handling. 90 % of the limit
// cannot be had while every chunk crosses from a reader thread to the main thread: the design
// alone stays below 75 %.
//
// What brought it from 0.42-0.55 to 0.52-0.63: the box no longer hashes and copies into growing
// memory per block (it takes the image's memory at "UPDATE", the digest when asked), and on a
// thread of its own (Options::ownThread) it waits for the next block in poll() instead of a
// round through its event loop; a short read no longer costs a second read that only says
// EAGAIN (reader thread and box); the flasher's waiting step is resumed straight from the line
// tap instead of through a queued call (the session keeps a tap alive while it is being called,
// and judges an "OK" by the suppression in force when it arrived), which saves the main thread
// two wake-up writes, a poll() and a read per block. The Unix event dispatcher (QT_NO_GLIB=1)
// measured no different from glib's.

#include "BenchMain.h"
#include "BoxConsole.h"
#include "OfferService.h"
#include "firmware/FirmwareFlasher.h"
#include "serial/BoxSession.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr qint64 mebibyte = 1024 * 1024;
constexpr int block = 1024;
double g_limitBytesPerSecond = 0;
double g_floorBytesPerSecond = 0;

// --- The limit ---------------------------------------------------------------------------------

// Repeats a read or write until size bytes have moved; false when the descriptor fails.
template <typename Io> bool exactly(qsizetype size, Io io)
{
    for (qsizetype done = 0; done < size;) {
        const ssize_t n = io(done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool readExactly(int fd, char *into, qsizetype size)
{
    return exactly(size,
                   [&](qsizetype done) { return ::read(fd, into + done, size_t(size - done)); });
}

bool writeExactly(int fd, const char *from, qsizetype size)
{
    return exactly(size,
                   [&](qsizetype done) { return ::write(fd, from + done, size_t(size - done)); });
}

// Reads from the host's side until the text has come, dropping what comes before it.
bool readUntil(int fd, const QByteArray &text)
{
    QByteArray seen;
    char c;
    while (!seen.endsWith(text)) {
        if (::read(fd, &c, 1) != 1)
            return false;
        seen.append(c);
    }
    return true;
}

void rawMode(int fd)
{
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
}

// The plain box on the master side of a fresh pty: takes a block, answers "OK". host(slave, image,
// blocks) plays the host on the slave side; its time is the iteration's. Bytes per second.
template <typename Host> double plainExchange(benchmark::State &state, Host host)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    char name[128] = {};
    if (master < 0 || ::grantpt(master) || ::unlockpt(master) || ::ptsname_r(master, name, 128)) {
        state.SkipWithError("no pseudo-terminal");
        return 0;
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY);
    rawMode(slave);
    const QByteArray image = OfferService::makeImage(mebibyte);
    const int blocks = int(image.size() / block);
    double total = 0;

    for (auto _ : state) {
        std::thread box([master, blocks] {
            char buffer[block];
            for (int i = 0; i < blocks; ++i) {
                if (!readExactly(master, buffer, block) || !writeExactly(master, "OK\n", 3))
                    return;
            }
        });
        QElapsedTimer clock;
        clock.start();
        host(slave, image, blocks);
        const double seconds = clock.nsecsElapsed() / 1e9;
        box.join();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.SetBytesProcessed(state.iterations() * image.size());
    ::close(slave);
    ::close(master);
    return state.iterations() * image.size() / total;
}

void BM_PlainStopAndWait(benchmark::State &state)
{
    g_limitBytesPerSecond =
        plainExchange(state, [](int slave, const QByteArray &image, int blocks) {
            char ack[3];
            for (int i = 0; i < blocks; ++i) {
                writeExactly(slave, image.constData() + qsizetype(i) * block, block);
                readExactly(slave, ack, 3);
            }
        });
}

// The same with the host split as Kitewell's is, and nothing else of Kitewell: a reader thread
// waits in poll() on the descriptor and a wake-up pipe and hands each chunk to the main thread's
// event loop with a queued call; there every "OK" writes the next block. What the hand-over
// itself costs.
void BM_PlainHandOver(benchmark::State &state)
{
    const double rate = plainExchange(state, [](int slave, const QByteArray &image, int blocks) {
        int wake[2];
        if (::pipe(wake) != 0)
            return;
        QObject receiver;
        QEventLoop loop;
        int acked = 0;
        qsizetype ackBytes = 0;
        const auto writeBlock = [&](int i) {
            for (qsizetype done = 0; done < block;) {
                const ssize_t n = ::write(slave, image.constData() + qsizetype(i) * block + done,
                                          size_t(block - done));
                if (n > 0)
                    done += n;
            }
        };
        std::thread reader([&] {
            char buffer[4096];
            pollfd fds[2] = {{slave, POLLIN, 0}, {wake[0], POLLIN, 0}};
            while (::poll(fds, 2, -1) > 0 && fds[1].revents == 0) {
                const ssize_t n = ::read(slave, buffer, sizeof buffer);
                if (n <= 0)
                    continue;
                QMetaObject::invokeMethod(
                    &receiver,
                    [&, chunk = QByteArray(buffer, n)] {
                        // "OK\n" is three bytes; count whole acknowledgements.
                        ackBytes += chunk.size();
                        for (; ackBytes >= 3; ackBytes -= 3) {
                            if (++acked < blocks)
                                writeBlock(acked);
                            else
                                loop.quit();
                        }
                    },
                    Qt::QueuedConnection);
            }
        });
        writeBlock(0);
        loop.exec();
        (void)!::write(wake[1], "x", 1);
        reader.join();
        ::close(wake[0]);
        ::close(wake[1]);
    });
    if (g_limitBytesPerSecond > 0)
        state.counters["of_limit"] = rate / g_limitBytesPerSecond;
}

// --- Kitewell ----------------------------------------------------------------------------------

// A session on a simulated box whose console runs on its own thread, a flasher over it and the
// offer service serving an image of the given size.
struct Bench
{
    QTemporaryDir dev;
    QTemporaryDir sysfs;
    QThread boxThread;
    BoxConsole *box = nullptr;
    OfferService offers;
    std::unique_ptr<BoxSession> session;
    std::unique_ptr<FirmwareFlasher> flasher;
    qint64 sendingStart = 0;
    qint64 sendingEnd = 0;
    int round = 0;
    QElapsedTimer clock;

    bool start(qint64 imageSize, bool paced)
    {
        OfferService::Options offerOptions;
        offerOptions.chip.clear();
        offerOptions.imageSize = imageSize;
        offers.setOptions(offerOptions);
        if (!offers.listen())
            return false;
        qputenv("KITEWELL_SERVER", offers.baseUrl().toString().toUtf8());

        BoxConsole::Options boxOptions;
        boxOptions.linkPath = dev.filePath(QStringLiteral("ttyACM0"));
        boxOptions.bootBanner = false;
        boxOptions.paced = paced;
        boxOptions.ownThread = true;
        boxOptions.faults.rebootDelayMs = 0;
        box = new BoxConsole(boxOptions);
        box->moveToThread(&boxThread);
        QObject::connect(&boxThread, &QThread::finished, box, &QObject::deleteLater);
        boxThread.start();
        bool started = false;
        QMetaObject::invokeMethod(
            box, [&] { started = box->start(); }, Qt::BlockingQueuedConnection);
        if (!started)
            return false;

        BoxSession::Options options;
        options.timings.refreshAfterConnect = std::chrono::hours(1);
        options.devDir = dev.path();
        options.sysfsRoot = sysfs.path();
        session = std::make_unique<BoxSession>(options);
        session->connect();
        FirmwareFlasher::Timings timings;
        timings.rebootPause = std::chrono::milliseconds(0);
        flasher = std::make_unique<FirmwareFlasher>(
            *session,
            FirmwareFlasher::Options{timings, QDBusConnection(QStringLiteral("bench-no-bus"))});
        QObject::connect(flasher.get(), &FirmwareFlasher::phaseChanged, flasher.get(), [this] {
            const FirmwareFlasher::Phase phase = flasher->phase();
            if (phase.kind != FirmwareFlasher::Phase::Kind::sending)
                return;
            if (phase.done == 0)
                sendingStart = clock.nsecsElapsed();
            if (phase.done == phase.total)
                sendingEnd = clock.nsecsElapsed();
        });
        clock.start();
        flasher->setCode(QStringLiteral("K7M2Q9XA"));
        return session->conn().isConnected();
    }

    ~Bench()
    {
        flasher.reset();
        session.reset();
        boxThread.quit();
        boxThread.wait();
        qunsetenv("KITEWELL_SERVER");
    }

    // One whole update; the seconds of its block transfer, or a negative number on failure.
    double flashOnce()
    {
        // Every round offers a newer version, so the box always takes the image.
        const QString version = QStringLiteral("3.0.%1").arg(++round);
        OfferService::Options options = offers.options();
        options.version = version;
        offers.setOptions(options);
        QMetaObject::invokeMethod(
            box, [this, version] { box->setNextVersion(version); }, Qt::BlockingQueuedConnection);
        QCoro::waitFor(flasher->check());
        if (flasher->phase().kind != FirmwareFlasher::Phase::Kind::offered)
            return -1;
        QCoro::waitFor(flasher->flash(*flasher->phase().offer));
        if (flasher->phase().kind != FirmwareFlasher::Phase::Kind::finished)
            return -1;
        return (sendingEnd - sendingStart) / 1e9;
    }
};

// The plain host against the simulated box on its own thread.
void BM_PlainHostSimBox(benchmark::State &state)
{
    QTemporaryDir dev;
    QThread thread;
    BoxConsole::Options boxOptions;
    boxOptions.linkPath = dev.filePath(QStringLiteral("ttyACM0"));
    boxOptions.bootBanner = false;
    boxOptions.ownThread = true;
    auto *box = new BoxConsole(boxOptions);
    box->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, box, &QObject::deleteLater);
    thread.start();
    bool started = false;
    QMetaObject::invokeMethod(
        box, [&] { started = box->start(); }, Qt::BlockingQueuedConnection);
    const int slave = started ? ::open(qPrintable(box->slavePath()), O_RDWR | O_NOCTTY) : -1;
    if (slave < 0) {
        thread.quit();
        thread.wait();
        return state.SkipWithError("simulated box did not start");
    }
    rawMode(slave);
    const QByteArray image = OfferService::makeImage(mebibyte);
    const int blocks = int(image.size() / block);
    const QByteArray update = "UPDATE " + QByteArray::number(image.size()) + '\n';
    for (auto _ : state) {
        writeExactly(slave, update.constData(), update.size());
        readUntil(slave, "READY\n");
        QElapsedTimer clock;
        clock.start();
        char ack[3];
        for (int i = 0; i < blocks; ++i) {
            writeExactly(slave, image.constData() + qsizetype(i) * block, block);
            readExactly(slave, ack, 3);
        }
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        readUntil(slave, "DONE\n");
        QThread::msleep(400); // the box restarts after "DONE"
        ::tcflush(slave, TCIOFLUSH);
    }
    ::close(slave);
    thread.quit();
    thread.wait();
}

// The session with nothing of the flasher: its tap writes the next block as each "OK" arrives.
void BM_SessionFloor(benchmark::State &state)
{
    Bench bench;
    if (!bench.start(mebibyte, false))
        return state.SkipWithError("simulated box did not start");
    BoxSession &session = *bench.session;
    const QByteArray image = OfferService::makeImage(mebibyte);
    const int blocks = int(image.size() / block);
    double total = 0;
    for (auto _ : state) {
        int next = -1; // -1: waiting for READY
        bool done = false;
        QElapsedTimer clock;
        QEventLoop loop;
        LineClaim claim = session.claimLine([&](const QString &line) {
            if (line == u"DONE") {
                done = true;
                loop.quit();
            }
            if (line == u"READY")
                clock.start();
            else if (next < 0 || line != u"OK")
                return;
            if (++next < blocks)
                claim.writeRaw(QByteArrayView(image).sliced(qsizetype(next) * block, block));
        });
        claim.hold();
        claim.setSuppressAcks(true);
        claim.send(QStringLiteral("UPDATE %1").arg(image.size()));
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        const double seconds = clock.nsecsElapsed() / 1e9;
        claim.release();
        if (!done)
            return state.SkipWithError("no DONE");
        state.SetIterationTime(seconds);
        total += seconds;
        QTimer::singleShot(400, &loop, &QEventLoop::quit); // the box restarts after "DONE"
        loop.exec();
    }
    g_floorBytesPerSecond = state.iterations() * image.size() / total;
}

void BM_KitewellFlash(benchmark::State &state)
{
    Bench bench;
    if (!bench.start(mebibyte, false))
        return state.SkipWithError("simulated box did not start");
    double total = 0;
    for (auto _ : state) {
        const double seconds = bench.flashOnce();
        if (seconds < 0)
            return state.SkipWithError(qPrintable(bench.flasher->phase().description()));
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double rate = state.iterations() * mebibyte / total;
    state.SetBytesProcessed(state.iterations() * mebibyte);
    if (g_limitBytesPerSecond > 0)
        state.counters["of_limit"] = rate / g_limitBytesPerSecond;
    if (g_floorBytesPerSecond > 0)
        state.counters["of_session_floor"] = rate / g_floorBytesPerSecond;
}

void BM_KitewellFlashPaced(benchmark::State &state)
{
    const qint64 size = state.range(0);
    Bench bench;
    if (!bench.start(size, true))
        return state.SkipWithError("simulated box did not start");
    // A UART at 115200 baud: ten bits a byte.
    const double lineSeconds = size * 10.0 / 115200.0;
    for (auto _ : state) {
        const double seconds = bench.flashOnce();
        if (seconds < 0)
            return state.SkipWithError(qPrintable(bench.flasher->phase().description()));
        state.SetIterationTime(seconds);
        state.counters["over_line_time"] = seconds / lineSeconds;
    }
    state.SetBytesProcessed(state.iterations() * size);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    benchmark::RegisterBenchmark("BM_PlainStopAndWait", BM_PlainStopAndWait)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlainHandOver", BM_PlainHandOver)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PlainHostSimBox", BM_PlainHostSimBox)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SessionFloor", BM_SessionFloor)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_KitewellFlash", BM_KitewellFlash)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    auto *paced = benchmark::RegisterBenchmark("BM_KitewellFlashPaced", BM_KitewellFlashPaced)
                      ->UseManualTime()
                      ->Iterations(1)
                      ->Unit(benchmark::kMillisecond)
                      ->Arg(128 * 1024);
    if (qEnvironmentVariable("KITEWELL_BENCH_FULL") == QLatin1String("1"))
        paced->Arg(mebibyte);

    return runBenchmarks(argc, argv);
}
