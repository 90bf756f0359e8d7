// SPDX-License-Identifier: GPL-3.0-or-later
// The pages while the box never stops talking: the real window on a private X server (Xvfb),
// connected to the simulated box over a pseudo-terminal, measured by the main thread's CPU time
// over the wall time (100 % is one core). The box runs on its own thread, so its writing is not
// counted.
//
// statusPageAtLineRate  the Status page while the box prints its usual console (status lines,
//                       events, Wi-Fi drops) at the full line rate of 115200 baud, carried in
//                       small pieces as a UART bridge delivers them. Goal: below 5 % of a core.
// logFollowLongLines    the Log page with Follow on while a box at the wrong baud rate sends
//                       binary noise at 10 times that rate, cut into 8 KiB lines, with the log
//                       already at its cap (every new line drops the oldest). Goal: below 10 %.
// logFollowLongLinesSearching the same with a search that about half of those lines contain, so
//                       every shown line is marked where it matches.
//
// sessionAloneAtLineRate the floor under the Status page's figure: the same console taken in by
//                       the session with no window at all.
//
// Counters: main_cpu_pct (the figure for the goal), frames_per_s (frames the window drew),
// lines_per_s (lines that reached the log).
#include "BoxThread.h"
#include "WindowBenchMain.h"
#include "firmware/FirmwareFlasher.h"
#include "log/LogModel.h"
#include "serial/BoxSession.h"
#include "shell/AppWindow.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

namespace {

constexpr int measureMs = 10000;
constexpr int warmUpMs = 2000;
// A UART at 115200 baud carries 10 bits a byte.
constexpr int lineRateBytesPerS = 11520;

qint64 threadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The program's objects and its window on one page, connected to a simulated box.
struct Rig
{
    QTemporaryDir dev;
    std::unique_ptr<BoxThread> box;
    std::unique_ptr<BoxSession> session;
    std::unique_ptr<FirmwareFlasher> flasher;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
    qint64 frames = 0;

    // `prepare` runs on the connected session before the window opens. Without a page, no
    // window opens: the session alone.
    bool open(const char *page, BoxConsole::Options boxOptions,
              const std::function<void(BoxSession &)> &prepare = {})
    {
        boxOptions.linkPath = dev.filePath(QStringLiteral("ttyACM0"));
        box = std::make_unique<BoxThread>(boxOptions);
        if (!box->started())
            return false;
        BoxSession::Options options;
        options.devDir = dev.path();
        options.sysfsRoot = dev.path();
        session = std::make_unique<BoxSession>(options);
        session->connect();
        if (!session->conn().isConnected())
            return false;
        if (prepare)
            prepare(*session);
        flasher = std::make_unique<FirmwareFlasher>(*session);
        if (!page)
            return true;
        qputenv("KITEWELL_PAGE", page);
        engine = std::make_unique<QQmlApplicationEngine>();
        window = AppWindow::open(*engine, session.get(), flasher.get());
        if (!window)
            return false;
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window, [this] { ++frames; },
            Qt::QueuedConnection);
        return true;
    }

    qint64 nextId() const
    {
        return session->lines().isEmpty() ? 0 : session->lines().last().id + 1;
    }
};

// Runs the window for the measured time once per iteration and reports the main thread's share.
void measure(benchmark::State &state, Rig &rig)
{
    runEventsFor(warmUpMs);
    qint64 cpuNs = 0;
    qint64 wallNs = 0;
    qint64 frames = 0;
    qint64 lines = 0;
    for (auto _ : state) {
        const qint64 cpu0 = threadCpuNs();
        const qint64 frames0 = rig.frames;
        const qint64 lines0 = rig.nextId();
        QElapsedTimer wall;
        wall.start();
        runEventsFor(measureMs);
        const qint64 elapsed = wall.nsecsElapsed();
        cpuNs += threadCpuNs() - cpu0;
        wallNs += elapsed;
        frames += rig.frames - frames0;
        lines += rig.nextId() - lines0;
        state.SetIterationTime(double(elapsed) / 1e9);
    }
    const double seconds = double(wallNs) / 1e9;
    state.counters["main_cpu_pct"] = 100.0 * double(cpuNs) / double(wallNs);
    state.counters["frames_per_s"] = double(frames) / seconds;
    state.counters["lines_per_s"] = double(lines) / seconds;
}

// The box's usual console at the line rate, shown on `page` (or on no window at all).
void atLineRate(benchmark::State &state, const char *page)
{
    Rig rig;
    BoxConsole::Options box;
    box.bootBanner = false;
    box.paced = true;
    if (!rig.open(page, box)) {
        state.SkipWithError("the box, the session or the window did not start");
        return;
    }
    rig.box->flood(std::numeric_limits<qint64>::max());
    measure(state, rig);
}

void statusPageAtLineRate(benchmark::State &state)
{
    atLineRate(state, "status");
}
BENCHMARK(statusPageAtLineRate)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);

// The floor under it: the same console taken in by the session with no window open.
void sessionAloneAtLineRate(benchmark::State &state)
{
    atLineRate(state, nullptr);
}
BENCHMARK(sessionAloneAtLineRate)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);

// Bytes of a box at the wrong baud rate: anything but a line feed.
QByteArray noise(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(13);
    for (char &c : bytes) {
        c = char(random.bounded(0x20, 0x100));
        if (c == '\n')
            c = '.';
    }
    return bytes;
}

void logFollow(benchmark::State &state, const QString &query)
{
    Rig rig;
    BoxConsole::Options box;
    box.bootBanner = false;
    const QByteArray text = noise(1 << 20);
    // The log at its cap before the window opens: noise in the port's 4096-byte reads until
    // the log stops growing.
    const auto fill = [&text](BoxSession &session) {
        qsizetype before = -1;
        while (session.lines().size() != before) {
            before = session.lines().size();
            for (qsizetype at = 0; at + 4096 <= text.size(); at += 4096)
                session.receive(QByteArrayView(text).sliced(at, 4096));
        }
    };
    if (!rig.open("log", box, fill)) {
        state.SkipWithError("the box, the session or the window did not start");
        return;
    }
    if (!query.isEmpty()) {
        auto *page = rig.window->findChild<QObject *>(QStringLiteral("logPage"));
        auto *model = page ? page->property("model").value<LogModel *>() : nullptr;
        if (!model) {
            state.SkipWithError("no log page");
            return;
        }
        model->setQuery(query);
        state.counters["shown_pct"] =
            100.0 * double(model->shownCount()) / double(qMax(1, model->totalCount()));
    }
    // Ten times the line rate, written every 10 ms on the box's thread.
    constexpr int tickMs = 10;
    constexpr qsizetype piece = qsizetype(lineRateBytesPerS) * 10 * tickMs / 1000;
    rig.box->run([text](BoxConsole *console) {
        auto *timer = new QTimer(console);
        timer->setTimerType(Qt::PreciseTimer);
        auto at = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, console, [console, text, at] {
            console->writeRaw(text.sliced(*at, piece));
            *at = (*at + piece) % (text.size() - piece);
        });
        timer->start(tickMs);
    });
    measure(state, rig);
    state.counters["log_lines"] = double(rig.session->lines().size());
}
void logFollowLongLines(benchmark::State &state)
{
    logFollow(state, QString());
}
BENCHMARK(logFollowLongLines)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);

// Two letters that about half of the noise lines hold somewhere, in either case.
void logFollowLongLinesSearching(benchmark::State &state)
{
    logFollow(state, QStringLiteral("ab"));
}
BENCHMARK(logFollowLongLinesSearching)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return runWindowBenchmarks(argc, argv);
}
