// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

// The kind of USB-to-serial bridge behind a serial device: the microcontroller's own native USB
// port or one of the usual bridge chips on a carrier board.
enum class UsbChip
{
    espNative,
    cp210x,
    ch340,
    ftdi,
    unknown
};

// Raw value: the case name as text ("espNative", "cp210x", ...).
QString rawValue(UsbChip chip);
std::optional<UsbChip> usbChipFromRaw(const QString &raw);
// Every case, in declaration order.
const QList<UsbChip> &allUsbChips();
// Localisation key of the kind's label: "port.chip." + raw value.
QString labelKey(UsbChip chip);
// The Linux kernel module that drives the kind ("cp210x", "ch341", "ftdi_sio", "cdc_acm" for the
// native port of the ESP32-S2/S3/C3); empty for unknown.
QString kernelModule(UsbChip chip);
// The kind from a USB vendor ID; absent or unlisted vendors give UsbChip::unknown.
UsbChip usbChipFrom(std::optional<int> vendorId);
// The USB vendor ID of the kind, and the product IDs of that vendor that are serial bridges (the
// udev rule shipped with the program lists the same); -1 and none for unknown.
int usbVendorId(UsbChip chip);
const QList<int> &bridgeProducts(UsbChip chip);
// Whether a USB device with this descriptor is a serial bridge the tool knows. Hubs never are.
bool isUartBridge(std::optional<int> vendorId, std::optional<int> productId,
                  std::optional<int> deviceClass);

inline size_t qHash(UsbChip chip, size_t seed = 0) noexcept
{
    return qHash(static_cast<int>(chip), seed);
}

// What the tool knows about one serial device path.
struct PortIdentity
{
    QString path;                      // e.g. "/dev/cu.usbmodem1101" or "/dev/ttyACM0"
    UsbChip chip = UsbChip::unknown;   // from the vendor ID of the USB device behind the path
    std::optional<QString> usbSerial;  // the USB serial number as the USB registry reports it
    std::optional<QString> learnedUid; // the box UID last seen on the device behind the path

    // "LN-" + twelve upper-case hex digits when a native USB port's serial number is a MAC
    // address ("7c:df:a1:0b:22:3e"); absent otherwise.
    static std::optional<QString> uid(const std::optional<QString> &usbSerial, UsbChip chip);

    // The learned UID when there is one, otherwise the one derived from the serial number.
    std::optional<QString> boxUid() const;
    // The path for labels: without "/dev/cu." (macOS call-out devices) or "/dev/".
    QString shortPath() const;

    bool operator==(const PortIdentity &) const = default;
};
