// SPDX-License-Identifier: GPL-3.0-or-later
// Kitewell beside a peer: the same console shown by Kitewell and by CuteCom (a plain serial
// terminal, Qt Widgets), both launched as programs on a private X server (Xvfb), each connected to
// a simulated box of its own over a pseudo-terminal. Both boxes print the same console at the
// full line rate of 115200 baud, carried in small pieces as a UART bridge delivers them. The two
// programs run side by side in one measured span, so a machine busy with other work weighs on
// both alike; the figures are ratios of their whole-process CPU time (all threads, 100 % is one
// core), read from /proc.
//
// logPage/status, software or default renderer: Kitewell's page against CuteCom showing the
// same stream. Goals: the Log page at most 1.0× CuteCom with the software renderer, at most
// 15 frames a second with the default one (counted from the scene graph's render-loop log);
// the Status page at most 0.8× (software) and 2× (default). Kitewell's main thread below 5 %.
// quietBox: connected to a box that says nothing: at most 0.2 % of a core and 5 wake-ups a
// second (context switches of all threads), memory (resident set) at most CuteCom's.
//
// Counters: ratio (Kitewell's CPU over CuteCom's), kitewell_pct, cutecom_pct, main_pct (Kitewell's
// main thread), frames_per_s, wakeups_per_s, rss_mb and rss_ratio.
//
// Needs cutecom and xdotool (which presses CuteCom's Open button); skips with a message without.
// BENCH_KITEWELL names another kitewell program to run instead of this build's.
#include "BoxThread.h"
#include "PrivateDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>
#include <unistd.h>

namespace {

constexpr int warmUpMs = 3000;
constexpr int measureMs = 10000;

// CPU time (ticks) of a process or one of its threads, from its stat file.
qint64 cpuTicks(const QString &statPath)
{
    QFile file(statPath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = file.readAll();
    // The fields after the command name, which may itself hold spaces: utime and stime are
    // the 12th and 13th.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields.at(11).toLongLong() + fields.at(12).toLongLong() : 0;
}

// Context switches of all the process's threads: each is a wake-up of a thread.
qint64 wakeUps(qint64 pid)
{
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.contains("ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return total;
}

double residentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// True once the process holds the device behind `link` open.
bool holds(qint64 pid, const QString &link)
{
    const QString device = QFileInfo(link).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(fds.filePath(fd)).canonicalFilePath() == device)
            return true;
    }
    return false;
}

// Polls `done` for up to `ms`, reading the programs' output meanwhile; a benchmark may wait by
// the clock.
template <typename Done> bool waitFor(Done done, int ms = 15000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

// A simulated box on a link of its own.
struct Box
{
    QTemporaryDir dir;
    std::unique_ptr<BoxThread> thread;
    QString link;

    bool start(bool talking)
    {
        link = dir.filePath(QStringLiteral("ttyACM0"));
        BoxConsole::Options options;
        options.linkPath = link;
        options.bootBanner = false;
        options.paced = true;
        thread = std::make_unique<BoxThread>(options);
        if (!thread->started())
            return false;
        if (talking)
            thread->flood(std::numeric_limits<qint64>::max());
        return true;
    }
};

struct Peers
{
    Box kitewellBox;
    Box cutecomBox;
    QTemporaryDir kitewellConfig;
    QTemporaryDir cutecomConfig;
    QProcess kitewell;
    QProcess cutecom;
    qint64 frames = 0;

    ~Peers()
    {
        for (QProcess *process : {&kitewell, &cutecom}) {
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    QString start(const char *page, bool software, bool talking)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("cutecom")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            return QStringLiteral("cutecom or xdotool is not installed");
        if (!kitewellBox.start(talking) || !cutecomBox.start(talking))
            return QStringLiteral("the simulated boxes did not start");

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), kitewellConfig.path());
        env.insert(QStringLiteral("KITEWELL_EXTRA_PORT"), kitewellBox.link);
        env.insert(QStringLiteral("KITEWELL_CONNECT"), QStringLiteral("1"));
        env.insert(QStringLiteral("KITEWELL_PAGE"), QString::fromLatin1(page));
        env.insert(QStringLiteral("QT_LOGGING_RULES"),
                   QStringLiteral("qt.scenegraph.time.renderloop=true"));
        if (software)
            env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        for (const char *name : {"KITEWELL_AUTOFLASH", "KITEWELL_REPLAY", "KITEWELL_FIRST_FRAME"})
            env.remove(QString::fromLatin1(name));
        kitewell.setProcessEnvironment(env);
        kitewell.setStandardOutputFile(QProcess::nullDevice());
        // The render loop's log: one line per frame drawn.
        QObject::connect(&kitewell, &QProcess::readyReadStandardError, &kitewell, [this] {
            frames += kitewell.readAllStandardError().toLower().count("frame rendered");
        });
        // Another build's program (an earlier one, to compare) may be named in the environment.
        kitewell.start(qEnvironmentVariable("BENCH_KITEWELL", QStringLiteral(KITEWELL_PROGRAM)),
                       {});

        QDir(cutecomConfig.path()).mkpath(QStringLiteral("CuteCom"));
        QFile conf(cutecomConfig.filePath(QStringLiteral("CuteCom/CuteCom5.conf")));
        if (!conf.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write CuteCom's settings");
        conf.write("[sessions]\n1\\BaudRate=115200\n1\\DataBits=8\n1\\FlowControl=0\n"
                   "1\\Parity=0\n1\\StopBits=1\n1\\OpenMode=3\n1\\name=Default\n"
                   "1\\Device=" +
                   QFileInfo(cutecomBox.link).canonicalFilePath().toUtf8() + "\nsize=1\n");
        conf.close();
        QProcessEnvironment peerEnv = QProcessEnvironment::systemEnvironment();
        peerEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), cutecomConfig.path());
        peerEnv.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(MODEM_LINES_SHIM));
        peerEnv.remove(QStringLiteral("QT_QPA_PLATFORM"));
        cutecom.setProcessEnvironment(peerEnv);
        cutecom.setStandardOutputFile(QProcess::nullDevice());
        cutecom.setStandardErrorFile(QProcess::nullDevice());
        cutecom.start(QStringLiteral("cutecom"), {});

