// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/UsbProbe.h"

#include "serial/PortTrouble.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<QString> readText(const QString &dir, const QString &name)
{
    // Only a regular file is read: opening a FIFO found at an attribute's place could wait for
    // ever, and opening a device node does things of its own. Looked at before it is opened
    // (without waiting), and again once open, in case something else was swapped in between.
    const QByteArray path = QFile::encodeName(dir + u'/' + name);
    struct stat info
    {
    };
    if (::stat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::optional<QString> text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // sysfs attributes are one short line; a bound keeps a strange file from costing much.
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n >= 0)
            text = QString::fromUtf8(buffer, n).trimmed();
    }
    ::close(fd);
    return text;
}

std::optional<int> readNumber(const QString &dir, const QString &name, int base)
{
    const std::optional<QString> text = readText(dir, name);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->toInt(&ok, base);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<qint64> deviceLocation(const QString &dir)
{
    const std::optional<int> bus = readNumber(dir, QStringLiteral("busnum"), 10);
    const std::optional<QString> devpath = readText(dir, QStringLiteral("devpath"));
    if (!bus || !devpath)
        return std::nullopt;
    return UsbProbe::locationId(*bus, *devpath);
}

// The nearest directory at or above dir (within the sysfs root) that describes a USB device.
std::optional<QString> usbDeviceAbove(const QString &dir, const QString &root)
{
    // Inside means below the root by whole path components: "/x/sys-other" is not in "/x/sys".
    const QString inside = root.endsWith(u'/') ? root : root + u'/';
    QString current = dir;
    while (current.startsWith(inside) && current.size() > inside.size()) {
        if (QFileInfo::exists(current + QStringLiteral("/idVendor")))
            return current;
        current = QFileInfo(current).path();
    }
    return std::nullopt;
}

QStringList sortedEntries(const QString &dir)
{
    QStringList names = QDir(dir).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

namespace UsbProbe {

QString memoryKey(const QString &path, const PortUsb &facts)
{
    if (facts.serial && !facts.serial->trimmed().isEmpty())
        return QStringLiteral("usb-serial:%1:%2")
            .arg(facts.vendorId.value_or(0), 4, 16, QLatin1Char('0'))
            .arg(facts.serial->trimmed());
    if (facts.locationId)
        return QStringLiteral("usb-port:%1").arg(*facts.locationId, 16, 16, QLatin1Char('0'));
    return path;
}

std::optional<qint64> locationId(int bus, QStringView devpath)
{
    if (bus < 0 || bus > 0x7f)
        return std::nullopt;
    qint64 id = qint64(bus) << 56;
    int shift = 48;
    // A root hub's devpath is "0": no port below the bus.
    if (devpath != u"0" && !devpath.isEmpty()) {
        for (QStringView piece : devpath.split(u'.')) {
            bool ok = false;
            const int port = piece.toInt(&ok);
            if (!ok || port < 0 || port > 0xff || shift < 0)
                return std::nullopt;
            id |= qint64(port) << shift;
            shift -= 8;
        }
    }
    return id;
}

QHash<QString, PortUsb> ports(const QString &sysfsRoot, const QString &devDir)
{
    QHash<QString, PortUsb> result;
    const QString root = QFileInfo(sysfsRoot).canonicalFilePath();
    if (root.isEmpty())
        return result;
    const QString ttyDir = root + QStringLiteral("/class/tty");
    const QString devBase = devDir.endsWith(u'/') ? devDir : devDir + u'/';
    for (const QString &name : sortedEntries(ttyDir)) {
        const QString entry = ttyDir + u'/' + name;
        // Virtual terminals and the like have no device behind them.
        if (!QFileInfo::exists(entry + QStringLiteral("/device")))
            continue;
        PortUsb usb;
        const QString dir = QFileInfo(entry).canonicalFilePath();
        if (const std::optional<QString> device = usbDeviceAbove(dir, root)) {
            usb.vendorId = readNumber(*device, QStringLiteral("idVendor"), 16);
            usb.serial = readText(*device, QStringLiteral("serial"));
            usb.locationId = deviceLocation(*device);
        }
        result.insert(devBase + name, usb);
    }
    return result;
}

QList<OrphanChip> orphans(const QSet<qint64> &knownLocations, const QString &sysfsRoot)
{
    QList<OrphanChip> result;
    const QString devicesDir = sysfsRoot + QStringLiteral("/bus/usb/devices");
    for (const QString &name : sortedEntries(devicesDir)) {
        const QString dir = devicesDir + u'/' + name;
        const std::optional<int> vendor = readNumber(dir, QStringLiteral("idVendor"), 16);
        const std::optional<int> product = readNumber(dir, QStringLiteral("idProduct"), 16);
        const std::optional<int> deviceClass = readNumber(dir, QStringLiteral("bDeviceClass"), 16);
        if (!isUartBridge(vendor, product, deviceClass))
            continue;
        const std::optional<qint64> location = deviceLocation(dir);
        if (!location || knownLocations.contains(*location))
            continue;
        const UsbChip chip = usbChipFrom(vendor);
        result.append(
            OrphanChip{*location, chip, PortTrouble::moduleLoaded(kernelModule(chip), sysfsRoot)});
    }
    return result;
}

} // namespace UsbProbe
