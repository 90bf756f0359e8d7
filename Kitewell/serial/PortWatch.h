// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PortIdentity.h"
#include "serial/PortLink.h"
#include "serial/UsbProbe.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

using IdentityMap = QHash<QString, PortIdentity>;

// The session's port watch: the serial device paths with the bridge and the box behind each, the
// bridges without a serial device, the selected path, and the return of a port that vanished.
// Every tick (a timer in the program, a call in tests) lists the ports anew and, while the
// session waits for a vanished port, reopens it once its path is there again; a returning port
// that refuses to open is tried on later ticks for a grace period before the watch gives up.
//
// It knows nothing of the connection: the session tells it through hooks which path it waits
// for, and opens the port when asked to.
class PortWatch : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        QString devDir = QStringLiteral("/dev");
        QString sysfsRoot = UsbProbe::defaultSysfsRoot.toString();
        std::chrono::milliseconds interval{1500};
        std::chrono::milliseconds reopenGrace{10000};
        std::optional<QString> extraPort; // see SerialPort::listPorts
    };

    struct Hooks
    {
        // The path of a vanished port whose return is awaited, if any.
        std::function<std::optional<QString>()> awaited;
        // Opens the returned port; the error when it refuses.
        std::function<std::optional<PortError>(const QString &path)> reopen;
        // The first refusal of a returned port: it is tried again for the grace period.
        std::function<void(const QString &path)> retrying;
        // The grace period is over and the port still refuses.
        std::function<void(const QString &path, const PortError &error)> gaveUp;
        // In replay mode: the box the replayed console names.
        std::function<std::optional<QString>()> replayUid;
    };

    // The port that replay mode pretends to be connected to.
    static inline const QString replayPortPath = QStringLiteral("/dev/cu.usbmodem1101");

    PortWatch(Options options, Hooks hooks, QObject *parent = nullptr);

    QStringList ports() const { return m_ports; }
    IdentityMap identities() const { return m_identities; }
    QList<OrphanChip> orphans() const { return m_orphans; }
    std::optional<QString> selectedPort() const { return m_selectedPort; }
    void setSelectedPort(const std::optional<QString> &path);

    // Replay mode lists the pretend port alone.
    void setReplayMode(bool replay) { m_replayMode = replay; }
    bool replayMode() const { return m_replayMode; }

    // Starts the timer that calls tick().
    void start();
    // Lists the ports anew and reopens the awaited one when it is back.
    void tick();
    // Rebuilds ports, identities, orphans and the selection.
    void refresh();
    // A box UID seen on path: learned for the device there (not the path), and the identities
    // show it.
    void remember(const QString &uid, const QString &path);
    // The grace of a refusing returned port starts anew with its next refusal.
    void resetGrace() { m_reopenGiveUp.reset(); }

signals:
    void portsChanged();
    void identitiesChanged();
    void orphansChanged();
    void selectedPortChanged();

private:
    void refreshReplayPort();
    void setPorts(const QStringList &ports);
    void setIdentities(const IdentityMap &identities);
    void setOrphans(const QList<OrphanChip> &orphans);

    const Options m_options;
    const Hooks m_hooks;
    QStringList m_ports;
    IdentityMap m_identities;
    QList<OrphanChip> m_orphans;
    std::optional<QString> m_selectedPort;
    bool m_replayMode = false;
    // While a returning port refuses to open: when the watch stops trying.
    std::optional<QDeadlineTimer> m_reopenGiveUp;
    QTimer m_timer;
    // The pair remember() handled last, so a box repeating its UID costs no preference read.
    std::optional<std::pair<QString, QString>> m_remembered;
};
