// The session's port list: the serial device paths, the bridge and box behind each, the bridges
// without a serial device, the selection, and the box UIDs learned from the console.

#include "serial/BoxSession.h"

#include "serial/LearnedUidStore.h"

void BoxSession::refreshPorts()
{
    if (m_replayMode) {
        refreshReplayPort();
        return;
    }
    const QStringList list = SerialPort::listPorts(m_options.devDir);
    setPorts(list);

    const QHash<QString, PortUsb> usb = UsbProbe::ports(m_options.sysfsRoot, m_options.devDir);
    const QHash<QString, QString> learned = LearnedUidStore::all();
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

void BoxSession::refreshReplayPort()
{
    if (m_ports != QStringList{replayPortPath}) {
        setPorts({replayPortPath});
        setSelectedPort(replayPortPath);
    }
    setIdentities({{replayPortPath,
                    PortIdentity{replayPortPath, UsbChip::espNative, {}, m_state.boxName()}}});
    setOrphans({});
}

void BoxSession::remember(const QString &uid, const QString &path)
{
    const std::pair<QString, QString> pair{uid, path};
    if (m_remembered == pair)
        return;
    m_remembered = pair;
    if (LearnedUidStore::remember(uid, path))
        refreshPorts();
}

void BoxSession::setPorts(const QStringList &ports)
{
    if (m_ports == ports)
        return;
    m_ports = ports;
    emit portsChanged();
}

void BoxSession::setIdentities(const IdentityMap &identities)
{
    if (m_identities == identities)
        return;
    m_identities = identities;
    emit identitiesChanged();
}

void BoxSession::setOrphans(const QList<OrphanChip> &orphans)
{
    if (m_orphans == orphans)
        return;
    m_orphans = orphans;
    emit orphansChanged();
}
