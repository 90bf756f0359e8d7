#include "FakeSysfs.h"

#include <QDir>
#include <QFile>

namespace {

void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8() + '\n');
}

QString hex4(int value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

} // namespace

FakeSysfs::FakeSysfs()
{
    QDir root(m_dir.path());
    root.mkpath(QStringLiteral("devices"));
    root.mkpath(QStringLiteral("bus/usb/devices"));
    root.mkpath(QStringLiteral("class/tty"));
}

QString FakeSysfs::usbDir(const QString &usbName) const
{
    // "1-2.1" sits below "1-2", which sits below the root hub "usb1".
    const qsizetype dash = usbName.indexOf(u'-');
    if (dash < 0)
        return m_dir.path() + QStringLiteral("/devices/") + usbName;
    const QString parentPath = usbName.contains(u'.') ? usbName.left(usbName.lastIndexOf(u'.'))
                                                      : QStringLiteral("usb") + usbName.left(dash);
    return usbDir(parentPath) + u'/' + usbName;
}

void FakeSysfs::ensureRootHub(int bus)
{
    const QString name = QStringLiteral("usb%1").arg(bus);
    const QString dir = usbDir(name);
    if (QDir(dir).exists())
        return;
    QDir().mkpath(dir);
    writeFile(dir + QStringLiteral("/idVendor"), hex4(0x1d6b));
    writeFile(dir + QStringLiteral("/idProduct"), hex4(0x0002));
    writeFile(dir + QStringLiteral("/bDeviceClass"), QStringLiteral("09"));
    writeFile(dir + QStringLiteral("/busnum"), QString::number(bus));
    writeFile(dir + QStringLiteral("/devpath"), QStringLiteral("0"));
    QFile::link(dir, m_dir.path() + QStringLiteral("/bus/usb/devices/") + name);
}

QString FakeSysfs::addUsb(const Usb &usb)
{
    ensureRootHub(usb.bus);
    const QString name = QStringLiteral("%1-%2").arg(usb.bus).arg(usb.devpath);
    if (usb.devpath.contains(u'.')) {
        const QString parent = name.left(name.lastIndexOf(u'.'));
        if (!QDir(usbDir(parent)).exists())
            addUsb({usb.bus, parent.mid(parent.indexOf(u'-') + 1), 0x05e3, 0x0610, {}, 9});
    }
    const QString dir = usbDir(name);
    QDir().mkpath(dir);
    writeFile(dir + QStringLiteral("/idVendor"), hex4(usb.vendorId));
    writeFile(dir + QStringLiteral("/idProduct"), hex4(usb.productId));
    writeFile(dir + QStringLiteral("/bDeviceClass"),
              QStringLiteral("%1").arg(usb.deviceClass, 2, 16, QChar(u'0')));
    writeFile(dir + QStringLiteral("/busnum"), QString::number(usb.bus));
    writeFile(dir + QStringLiteral("/devpath"), usb.devpath);
    if (usb.serial)
        writeFile(dir + QStringLiteral("/serial"), *usb.serial);
    QFile::link(dir, m_dir.path() + QStringLiteral("/bus/usb/devices/") + name);
    // The interface: a USB device without its own descriptor files.
    QDir().mkpath(dir + u'/' + name + QStringLiteral(":1.0"));
    QFile::link(dir + u'/' + name + QStringLiteral(":1.0"),
                m_dir.path() + QStringLiteral("/bus/usb/devices/") + name + QStringLiteral(":1.0"));
    return name;
}

void FakeSysfs::addTty(const QString &ttyName, const QString &usbName)
{
    const QString interface = usbDir(usbName) + u'/' + usbName + QStringLiteral(":1.0");
    const QString dir = interface + QStringLiteral("/tty/") + ttyName;
    QDir().mkpath(dir);
    QFile::link(interface, dir + QStringLiteral("/device"));
    QFile::link(dir, m_dir.path() + QStringLiteral("/class/tty/") + ttyName);
}

void FakeSysfs::addPlainTty(const QString &ttyName)
{
    const QString platform = m_dir.path() + QStringLiteral("/devices/platform/serial8250");
    const QString dir = platform + QStringLiteral("/tty/") + ttyName;
    QDir().mkpath(dir);
    QFile::link(platform, dir + QStringLiteral("/device"));
    QFile::link(dir, m_dir.path() + QStringLiteral("/class/tty/") + ttyName);
}

void FakeSysfs::removeTty(const QString &ttyName)
{
    const QString link = m_dir.path() + QStringLiteral("/class/tty/") + ttyName;
    QDir(QFile::symLinkTarget(link)).removeRecursively();
    QFile::remove(link);
}

void FakeSysfs::removeUsb(const QString &usbName)
{
    QDir links(m_dir.path() + QStringLiteral("/bus/usb/devices"));
    for (const QString &entry :
         links.entryList(QDir::System | QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry == usbName || entry.startsWith(usbName + u'.') ||
            entry.startsWith(usbName + u':'))
            links.remove(entry);
    }
    QDir ttys(m_dir.path() + QStringLiteral("/class/tty"));
    const QString dir = usbDir(usbName);
    for (const QString &entry :
         ttys.entryList(QDir::System | QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (QFile::symLinkTarget(ttys.filePath(entry)).startsWith(dir + u'/'))
            ttys.remove(entry);
    }
    QDir(dir).removeRecursively();
}
