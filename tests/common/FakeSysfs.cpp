// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeSysfs.h"

#include <QDir>
#include <QFile>

namespace {

// Builds a sysfs-like tree from plain directories, text files and symbolic links. The directories
// lie under devices/, while bus/usb/devices/ and class/tty/ hold links to them. For USB devices
// and the ttys on them, usbDir() derives the place from the name alone, so adding and removing
// agree without any list in memory. Call addUsb() before addTty() for the same device, since
// addTty() creates missing directories but no descriptor files.
void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    // The newline matches the kernel's attribute files, so code that reads a value has to trim it.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8() + '\n');
}

// Lower case, padded to four digits: 0x5e3 becomes "05e3".
QString hex4(int value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

} // namespace

FakeSysfs::FakeSysfs()
{
    // The local variable hides the method of the same name, hence this->root().
    QDir root(this->root());
    root.mkpath(QStringLiteral("devices"));
    root.mkpath(QStringLiteral("bus/usb/devices"));
    root.mkpath(QStringLiteral("class/tty"));
}

QString FakeSysfs::usbDir(const QString &usbName) const
{
    // "1-2.1" sits below "1-2", which sits below the root hub "usb1".
    const qsizetype dash = usbName.indexOf(u'-');
    if (dash < 0)
        return root() + QStringLiteral("/devices/") + usbName;
    // Cuts one port per call until the root hub is left: "1-2.1" gives "1-2", which gives "usb1",
    // so the result ends in devices/usb1/1-2/1-2.1. This is string work alone; nothing has to
    // exist yet.
    const QString parentPath = usbName.contains(u'.') ? usbName.left(usbName.lastIndexOf(u'.'))
                                                      : QStringLiteral("usb") + usbName.left(dash);
    return usbDir(parentPath) + u'/' + usbName;
}

void FakeSysfs::ensureRootHub(int bus)
{
    const QString name = QStringLiteral("usb%1").arg(bus);
    const QString dir = usbDir(name);
    // An existing directory counts as a finished hub, so its files are written once, however many
    // devices share the bus.
    if (QDir(dir).exists())
        return;
    QDir().mkpath(dir);
    writeFile(dir + QStringLiteral("/idVendor"), hex4(0x1d6b));
    writeFile(dir + QStringLiteral("/idProduct"), hex4(0x0002));
    writeFile(dir + QStringLiteral("/bDeviceClass"), QStringLiteral("09"));
    writeFile(dir + QStringLiteral("/busnum"), QString::number(bus));
    writeFile(dir + QStringLiteral("/devpath"), QStringLiteral("0"));
    QFile::link(dir, root() + QStringLiteral("/bus/usb/devices/") + name);
}

QString FakeSysfs::addUsb(const Usb &usb)
{
    ensureRootHub(usb.bus);
    const QString name = QStringLiteral("%1-%2").arg(usb.bus).arg(usb.devpath);
    // Missing hubs are added from the top down: "1-2.1.3" asks for devpath "2.1", which in turn
    // asks for "2". This must come before mkpath() below, which would create the parents without
    // their files and links.
    if (usb.devpath.contains(u'.')) {
        const QString parent = name.left(name.lastIndexOf(u'.'));
        if (!QDir(usbDir(parent)).exists())
            addUsb({usb.bus, parent.mid(parent.indexOf(u'-') + 1), 0x05e3, 0x0610, {}, 9});
    }
    const QString dir = usbDir(name);
    QDir().mkpath(dir);
    writeFile(dir + QStringLiteral("/idVendor"), hex4(usb.vendorId));
    writeFile(dir + QStringLiteral("/idProduct"), hex4(usb.productId));
    // Two hex digits: 9 becomes "09", 239 becomes "ef".
    writeFile(dir + QStringLiteral("/bDeviceClass"),
              QStringLiteral("%1").arg(usb.deviceClass, 2, 16, QChar(u'0')));
    writeFile(dir + QStringLiteral("/busnum"), QString::number(usb.bus));
    writeFile(dir + QStringLiteral("/devpath"), usb.devpath);
    // An empty serial still gets a file, holding just the newline; only an absent one leaves it
    // out.
    if (usb.serial)
        writeFile(dir + QStringLiteral("/serial"), *usb.serial);
    QFile::link(dir, root() + QStringLiteral("/bus/usb/devices/") + name);
    // The interface: a USB device without its own descriptor files.
    QDir().mkpath(dir + u'/' + name + QStringLiteral(":1.0"));
    QFile::link(dir + u'/' + name + QStringLiteral(":1.0"),
                root() + QStringLiteral("/bus/usb/devices/") + name + QStringLiteral(":1.0"));
    return name;
}