        if (!kitewell.waitForStarted() || !cutecom.waitForStarted())
            return QStringLiteral("a program did not start");
        // CuteCom opens its port when its Open button (Alt+O) is pressed.
        QProcess press;
        press.start(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--sync"),
                     QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                     QString::number(cutecom.processId()), QStringLiteral("--name"),
                     QStringLiteral("CuteCom"), QStringLiteral("windowfocus"),
                     QStringLiteral("--sync"), QStringLiteral("key"), QStringLiteral("alt+o")});
        press.waitForFinished(15000);
        if (!waitFor([&] { return holds(cutecom.processId(), cutecomBox.link); }))
            return QStringLiteral("CuteCom did not open its port");
        if (!waitFor([&] { return holds(kitewell.processId(), kitewellBox.link); }))
            return QStringLiteral("Kitewell did not connect");
        return {};
    }
};

void runEventsFor(int ms)
{
    waitFor([] { return false; }, ms);
}

void measure(benchmark::State &state, Peers &peers)
{
    const qint64 k = peers.kitewell.processId();
    const qint64 c = peers.cutecom.processId();
    const QString kStat = QStringLiteral("/proc/%1/stat").arg(k);
    const QString mainStat = QStringLiteral("/proc/%1/task/%1/stat").arg(k);
    const QString cStat = QStringLiteral("/proc/%1/stat").arg(c);
    const double ticks = double(sysconf(_SC_CLK_TCK));
    runEventsFor(warmUpMs);
    double kitewellS = 0, mainS = 0, cutecomS = 0, wallS = 0;
    qint64 frames = 0, wakes = 0;
    for (auto _ : state) {
        const qint64 k0 = cpuTicks(kStat), m0 = cpuTicks(mainStat), c0 = cpuTicks(cStat);
        const qint64 f0 = peers.frames, w0 = wakeUps(k);
        QElapsedTimer wall;
        wall.start();
        runEventsFor(measureMs);
        const double elapsed = double(wall.nsecsElapsed()) / 1e9;
        kitewellS += double(cpuTicks(kStat) - k0) / ticks;
        mainS += double(cpuTicks(mainStat) - m0) / ticks;
        cutecomS += double(cpuTicks(cStat) - c0) / ticks;
        frames += peers.frames - f0;
        wakes += wakeUps(k) - w0;
        wallS += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["kitewell_pct"] = 100.0 * kitewellS / wallS;
    state.counters["cutecom_pct"] = 100.0 * cutecomS / wallS;
    state.counters["ratio"] = cutecomS > 0 ? kitewellS / cutecomS : 0;
    state.counters["main_pct"] = 100.0 * mainS / wallS;
    state.counters["frames_per_s"] = double(frames) / wallS;
    state.counters["wakeups_per_s"] = double(wakes) / wallS;
    const double rss = residentMb(k);
    state.counters["rss_mb"] = rss;
    state.counters["rss_ratio"] = rss / qMax(1.0, residentMb(c));
}

void peers(benchmark::State &state, const char *page, bool software, bool talking)
{
    Peers peers;
    if (const QString failed = peers.start(page, software, talking); !failed.isEmpty()) {
        state.SkipWithError(failed.toStdString().c_str());
        return;
    }
    measure(state, peers);
}

void logPageSoftware(benchmark::State &state)
{
    peers(state, "log", true, true);
}
void logPageDefault(benchmark::State &state)
{
    peers(state, "log", false, true);
}
void statusPageSoftware(benchmark::State &state)
{
    peers(state, "status", true, true);
}
void statusPageDefault(benchmark::State &state)
{
    peers(state, "status", false, true);
}
void quietBox(benchmark::State &state)
{
    peers(state, "status", true, false);
}
BENCHMARK(logPageSoftware)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(logPageDefault)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(statusPageSoftware)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(statusPageDefault)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(quietBox)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    PrivateDisplay display;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (display.name().isEmpty()) {
        fprintf(stderr, "bench_peers: Xvfb did not start\n");
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
