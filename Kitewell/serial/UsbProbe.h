// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PortIdentity.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The USB facts of one serial device: those of the nearest USB device above it.
struct PortUsb
{
    std::optional<int> vendorId;
    std::optional<QString> serial;
    std::optional<qint64> locationId;

    bool operator==(const PortUsb &) const = default;
};

// A USB-serial bridge that is plugged in but has no serial device (no driver bound, say).
struct OrphanChip
{
    qint64 id = 0; // the USB device's location ID
    UsbChip chip = UsbChip::unknown;
    // The bridge's kernel module is loaded: no serial device in spite of it means that something
    // else has taken the bridge (brltty does so with CH34x bridges), not that a driver is missing.
    bool driverLoaded = false;

    bool operator==(const OrphanChip &) const = default;
};

inline size_t qHash(const OrphanChip &orphan, size_t seed = 0) noexcept
{
    return qHashMulti(seed, orphan.id, orphan.chip);
}

// What the kernel's device tree (sysfs) tells about USB serial devices. Every call reads the tree
// afresh; the root is "/sys" except in tests, which build a tree of their own.
namespace UsbProbe {

inline constexpr QStringView defaultSysfsRoot = u"/sys";

// Every serial device the kernel knows, keyed by its device path (devDir + "/" + name), with the
// facts of the USB device above it (all absent for a serial device that is not on USB).
QHash<QString, PortUsb> ports(const QString &sysfsRoot = defaultSysfsRoot.toString(),
                              const QString &devDir = QStringLiteral("/dev"));

// The known bridges whose location is not among knownLocations, in the order of the kernel's
// device names, each with whether its driver is loaded. Hubs and unrelated devices never appear.
QList<OrphanChip> orphans(const QSet<qint64> &knownLocations,
                          const QString &sysfsRoot = defaultSysfsRoot.toString());

// What stays with a serial device however the devices are plugged in, for remembering things
// about it: its USB serial number ("usb-serial:303a:7c:df:a1:0b:22:3e", with the vendor, as two
// makers may number alike), else the place it is plugged in ("usb-port:0102000000000000"), else
// (a device that is not on USB) its path.
QString memoryKey(const QString &path, const PortUsb &facts);

// A stable number for the place a USB device is plugged in: the bus number in the top byte and
// one byte per port along the path from the root hub ("1" and "2.3" give 0x0102030000000000).
std::optional<qint64> locationId(int bus, QStringView devpath);

} // namespace UsbProbe