void FakeSysfs::addTty(const QString &ttyName, const QString &usbName)
{
    const QString interface = usbDir(usbName) + u'/' + usbName + QStringLiteral(":1.0");
    // A USB-serial bridge's driver puts a port device of its own between the interface and the
    // tty; a native CDC-ACM port hangs its tty straight below the interface.
    const QString device = ttyName.startsWith(u"ttyUSB") ? interface + u'/' + ttyName : interface;
    // On "1-2", ttyACM0 lands in 1-2:1.0/tty/ttyACM0 and ttyUSB0 in 1-2:1.0/ttyUSB0/tty/ttyUSB0.
    const QString dir = device + QStringLiteral("/tty/") + ttyName;
    QDir().mkpath(dir);
    QFile::link(device, dir + QStringLiteral("/device"));
    QFile::link(dir, root() + QStringLiteral("/class/tty/") + ttyName);
}

void FakeSysfs::addTtyBeside(const QString &ttyName)
{
    // The path starts with the same characters as root() but is not below it, so a prefix check
    // that leaves out the slash would take it for part of the tree.
    const QString beside = root() + QStringLiteral("-beside/devices/usb9/9-1");
    const QString dir = beside + QStringLiteral("/9-1:1.0/tty/") + ttyName;
    QDir().mkpath(dir);
    writeFile(beside + QStringLiteral("/idVendor"), hex4(0x303a));
    writeFile(beside + QStringLiteral("/serial"), QStringLiteral("7c:df:a1:0b:22:3e"));
    QFile::link(beside + QStringLiteral("/9-1:1.0"), dir + QStringLiteral("/device"));
    QFile::link(dir, root() + QStringLiteral("/class/tty/") + ttyName);
}

void FakeSysfs::addPlainTty(const QString &ttyName)
{
    // Plain ttys share this directory. Its name differs from theirs, so removeTty() leaves it for
    // the others.
    const QString platform = root() + QStringLiteral("/devices/platform/serial8250");
    const QString dir = platform + QStringLiteral("/tty/") + ttyName;
    QDir().mkpath(dir);
    QFile::link(platform, dir + QStringLiteral("/device"));
    QFile::link(dir, root() + QStringLiteral("/class/tty/") + ttyName);
}

void FakeSysfs::removeTty(const QString &ttyName)
{
    const QString link = root() + QStringLiteral("/class/tty/") + ttyName;
    // Nothing to remove: an empty target would name the working directory.
    if (QFile::symLinkTarget(link).isEmpty())
        return;
    // The device the tty hangs below goes too when it belongs to the tty alone (a bridge's port).
    const QString device = QFile::symLinkTarget(link + QStringLiteral("/device"));
    // The device link lies inside the directory deleted here, so its target had to be read first.
    QDir(QFile::symLinkTarget(link)).removeRecursively();
    // For ttyUSB0 the device path ends in "/ttyUSB0" and goes too; for ttyACM0 it is the USB
    // interface, which stays.
    if (device.endsWith(u'/' + ttyName))
        QDir(device).removeRecursively();
    QFile::remove(link);
}

void FakeSysfs::removeUsb(const QString &usbName)
{
    QDir links(root() + QStringLiteral("/bus/usb/devices"));
    for (const QString &entry :
         links.entryList(QDir::System | QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // The separators keep neighbours apart: "1-2" takes "1-2.1" and "1-2:1.0" with it but not
        // "1-21".
        if (entry == usbName || entry.startsWith(usbName + u'.') ||
            entry.startsWith(usbName + u':'))
            links.remove(entry);
    }
    QDir ttys(root() + QStringLiteral("/class/tty"));
    const QString dir = usbDir(usbName);
    for (const QString &entry :
         ttys.entryList(QDir::System | QDir::AllEntries | QDir::NoDotAndDotDot)) {
        // Compares the link's stored target, with the slash again sparing a device such as "1-21".
        if (QFile::symLinkTarget(ttys.filePath(entry)).startsWith(dir + u'/'))
            ttys.remove(entry);
    }
    QDir(dir).removeRecursively();
}

void FakeSysfs::addModule(const QString &name)
{
    // module/ itself first appears with the first module; the constructor does not create it.
    QDir(root()).mkpath(QStringLiteral("module/") + name);
}
