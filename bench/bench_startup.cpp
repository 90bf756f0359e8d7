// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: from launching the program to its window's first frame, for the real kitewell
// program and for the barest Qt Quick program with an ApplicationWindow in the Fusion style
// (bare_window.cpp), both on a private X server (Xvfb). Goals: Kitewell's first frame no later
// than the bare window's, and its complete window at most 1.15 times the bare window's.
//
// With KITEWELL_FIRST_FRAME=1 both programs write "first frame" on standard output at their first
// frame and "window complete" at the first frame that shows their content, then quit. Kitewell's
// first frame shows the window's empty layout, the next its sidebar and connection bar, and the
// one after that its Status page too; the bare window's first frame is complete. The times are
// taken here, from just before the launch to the arrival of each line. The two are launched in
// pairs, in alternating order, so a machine that slows down or speeds up meanwhile weighs on both
// alike; a warm-up pair is not counted.
//
// Counters: kitewell_ms and bare_ms (medians to the first frame), ratio (the median of the pairs'
// ratios) and ratio_min, kitewell_min_ms and bare_min_ms (the runs least disturbed by the
// machine); complete_ms and complete_ratio, the same for Kitewell's complete window against the
// bare window.
#include "PrivateDisplay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

namespace {

struct Launch
{
    double firstFrameMs = 0;
    double completeMs = 0;
};

// Milliseconds from the launch to the first frame and to the complete window; empty when the
// program never reported them.
std::optional<Launch> launchToFirstFrame(const QString &program, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    QByteArray out;
    std::optional<double> firstMs;
    std::optional<double> completeMs;
    while (!completeMs) {
        if (!process.waitForReadyRead(20000))
            break;
        out += process.readAllStandardOutput();
        const double now = double(clock.nsecsElapsed()) / 1e6;
        if (!firstMs && out.contains("first frame\n"))
            firstMs = now;
        if (out.contains("window complete\n"))
            completeMs = now;
    }
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    if (!firstMs || !completeMs)
        return std::nullopt;
    return Launch{*firstMs, *completeMs};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void startupAgainstBareWindow(benchmark::State &state)
{
    PrivateDisplay display;
    if (display.name().isEmpty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    // Preferences of the benchmark's own, never the user's.
    QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KITEWELL_FIRST_FRAME"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    env.remove(QStringLiteral("KITEWELL_AUTOFLASH"));
    env.remove(QStringLiteral("KITEWELL_CONNECT"));
    env.remove(QStringLiteral("KITEWELL_REPLAY"));
    const QString kitewell = QStringLiteral(KITEWELL_PROGRAM);
    const QString bare = QStringLiteral(BARE_WINDOW_PROGRAM);

    // The warm-up pair fills the file system's and the QML engine's caches.
    if (!launchToFirstFrame(kitewell, env) || !launchToFirstFrame(bare, env)) {
        state.SkipWithError("a program did not report its first frame");
        return;
    }
    std::vector<double> kitewellMs;
    std::vector<double> bareMs;
    std::vector<double> ratios;
    std::vector<double> completeMs;
    std::vector<double> completeRatios;
    bool kitewellFirst = true;
    for (auto _ : state) {
        std::optional<Launch> k;
        std::optional<Launch> b;
        if (kitewellFirst) {
            k = launchToFirstFrame(kitewell, env);
            b = launchToFirstFrame(bare, env);
        } else {
            b = launchToFirstFrame(bare, env);
            k = launchToFirstFrame(kitewell, env);
        }
        kitewellFirst = !kitewellFirst;
        if (!k || !b) {
            state.SkipWithError("a program did not report its first frame");
            return;
        }
        kitewellMs.push_back(k->firstFrameMs);
        bareMs.push_back(b->firstFrameMs);
        ratios.push_back(k->firstFrameMs / b->firstFrameMs);
        completeMs.push_back(k->completeMs);
        completeRatios.push_back(k->completeMs / b->completeMs);
        state.SetIterationTime(k->firstFrameMs / 1e3);
    }
    state.counters["kitewell_ms"] = median(kitewellMs);
    state.counters["bare_ms"] = median(bareMs);
    state.counters["ratio"] = median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["kitewell_min_ms"] = *std::min_element(kitewellMs.begin(), kitewellMs.end());
    state.counters["bare_min_ms"] = *std::min_element(bareMs.begin(), bareMs.end());
    state.counters["complete_ms"] = median(completeMs);
    state.counters["complete_ratio"] = median(completeRatios);
}
BENCHMARK(startupAgainstBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
