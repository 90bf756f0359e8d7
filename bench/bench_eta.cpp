// SPDX-License-Identifier: GPL-3.0-or-later
// The firmware page's time left during a transfer, against the time the transfer really took:
// the flasher sends an image to the simulated box paced like the box's UART (115200 baud, ten
// bits a byte), the page's view model watches it as the window would, and every quarter second
// (and at every progress report) the time left it shows is noted. When the last block is
// acknowledged, each note is compared with the time that was really left then.
//
// BM_TimeLeft/<bytes>  "err_at_5pct": the error of the first time left shown once 5 % of the
//                      blocks are sent; "err_max": the largest error from there on while at least
//                      10 s were left; in per cent of the time really left; the page's goal is
//                      10 %. "err_max_s": the largest error in seconds over the whole transfer,
//                      the last seconds included (where whole seconds cannot be within 10 %).
//                      512 KiB by default (about 46 s); KITEWELL_BENCH_FULL=1 adds 1 MiB
//                      (about 92 s).
//
// Measured on the 8-core VM shared with other builds (load average 16-22):
//
//                      err_at_5pct   err_max   err_max_s
//   512 KiB            0.5-0.6 %     4.2-5.0 %  0.8-1.0 s
//   1 MiB              1.1 %         4.4 %      1.1 s
//
// The time left is the remaining blocks at the average pace since the first progress report
// seen, counted down between reports and shown in whole seconds. A stop-and-wait transfer on a
// UART keeps a steady pace (each block is 1024 bytes out and "OK" back), so what is left of the
// error is the rounding to whole seconds and the scheduling of a loaded machine: the first
// estimate (16 blocks in) is already within about 1 %.

#include "../tests/firmware/FlasherRig.h"
#include "BenchMain.h"
#include "firmware/FirmwareModel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <cmath>

namespace {

struct Note
{
    qint64 at;    // ms
    qint64 shown; // ms
    qint64 done;  // blocks acknowledged when noted
};

void BM_TimeLeft(benchmark::State &state)
{
    const qint64 size = state.range(0);
    FlasherRig rig;
    BoxConsole::Options box;
    box.paced = true;
    box.nextVersion = QStringLiteral("2.5.0");
    box.faults.rebootDelayMs = 0;
    OfferService::Options offer;
    offer.chip.clear();
    offer.imageSize = size;
    if (!rig.start(box, offer))
        return state.SkipWithError("simulated box did not start");

    QElapsedTimer clock;
    clock.start();
    FirmwareModel model;
    model.setClock([&clock] { return clock.elapsed(); });
    model.setSession(rig.session.get());
    model.setFlasher(rig.flasher.get());

    for (auto _ : state) {
        QList<Note> notes;
        qint64 end = -1;
        qint64 total = 0;
        const auto note = [&] {
            const Phase phase = rig.flasher->phase();
            if (phase.kind != Phase::Kind::sending)
                return;
            total = phase.total;
            if (phase.done == phase.total && end < 0)
                end = clock.elapsed();
            if (const std::optional<qint64> shown = model.shownMsLeft())
                notes.append({clock.elapsed(), *shown, phase.done});
        };
        // After the model: it has taken the report in when this looks.
        QObject::connect(rig.flasher.get(), &FirmwareFlasher::phaseChanged, &model, note);
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, &model, note);
        sampler.start(250);

        rig.flasher->setCode(QStringLiteral("K7M2Q9XA"));
        QCoro::waitFor(rig.flasher->check());
        if (rig.flasher->phase().kind != Phase::Kind::offered)
            return state.SkipWithError(qPrintable(rig.flasher->phase().description()));
        QCoro::waitFor(rig.flasher->flash(*rig.flasher->phase().offer));
        sampler.stop();
        QObject::disconnect(rig.flasher.get(), nullptr, &model, nullptr);
        if (rig.flasher->phase().kind != Phase::Kind::finished || end < 0)
            return state.SkipWithError(qPrintable(rig.flasher->phase().description()));

        const qint64 fromDone = (total * 5 + 99) / 100;
        double atFive = -1;
        double worst = 0;
        qint64 worstMs = 0;
        for (const Note &n : notes) {
            const qint64 real = end - n.at;
            if (n.done < fromDone || real <= 0)
                continue;
            const double error = 100.0 * std::abs(double(n.shown - real)) / double(real);
            if (atFive < 0)
                atFive = error;
            if (real >= 10000)
                worst = std::max(worst, error);
            worstMs = std::max(worstMs, std::abs(n.shown - real));
        }
        state.SetIterationTime(end / 1000.0);
        state.counters["err_at_5pct"] = atFive;
        state.counters["err_max"] = worst;
        state.counters["err_max_s"] = worstMs / 1000.0;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qputenv("QT_LOGGING_RULES", "kitewell.*.debug=false");

    auto *timeLeft = benchmark::RegisterBenchmark("BM_TimeLeft", BM_TimeLeft)
                         ->UseManualTime()
                         ->Iterations(1)
                         ->Unit(benchmark::kSecond)
                         ->Arg(512 * 1024);
    if (qEnvironmentVariable("KITEWELL_BENCH_FULL") == QLatin1String("1"))
        timeLeft->Arg(1024 * 1024);

    return runBenchmarks(argc, argv);
}
