// SPDX-License-Identifier: GPL-3.0-or-later
// Unattended updates on a bench without a display: 16 kitewell processes at once, each started as
// a script on a machine without X11 or Wayland starts it (--port, --server, --flash with the code
// on standard input), each flashing its own simulated box (kitewell-boxsim, paced like a UART at
// 115200 baud, with its own offer service). No window is made. Goal: every transfer at most 1.1
// times its line time (the image's bytes at ten bits a byte).
//
// A transfer is timed here from the phase line of its first block ("phase sending(done: 0, ...")
// to the line of its last (the phases count 1024-byte blocks), as they arrive on the program's
// standard output. Each run prints every process's ratio; the counters are the worst and the median
// ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int processes = 16;
constexpr int imageSize = 64 * 1024;

struct Bench
{
    std::unique_ptr<QProcess> box;
    std::unique_ptr<QProcess> program;
    QByteArray out;
    qint64 firstBlock = -1;
    qint64 lastBlock = -1;

    ~Bench()
    {
        for (QProcess *process : {program.get(), box.get()}) {
            if (process && process->state() != QProcess::NotRunning) {
                process->terminate();
                process->waitForFinished(5000);
            }
        }
    }
};

// The simulated box's offer service address, once it has announced it.
QString offerUrl(QProcess &box)
{
    QByteArray out;
    while (!out.contains("offer: ") || !out.endsWith('\n')) {
        if (!box.waitForReadyRead(10000))
            return {};
        out += box.readAllStandardOutput();
    }
    const qsizetype at = out.indexOf("offer: ") + 7;
    return QString::fromUtf8(out.mid(at, out.indexOf('\n', at) - at));
}

void BM_HeadlessFlashes(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        std::vector<Bench> benches(processes);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                 "KITEWELL_AUTOFLASH", "KITEWELL_EXTRA_PORT"})
            env.remove(QString::fromLatin1(name));
        env.insert("XDG_CONFIG_HOME", dir.path() + "/config");
        env.insert("KITEWELL_AUTOFLASH_PAUSE_MS", "20");
        for (int i = 0; i < processes; ++i) {
            Bench &b = benches[size_t(i)];
            const QString tty = dir.filePath(QStringLiteral("tty%1").arg(i));
            b.box = std::make_unique<QProcess>();
            b.box->start(QStringLiteral(KITEWELL_BOXSIM),
                         {"--link", tty, "--paced", "--offer-port", "0", "--image-size",
                          QString::number(imageSize), "--next-version", "2.5.0", "--uid",
                          QStringLiteral("LN-BENCH%1").arg(i, 2, 10, QChar(u'0'))});
            const QString offer = offerUrl(*b.box);
            if (offer.isEmpty()) {
                state.SkipWithError("the simulated box did not start");
                return;
            }
            b.program = std::make_unique<QProcess>();
            b.program->setProcessEnvironment(env);
            b.program->start(QStringLiteral(KITEWELL_PROGRAM),
                             {"--port", tty, "--server", offer, "--flash"});
            b.program->write("k7m2-q9xa\n");
            b.program->closeWriteChannel();
        }
        QElapsedTimer clock;
        clock.start();
        const auto running = [&] {
            return std::any_of(benches.begin(), benches.end(), [](const Bench &b) {
                return b.program->state() != QProcess::NotRunning;
            });
        };
        while (running() && clock.elapsed() < 600000) {
            for (Bench &b : benches) {
                b.program->waitForReadyRead(5);
                b.out += b.program->readAllStandardOutput();
                const qint64 now = clock.elapsed();
                if (b.firstBlock < 0 && b.out.contains("phase sending(done: 0,"))
                    b.firstBlock = now;
                const QByteArray blocks = QByteArray::number(imageSize / 1024);
                const QByteArray last = "done: " + blocks + ", total: " + blocks + ")";
                if (b.lastBlock < 0 && b.out.contains(last))
                    b.lastBlock = now;
            }
        }
        const double lineMs = imageSize * 10.0 / 115200.0 * 1000.0;
        std::vector<double> ratios;
        for (int i = 0; i < processes; ++i) {
            Bench &b = benches[size_t(i)];
            b.program->waitForFinished(10000);
            b.out += b.program->readAllStandardOutput();
            const bool ok = b.out.contains("RESULT ok") && b.program->exitCode() == 0 &&
                            b.firstBlock >= 0 && b.lastBlock >= 0;
            if (!ok) {
                state.SkipWithError(qPrintable(QStringLiteral("process %1 did not finish: %2")
                                                   .arg(i)
                                                   .arg(QString::fromUtf8(b.out.right(300)))));
                return;
            }
            ratios.push_back(double(b.lastBlock - b.firstBlock) / lineMs);
            std::printf("process %2d: %.0f ms for %.0f ms of line time, ratio %.3f\n", i,
                        double(b.lastBlock - b.firstBlock), lineMs, ratios.back());
        }
        std::sort(ratios.begin(), ratios.end());
        state.counters["worst_ratio"] = ratios.back();
        state.counters["median_ratio"] = ratios[ratios.size() / 2];
        state.counters["within_1_1"] = ratios.back() <= 1.1 ? 1 : 0;
    }
}
BENCHMARK(BM_HeadlessFlashes)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
