// SPDX-License-Identifier: GPL-3.0-or-later
// The status page's signal timeline while the box floods its console: the process's CPU time per
// second of input, with the timeline alone in a window as wide as the page at the smallest window
// size, offscreen, kept at about 60 frames a second by a small animation, the timeline showing a
// full day (86400 readings, the most it holds). Paired in the same run with the same window whose
// timeline is hidden and detached from the session: the difference is what the timeline costs.
// Goal: under 2 % of a core.
//
// Offscreen, Qt Quick draws with its software renderer, so every pixel of the timeline is
// rasterised on the main thread: a worst case that a graphics card takes off the processor. A
// redraw (a day laid out, its paths handed to Qt Quick Shapes, the plot painted) costs about
// 2.5 ms here; a one-pixel line matters, since QPainter strokes wider lines of thousands of points
// a hundred times slower.
//
// The flood is the simulated box's own chatter (readings, drops, errors), handed to the session in
// 10 ms portions as the port's reader would, at two rates: 115200 baud, what a UART bridge
// carries, and 1 MB/s, the box's native USB at full tilt. The timeline is drawn as the program
// draws it (a redraw at most once a second, with the clock's tick), and at 60 redraws a
// second (a redraw delay of one frame), which is what redrawing every frame of a flood would cost.
// The session's parsing and the animation are in both figures; the reader thread is in neither.

#include "BenchMain.h"
#include "ConsoleScript.h"
#include "serial/BoxSession.h"
#include "status/SignalTimelineModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

namespace {

enum Mode
{
    hidden = 0,
    asDrawn = 1,
    everyFrame = 2
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QByteArray chatter(qsizetype bytes)
{
    const BoxProfile box;
    QByteArray text;
    for (quint64 n = 0; text.size() < bytes; ++n)
        text += ConsoleScript::chatterLine(n, box, qint64(n) * 7).toUtf8() + '\n';
    return text;
}

struct Rig
{
    QTemporaryDir dev;
    QDateTime past; // the session's clock while the day is filled in; afterwards the real one
    std::unique_ptr<BoxSession> session;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;
    QQuickItem *timeline = nullptr;
    SignalTimelineModel *model = nullptr;

    bool setUp(Mode mode)
    {
        BoxSession::Options options;
        options.devDir = dev.path();
        options.sysfsRoot = dev.path();
        options.clock = [this] { return past.isValid() ? past : QDateTime::currentDateTime(); };
        session = std::make_unique<BoxSession>(options);
        // A day of the box's signal, a reading a second, a drop and a boot now and then.
        past = QDateTime::currentDateTime().addDays(-1);
        for (int s = 0; s < 86400; ++s) {
            past = past.addSecs(1);
            QByteArray line = "rssi=-" + QByteArray::number(55 + (s / 60) % 30) + '\n';
            if (s % 1800 == 0)
                line += "W (1) wifi_mgr: STA відвалився: причина 200 (BEACON_TIMEOUT), RSSI "
                        "був -84\n";
            if (s % 7200 == 0)
                line += "ets Jun  8 2016 00:22:57\n";
            session->receive(line);
        }
        past = QDateTime();

        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->setInitialProperties(
            {{QStringLiteral("session"), QVariant::fromValue(session.get())}});
        engine->loadData(R"(
            import QtQuick
            import Kitewell
            Window {
                id: root
                required property BoxSession session
                width: 740
                height: 270
                visible: true
                SignalTimeline {
                    objectName: "timeline"
                    x: 16
                    y: 16
                    width: 708
                    session: root.session
                }
                // Something on screen changes every frame, as when the page scrolls.
                Rectangle {
                    y: 250
                    width: 10
                    height: 10
                    color: "gray"
                    NumberAnimation on x { from: 0; to: 700; duration: 2000; loops: Animation.Infinite }
                }
            })");
        const auto roots = engine->rootObjects();
        window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
        if (!window)
            return false;
        timeline = window->findChild<QQuickItem *>(QStringLiteral("timeline"));
        model = timeline ? timeline->property("model").value<SignalTimelineModel *>() : nullptr;
        if (!model)
            return false;
        if (mode == hidden) {
            timeline->setVisible(false);
            model->setSession(nullptr);
        } else if (mode == everyFrame) {
            model->setTimings(std::chrono::milliseconds(16), std::chrono::seconds(1));
        }
        // Settle: the first frames and the first layout of the day.
        QEventLoop loop;
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec();
        return mode == hidden || model->frame().line.size() > 0;
    }
};

void BM_TimelineFlood(benchmark::State &state)
{
    const qint64 bytesPerSecond = state.range(0);
    const auto mode = Mode(state.range(1));
    Rig rig;
    if (!rig.setUp(mode)) {
        state.SkipWithError("the window or its timeline did not come up");
        return;
    }
    const QByteArray console = chatter(4 * 1024 * 1024);
    constexpr int portionMs = 10;
    const qsizetype portion = qMax<qsizetype>(1, bytesPerSecond * portionMs / 1000);
    constexpr int seconds = 8;

    int frames = 0;
    int redraws = 0;
    QObject::connect(rig.window, &QQuickWindow::frameSwapped, [&] { ++frames; });
    QObject::connect(rig.model, &SignalTimelineModel::frameChanged, [&] { ++redraws; });
    double cpu = 0;
    qint64 fed = 0;
    for (auto _ : state) {
        frames = 0;
        redraws = 0;
        qsizetype at = 0;
        QTimer feeder;
        feeder.setTimerType(Qt::PreciseTimer);
        QObject::connect(&feeder, &QTimer::timeout, [&] {
            if (at + portion > console.size())
                at = 0;
            rig.session->receive(QByteArrayView(console).sliced(at, portion));
            at += portion;
            fed += portion;
        });
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        const double before = cpuSeconds();
        feeder.start(portionMs);
        loop.exec();
        cpu = cpuSeconds() - before;
        feeder.stop();
    }
    state.counters["cpu_pct"] = 100.0 * cpu / seconds;
    state.counters["input_KBps"] = double(fed) / seconds / 1000.0;
    state.counters["frames_per_s"] = double(frames) / seconds;
    state.counters["timeline_redraws_per_s"] = double(redraws) / seconds;
}
// Input rate in bytes per second; 0 hidden, 1 as the program draws it, 2 redrawn every frame.
BENCHMARK(BM_TimelineFlood)
    ->ArgsProduct({{11520, 1000000}, {hidden, asDrawn, everyFrame}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform paces frames at 5 ms unless told: pace them like a 60 Hz screen.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "10");
    qunsetenv("KITEWELL_PAGE");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
