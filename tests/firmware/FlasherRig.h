// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A flasher wired to a session on a simulated box's pseudo-terminal and to the simulated offer
// service on loopback, with shortened waits; shared by the firmware tests and the benchmark.

#include "OfferService.h"
#include "SessionFixture.h"
#include "firmware/FirmwareFlasher.h"

#include <QDBusConnection>
#include <QList>

#include <memory>

using namespace std::chrono_literals;
using Phase = FirmwareFlasher::Phase;

// Waits that let the box answer at ease but end a silent step soon. A ping after the reboot that
// the restarting box misses is repeated soon: a late answer still counts for the next one.
inline FirmwareFlasher::Timings quickTimings()
{
    FirmwareFlasher::Timings t;
    t.ping = t.ready = t.ack = t.done = 2000ms;
    t.reboot = 5000ms;
    t.rebootPause = 50ms;
    t.reconnectPause = 50ms;
    t.rebootPing = 100ms;
    t.offer = t.image = 10000ms;
    t.inhibit = 3000ms;
    return t;
}

// No bus at all: the flash must go on without a sleep lock.
inline QDBusConnection noBus()
{
    return QDBusConnection(QStringLiteral("kitewell-test-no-bus"));
}

// A failed phase's description, as Phase::description() writes it.
inline QString failedText(const char *key, const QString &detail = {})
{
    return QStringLiteral("failed(key: %1, detail: %2)")
        .arg(QLatin1String(key), detail.isNull() ? QStringLiteral("none") : u'"' + detail + u'"');
}

struct FlasherRig
{
    SessionFixture fixture;
    OfferService offers;
    BoxConsole *box = nullptr;
    std::unique_ptr<BoxSession> session;
    std::unique_ptr<FirmwareFlasher> flasher;
    QList<Phase> phases; // every published phase, in order
    bool connectSession = true;
    // Between the support report's commands.
    std::chrono::milliseconds reportPacing{100};

    // Starts the service and a box on "ttyACM0", connects (unless told not to), and points
    // KITEWELL_SERVER at the service. False when something could not start.
    bool start(BoxConsole::Options boxOptions = {}, OfferService::Options offerOptions = {},
               FirmwareFlasher::Timings timings = quickTimings(),
               std::optional<QDBusConnection> bus = noBus())
    {
        offers.setOptions(std::move(offerOptions));
        if (!offers.listen())
            return false;
        qputenv("KITEWELL_SERVER", offers.baseUrl().toString().toUtf8());
        boxOptions.bootBanner = false;
        box = fixture.startBox(QStringLiteral("ttyACM0"), boxOptions);
        if (!box)
            return false;
        BoxSession::Options sessionOptions = fixture.options();
        sessionOptions.timings.reportPacing = reportPacing;
        session = std::make_unique<BoxSession>(sessionOptions);
        if (connectSession)
            session->connect();
        flasher = std::make_unique<FirmwareFlasher>(
            *session, FirmwareFlasher::Options{timings, std::move(bus)});
        QObject::connect(flasher.get(), &FirmwareFlasher::phaseChanged, flasher.get(),
                         [this] { phases.append(flasher->phase()); });
        return !connectSession || session->conn().isConnected();
    }

    ~FlasherRig()
    {
        flasher.reset();
        session.reset();
        qunsetenv("KITEWELL_SERVER");
    }

    // The done counts of the published sending phases (a wait for the box is no progress).
    QList<qint64> sendingProgress() const
    {
        QList<qint64> done;
        for (const Phase &phase : phases) {
            if (phase.kind == Phase::Kind::sending && !phase.waiting)
                done.append(phase.done);
        }
        return done;
    }
};
