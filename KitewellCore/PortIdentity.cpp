// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortIdentity.h"

#include <QStringList>

namespace {

// A static table ties each adapter kind to its raw name, USB IDs and kernel driver, and the free
// functions answer from it: by kind through rowOf, by raw name or vendor ID through a scan. Bridge
// recognition chains the two, from vendor ID to kind to that kind's product list. The PortIdentity
// methods work on the port's own strings, turning a serial number into a box UID and a path into a
// label.
struct ChipRow
{
    UsbChip chip;
    const char *raw;
    int vendorId;
    QList<int> bridgeProducts;
    const char *module; // the Linux driver that gives the bridge its serial device
};

// The known bridges: vendor ID and the product IDs that are serial bridges.
const QList<ChipRow> &chipRows()
{
    static const QList<ChipRow> rows{
        {UsbChip::espNative, "espNative", 0x303A, {0x1001}, "cdc_acm"},
        {UsbChip::cp210x, "cp210x", 0x10C4, {0xEA60, 0xEA70, 0xEA71}, "cp210x"},
        {UsbChip::ch340, "ch340", 0x1A86, {0x7523, 0x7522, 0x5523, 0x55D3, 0x55D4}, "ch341"},
        {UsbChip::ftdi, "ftdi", 0x0403, {0x6001, 0x6010, 0x6011, 0x6014, 0x6015}, "ftdi_sio"},
        {UsbChip::unknown, "unknown", -1, {}, ""},
    };
    return rows;
}

const ChipRow &rowOf(UsbChip chip)
{
    // The enum value is the row index, so the rows must stay in the declaration order of UsbChip.
    return chipRows().at(static_cast<int>(chip));
}

constexpr int usbHubClass = 9;

bool isHexPair(const QString &piece)
{
    if (piece.size() != 2)
        return false;
    for (QChar c : piece) {
        const char16_t u = c.unicode();
        const bool hex = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!hex)
            return false;
    }
    return true;
}

} // namespace

QString rawValue(UsbChip chip)
{
    return QString::fromLatin1(rowOf(chip).raw);
}

std::optional<UsbChip> usbChipFromRaw(const QString &raw)
{
    // The match is case-sensitive, and "unknown" is a valid raw value, not an absent result.
    for (const ChipRow &row : chipRows()) {
        if (raw == QLatin1String(row.raw))
            return row.chip;
    }
    return std::nullopt;
}

const QList<UsbChip> &allUsbChips()
{
    static const QList<UsbChip> chips{UsbChip::espNative, UsbChip::cp210x, UsbChip::ch340,
                                      UsbChip::ftdi, UsbChip::unknown};
    return chips;
}

QString labelKey(UsbChip chip)
{
    return QStringLiteral("port.chip.") + rawValue(chip);
}

QString kernelModule(UsbChip chip)
{
    return QString::fromLatin1(rowOf(chip).module);
}

int usbVendorId(UsbChip chip)
{
    return rowOf(chip).vendorId;
}

const QList<int> &bridgeProducts(UsbChip chip)
{
    return rowOf(chip).bridgeProducts;
}

UsbChip usbChipFrom(std::optional<int> vendorId)
{
    if (!vendorId)
        return UsbChip::unknown;
    for (const ChipRow &row : chipRows()) {
        if (row.vendorId == *vendorId)
            return row.chip;
    }
    return UsbChip::unknown;
}

bool isUartBridge(std::optional<int> vendorId, std::optional<int> productId,
                  std::optional<int> deviceClass)
{
    if (!vendorId || !productId)
        return false;
    // An absent class compares unequal to the hub class, so such a device is still judged by its
    // IDs.
    if (deviceClass == usbHubClass)
        return false;
    // An unlisted vendor lands on the unknown row, whose empty product list gives false.
    return rowOf(usbChipFrom(vendorId)).bridgeProducts.contains(*productId);
}

std::optional<QString> PortIdentity::uid(const std::optional<QString> &usbSerial, UsbChip chip)
{
    if (chip != UsbChip::espNative || !usbSerial)
        return std::nullopt;
    // Empty pieces are dropped before the count, so a doubled or trailing colon does not
    // disqualify a serial; "7c:df:a1:0b:22:3e" becomes "LN-7CDFA10B223E".
    const QStringList pieces = usbSerial->split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (pieces.size() != 6)
        return std::nullopt;
    for (const QString &piece : pieces) {
        if (!isHexPair(piece))
            return std::nullopt;
    }
    return QStringLiteral("LN-") + pieces.join(QString()).toUpper();
}

std::optional<QString> PortIdentity::boxUid() const
{
    if (learnedUid)
        return learnedUid;
    return uid(usbSerial, chip);
}

QString PortIdentity::shortPath() const
{
    // The longer prefix must come first: "/dev/" also matches "/dev/cu.usbmodem1101" and would
    // leave "cu.usbmodem1101".
    for (const QLatin1String prefix : {QLatin1String("/dev/cu."), QLatin1String("/dev/")}) {
        if (path.startsWith(prefix))
            return path.mid(prefix.size());
    }
    return path;
}
