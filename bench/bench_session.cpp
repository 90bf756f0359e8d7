// SPDX-License-Identifier: GPL-3.0-or-later
// The session's whole receive path under a console flood: the simulated box writes log lines into
// a pseudo-terminal as fast as it carries them; the port's reader thread hands chunks to the main
// thread, where the session assembles lines, feeds the parsed state and appends to the log (held
// at its 30000-entry cap). Reported: lines per second turned into log entries, and the process's
// peak resident memory, which must not grow with the number of lines.

#include "BenchMain.h"
#include "BoxThread.h"
#include "serial/BoxSession.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

struct Bench
{
    QTemporaryDir dev;
    QTemporaryDir sysfs;
    QTemporaryDir settings;
    std::unique_ptr<BoxThread> box;
    std::unique_ptr<BoxSession> session;

    bool setUp()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        BoxConsole::Options options;
        options.linkPath = dev.filePath(QStringLiteral("ttyACM0"));
        options.bootBanner = false;
        box = std::make_unique<BoxThread>(options);
        if (!box->started())
            return false;
        BoxSession::Options sessionOptions;
        sessionOptions.devDir = dev.path();
        sessionOptions.sysfsRoot = sysfs.path();
        sessionOptions.timings.refreshAfterConnect = std::chrono::hours(1);
        session = std::make_unique<BoxSession>(sessionOptions);
        session->connect();
        return session->conn().isConnected();
    }

    // Floods lines and runs the main loop until the session has logged all of them.
    bool run(qint64 lines)
    {
        const qint64 target = nextId() + lines;
        QEventLoop loop;
        QObject::connect(session.get(), &BoxSession::linesChanged, &loop, [&] {
            if (nextId() >= target)
                loop.quit();
        });
        QTimer::singleShot(120000, &loop, [&] { loop.exit(1); });
        box->flood(lines);
        return loop.exec() == 0;
    }

    qint64 nextId() const
    {
        return session->lines().isEmpty() ? 0 : session->lines().last().id + 1;
    }
};

void BM_SessionFlood(benchmark::State &state)
{
    Bench bench;
    if (!bench.setUp()) {
        state.SkipWithError("simulated box or session did not start");
        return;
    }
    const qint64 lines = state.range(0);
    bench.run(40000); // warm up and fill the log to its cap
    qint64 total = 0;
    for (auto _ : state) {
        if (!bench.run(lines)) {
            state.SkipWithError("flood did not arrive in time");
            return;
        }
        total += lines;
    }
    state.counters["lines_per_s"] = benchmark::Counter(double(total), benchmark::Counter::kIsRate);
    state.counters["log_entries"] = double(bench.session->lines().size());
    state.counters["peak_rss_MB"] = peakRssMb();
}
BENCHMARK(BM_SessionFlood)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main thread's share alone: the same lines handed to receive() in 4096-byte chunks.
void BM_SessionReceive(benchmark::State &state)
{
    QTemporaryDir sysfs;
    QTemporaryDir dev;
    BoxSession::Options options;
    options.devDir = dev.path();
    options.sysfsRoot = sysfs.path();
    BoxSession session(options);
    BoxProfile profile;
    QByteArray text;
    for (quint64 i = 0; i < 20000; ++i)
        text += ConsoleScript::chatterLine(i, profile, qint64(i) * 7).toUtf8() + '\n';
    qint64 lines = 0;
    for (auto _ : state) {
        for (qsizetype at = 0; at < text.size(); at += 4096)
            session.receive(
                QByteArrayView(text).sliced(at, qMin<qsizetype>(4096, text.size() - at)));
        lines += 20000;
    }
    state.counters["lines_per_s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = peakRssMb();
}
BENCHMARK(BM_SessionReceive)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
