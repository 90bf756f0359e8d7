// SPDX-License-Identifier: GPL-3.0-or-later
// The window: the time from creating the session to the first frame of the window (goal: under
// 400 ms), the time from choosing a page of command cards in the sidebar to its first frame
// (goal: under 50 ms; charger has 11 cards, cleanup 8, the status page ends with 12), and the log
// page's recompute of its shown lines over a full log of 30000 entries when
// the filter or the search changes (goal: under 5 ms).

#include "BenchMain.h"
#include "firmware/FirmwareFlasher.h"
#include "log/LogModel.h"
#include "serial/BoxSession.h"
#include "shell/AppWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

namespace {

// A session over an empty device folder, so the benchmark never touches real ports.
BoxSession::Options quietSession(const QTemporaryDir &dev)
{
    BoxSession::Options options;
    options.devDir = dev.path();
    options.sysfsRoot = dev.path();
    return options;
}

void startupToFirstFrame(benchmark::State &state)
{
    QTemporaryDir dev;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        BoxSession session(quietSession(dev));
        FirmwareFlasher flasher(session);
        QQmlApplicationEngine engine;
        QQuickWindow *window = AppWindow::open(engine, &session, &flasher);
        if (!window) {
            state.SkipWithError("Main.qml did not load");
            return;
        }
        QEventLoop loop;
        QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        window->close();
    }
}
// The first run includes compiling the QML types; later runs show a warm start.
BENCHMARK(startupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// From the sidebar's choice to the page's first frame. Each run starts from the log page, so the
// chosen page is made afresh, as when a technician switches to it.
void pageFirstFrame(benchmark::State &state)
{
    QTemporaryDir dev;
    BoxSession session(quietSession(dev));
    FirmwareFlasher flasher(session);
    QQmlApplicationEngine engine;
    qputenv("KITEWELL_PAGE", "log");
    QQuickWindow *window = AppWindow::open(engine, &session, &flasher);
    qunsetenv("KITEWELL_PAGE");
    if (!window) {
        state.SkipWithError("Main.qml did not load");
        return;
    }
    QObject *sidebar = window->findChild<QObject *>(QStringLiteral("sidebar"));
    const auto showPage = [&](int index) {
        QEventLoop loop;
        QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        sidebar->setProperty("currentIndex", index);
        loop.exec();
        // The page left behind goes away now, not inside the next measurement.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    showPage(1);
    const int page = int(state.range(0));
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        showPage(page);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        showPage(1);
    }
}
// Sidebar rows: 0 status, 5 charger, 8 cleanup.
BENCHMARK(pageFirstFrame)
    ->ArgName("page")
    ->Arg(5)
    ->Arg(8)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// A full log: the mix of a busy box, with sent lines and notices.
std::unique_ptr<BoxSession> fullLog(const QTemporaryDir &dev)
{
    auto session = std::make_unique<BoxSession>(quietSession(dev));
    QByteArray chunk;
    for (int i = 0; chunk.count('\n') < BoxSession::maxLines; ++i) {
        switch (i % 10) {
        case 0:
            chunk += "E (" + QByteArray::number(i) + ") sampler: read failed code=5\n";
            break;
        case 1:
            chunk += "W (" + QByteArray::number(i) +
                     ") wifi_mgr: STA відвалився: причина 201 (NO_AP_FOUND)\n";
            break;
        case 2:
            chunk += ">> status: {\"heap\":" + QByteArray::number(180000 + i) + "}\n";
            break;
        default:
            chunk += "I (" + QByteArray::number(i) +
                     ") inverter: P=" + QByteArray::number(i % 5000) +
                     "W U=230.1V мережа=Lab rssi=-61 heap=" + QByteArray::number(i) + '\n';
        }
    }
    session->receive(chunk);
    return session;
}

void logFilterRecompute(benchmark::State &state)
{
    QTemporaryDir dev;
    auto session = fullLog(dev);
    LogModel model;
    model.setSession(session.get());
    int i = 0;
    for (auto _ : state) {
        model.setFilterIndex(1 + (i++ % 3)); // errors, events, wifi in turn
        benchmark::DoNotOptimize(model.shownCount());
    }
    state.counters["lines"] = double(model.totalCount());
}
BENCHMARK(logFilterRecompute)->Unit(benchmark::kMillisecond);

void logSearchRecompute(benchmark::State &state)
{
    QTemporaryDir dev;
    auto session = fullLog(dev);
    LogModel model;
    model.setSession(session.get());
    const QStringList queries{"wifi", "heap=2", "МЕРЕЖА", "code=5"};
    int i = 0;
    for (auto _ : state) {
        model.setQuery(queries[i++ % queries.size()]);
        benchmark::DoNotOptimize(model.shownCount());
    }
    state.counters["lines"] = double(model.totalCount());
}
BENCHMARK(logSearchRecompute)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
