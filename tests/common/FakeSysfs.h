// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <optional>

// A small sysfs tree in a temporary directory, laid out like the kernel's: USB devices nested
// below their hubs under devices/, links in bus/usb/devices/, serial devices in class/tty/
// linked to their directory below the USB interface (with the port device of a USB-serial
// bridge in between for "ttyUSB" names).
class FakeSysfs
{
public:
    struct Usb
    {
        int bus = 1;
        QString devpath; // "2", "2.1": ports along the path from the root hub
        int vendorId = 0;
        int productId = 0;
        std::optional<QString> serial; // no file when absent
        int deviceClass = 0;
    };

    FakeSysfs();

    // The tree's root: "sys" in the temporary directory, so that a sibling can lie beside it.
    QString root() const { return m_dir.path() + QStringLiteral("/sys"); }

    // Adds a USB device (and the hubs above it, when missing); returns its kernel name ("1-2.1").
    QString addUsb(const Usb &usb);
    // Adds a serial device, such as "ttyACM0", on interface 0 of the named USB device; a
    // "ttyUSB" one one level further down, below the bridge's port device.
    void addTty(const QString &ttyName, const QString &usbName);
    // A serial device whose class link leads out of the tree, into a sibling directory whose
    // name begins with the root's ("sys-beside"), where a USB device's files lie above it.
    void addTtyBeside(const QString &ttyName);
    // A serial device that is not on USB (a motherboard UART).
    void addPlainTty(const QString &ttyName);
    // Removes a serial device; the USB device stays.
    void removeTty(const QString &ttyName);
    // Unplugs a USB device with everything below it.
    void removeUsb(const QString &usbName);
    // A loaded kernel module ("cp210x"), as module/ lists it.
    void addModule(const QString &name);

private:
    QString usbDir(const QString &usbName) const;
    void ensureRootHub(int bus);

    QTemporaryDir m_dir;
};
