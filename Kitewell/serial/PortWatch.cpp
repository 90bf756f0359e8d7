// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/PortWatch.h"

#include "serial/LearnedUidStore.h"
#include "serial/SerialPort.h"

#include <QFileInfo>
#include <QSet>

PortWatch::PortWatch(Options options, Hooks hooks, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_hooks(std::move(hooks))
{
    m_timer.setInterval(m_options.interval);
    QObject::connect(&m_timer, &QTimer::timeout, this, &PortWatch::tick);
}

void PortWatch::start()
{
    m_timer.start();
}

void PortWatch::tick()
{
    refresh();
    // Only the port that vanished is reopened, never the selection: with two boxes plugged in the
    // user may pick the other one's port meanwhile, and commands must not go to it unasked. A
    // port the user connects meanwhile ends the wait, so the returning box is then left alone.
    const std::optional<QString> awaited = m_hooks.awaited ? m_hooks.awaited() : std::nullopt;
    // The extra port from the environment is listed whether its device exists or not; trying it
    // while it is still away would fail for nothing. So the path must also be there again (a
    // link that leads nowhere does not count).
    if (!awaited || !m_ports.contains(*awaited) || !QFileInfo::exists(*awaited))
        return;
    const QString path = *awaited;
    const std::optional<PortError> error = m_hooks.reopen(path);
    if (!error)
        return;
    // A device that has just come back may refuse for a moment (its permissions not applied
    // yet, another service probing it): it is tried again on the next ticks for a while.
    if (!m_reopenGiveUp) {
        m_reopenGiveUp = QDeadlineTimer(m_options.reopenGrace);
        m_hooks.retrying(path);
        return;
    }
    if (m_reopenGiveUp->hasExpired())
        m_hooks.gaveUp(path, *error);
}

void PortWatch::refresh()
{
    if (m_replayMode) {
        refreshReplayPort();
        return;
    }
    const QStringList list = SerialPort::listPorts(m_options.devDir, m_options.extraPort);
    setPorts(list);

    const QHash<QString, PortUsb> usb = UsbProbe::ports(m_options.sysfsRoot, m_options.devDir);
    QHash<QString, QString> deviceKeys;
    for (const QString &path : list)
        deviceKeys.insert(path, UsbProbe::memoryKey(path, usb.value(path)));
    const QHash<QString, QString> learned = LearnedUidStore::forPorts(deviceKeys);
    IdentityMap identities;
    for (const QString &path : list) {
        const PortUsb facts = usb.value(path);
        const auto uid = learned.constFind(path);
        identities.insert(path, PortIdentity{path, usbChipFrom(facts.vendorId), facts.serial,
                                             uid == learned.cend() ? std::nullopt
                                                                   : std::optional<QString>(*uid)});
    }
    setIdentities(identities);

    // Every serial device's location counts, listed or not.
    QSet<qint64> known;
    for (const PortUsb &facts : usb) {
        if (facts.locationId)
            known.insert(*facts.locationId);
    }
    setOrphans(UsbProbe::orphans(known, m_options.sysfsRoot));

    // A selection that is still listed stays; otherwise the box's native USB port is preferred.
    if (!m_selectedPort || !m_ports.contains(*m_selectedPort)) {
        std::optional<QString> choice;
        for (const QString &path : std::as_const(m_ports)) {
            if (path.contains(u"usbmodem") || path.contains(u"ttyACM")) {
                choice = path;
                break;
            }
        }
        if (!choice && !m_ports.isEmpty())
            choice = m_ports.first();
        setSelectedPort(choice);
    }
}

void PortWatch::refreshReplayPort()
{
    if (m_ports != QStringList{replayPortPath}) {
        setPorts({replayPortPath});
        setSelectedPort(replayPortPath);
    }
    const std::optional<QString> uid = m_hooks.replayUid ? m_hooks.replayUid() : std::nullopt;
    setIdentities({{replayPortPath, PortIdentity{replayPortPath, UsbChip::espNative, {}, uid}}});
    setOrphans({});
}

void PortWatch::remember(const QString &uid, const QString &path)
{
    const std::pair<QString, QString> pair{uid, path};
    if (m_remembered == pair)
        return;
    m_remembered = pair;
    // The device on the path now: the list of the last tick may be from before a replug.
    const PortUsb facts = UsbProbe::ports(m_options.sysfsRoot, m_options.devDir).value(path);
    if (LearnedUidStore::remember(uid, UsbProbe::memoryKey(path, facts)))
        refresh();
}

void PortWatch::setSelectedPort(const std::optional<QString> &path)
{
    if (m_selectedPort == path)
        return;
    m_selectedPort = path;
    emit selectedPortChanged();
}

void PortWatch::setPorts(const QStringList &ports)
{
    if (m_ports == ports)
        return;
    m_ports = ports;
    emit portsChanged();
}

void PortWatch::setIdentities(const IdentityMap &identities)
{
    if (m_identities == identities)
        return;
    m_identities = identities;
    emit identitiesChanged();
}

void PortWatch::setOrphans(const QList<OrphanChip> &orphans)
{
    if (m_orphans == orphans)
        return;
    m_orphans = orphans;
    emit orphansChanged();
}
