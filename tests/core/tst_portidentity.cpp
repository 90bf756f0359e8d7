// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortIdentity.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using OptInt = std::optional<int>;
using OptText = std::optional<QString>;

// Checks how a USB device's ids, class and serial number become a chip kind, a yes or no on being
// a UART bridge and a box uid, and how PortIdentity combines these. The table tests work in pairs:
// Qt Test runs the slot ending in _data first, then calls its partner once per row, and QFETCH
// reads the row by column name. The last test compares the bridge lists in the code with a rule
// file on disk, so it needs KITEWELL_SOURCE_DIR to point at the source tree.
class TestPortIdentity : public QObject
{
    Q_OBJECT

private slots:
    void chipCases();
    void chipFromVendor_data();
    void chipFromVendor();
    void uartBridge_data();
    void uartBridge();
    void uidFromUsbSerial_data();
    void uidFromUsbSerial();
    void boxUidPrefersLearned();
    void shortPath_data();
    void shortPath();
    void equalityIsFieldByField();
    void udevRuleNamesEveryBridge();
};

void TestPortIdentity::chipCases()
{
    QStringList raws;
    // The loop ties the functions to each other: the label key is the prefix plus the raw value,
    // and reading a raw value back gives the same chip. It cannot notice a raw value that was
    // renamed, since both sides would change together.
    for (UsbChip chip : allUsbChips()) {
        raws << rawValue(chip);
        QCOMPARE(labelKey(chip), QStringLiteral("port.chip.") + rawValue(chip));
        QCOMPARE(usbChipFromRaw(rawValue(chip)), chip);
    }
    // Literal spellings catch such a rename, and comparing lists rather than sets pins the order
    // of allUsbChips() as well.
    QCOMPARE(raws, (QStringList{"espNative", "cp210x", "ch340", "ftdi", "unknown"}));
    QCOMPARE(labelKey(UsbChip::espNative), QStringLiteral("port.chip.espNative"));
    // Reading a raw value is case-sensitive: this differs from "cp210x" in case alone and gives no
    // chip, not even unknown.
    QCOMPARE(usbChipFromRaw(QStringLiteral("CP210x")), std::nullopt);
    // A set drops duplicates, so a size of 5 proves that the values are distinct. The two
    // iterators come from separate calls, which requires allUsbChips() to hand out the same
    // container both times.
    QCOMPARE(QSet<UsbChip>(allUsbChips().cbegin(), allUsbChips().cend()).size(), 5);
}

void TestPortIdentity::chipFromVendor_data()
{
    // The column type must match the type named in QFETCH and the type streamed into the row,
    // which is why the rows wrap plain numbers in OptInt.
    QTest::addColumn<OptInt>("vendorId");
    QTest::addColumn<UsbChip>("chip");

    QTest::newRow("Espressif") << OptInt(0x303A) << UsbChip::espNative;
    QTest::newRow("Silicon Labs") << OptInt(0x10C4) << UsbChip::cp210x;
    QTest::newRow("WCH") << OptInt(0x1A86) << UsbChip::ch340;
    QTest::newRow("FTDI") << OptInt(0x0403) << UsbChip::ftdi;
    // A vendor that is not listed, an absent id and a negative one all end as unknown, so callers
    // get a chip value in each case and need no separate "no chip" branch.
    QTest::newRow("Arduino") << OptInt(0x2341) << UsbChip::unknown;
    QTest::newRow("absent") << OptInt() << UsbChip::unknown;
    QTest::newRow("negative") << OptInt(-1) << UsbChip::unknown;
}

void TestPortIdentity::chipFromVendor()
{
    QFETCH(OptInt, vendorId);
    QFETCH(UsbChip, chip);
    QCOMPARE(usbChipFrom(vendorId), chip);
}

void TestPortIdentity::uartBridge_data()
{
    QTest::addColumn<OptInt>("vendorId");
    QTest::addColumn<OptInt>("productId");
    QTest::addColumn<OptInt>("deviceClass");
    QTest::addColumn<bool>("bridge");

    // Every accepted vendor/product pair, with the class absent.
    const QList<std::pair<int, QList<int>>> accepted{
        {0x303A, {0x1001}},
        {0x10C4, {0xEA60, 0xEA70, 0xEA71}},
        {0x1A86, {0x7523, 0x7522, 0x5523, 0x55D3, 0x55D4}},
        {0x0403, {0x6001, 0x6010, 0x6011, 0x6014, 0x6015}},
    };
    // Gives 1 + 3 + 5 + 5 = 14 rows. The row name is made from the ids, for example "10c4:ea60",
    // so a failure shows which pair was refused.
    for (const auto &[vendor, products] : accepted) {
        for (int product : products) {
            QTest::addRow("%04x:%04x", vendor, product)
                << OptInt(vendor) << OptInt(product) << OptInt() << true;
        }
    }
    QTest::newRow("native USB is a composite device")
        << OptInt(0x303A) << OptInt(0x1001) << OptInt(0xEF) << true;
    QTest::newRow("class 0 (per interface)")
        << OptInt(0x10C4) << OptInt(0xEA60) << OptInt(0) << true;
    QTest::newRow("FTDI unlisted product") << OptInt(0x0403) << OptInt(0x6002) << OptInt() << false;
    // 0x6001 is accepted under vendor 0x0403 but not here: vendor and product are matched as a
    // pair, not against two independent lists.
    QTest::newRow("product of another vendor")
        << OptInt(0x10C4) << OptInt(0x6001) << OptInt() << false;
    // The same ids pass in the table above with the class absent. Class 9 is the USB hub class,
    // and it overrules a matching pair.
    QTest::newRow("hub with known ids") << OptInt(0x1A86) << OptInt(0x7523) << OptInt(9) << false;
    // A missing id does not act as a wildcard, even when the other id is a known one.
    QTest::newRow("product absent") << OptInt(0x1A86) << OptInt() << OptInt() << false;
    QTest::newRow("vendor absent") << OptInt() << OptInt(0x7523) << OptInt() << false;
    QTest::newRow("unknown vendor") << OptInt(0x2341) << OptInt(0x0043) << OptInt() << false;
}

void TestPortIdentity::uartBridge()
{
    QFETCH(OptInt, vendorId);
    QFETCH(OptInt, productId);
    QFETCH(OptInt, deviceClass);
    QFETCH(bool, bridge);
    QCOMPARE(isUartBridge(vendorId, productId, deviceClass), bridge);
}

void TestPortIdentity::uidFromUsbSerial_data()
{
    QTest::addColumn<OptText>("serial");
    QTest::addColumn<UsbChip>("chip");
    QTest::addColumn<OptText>("uid");

    const OptText none;
    const OptText uid = QStringLiteral("LN-7CDFA10B223E");
    // The colons go, the hex digits become upper case and "LN-" is put in front: 7c:df:a1:0b:22:3e
    // gives LN-7CDFA10B223E.
    QTest::newRow("MAC form") << OptText("7c:df:a1:0b:22:3e") << UsbChip::espNative << uid;
    QTest::newRow("upper case kept upper")
        << OptText("7C:DF:A1:0B:22:3E") << UsbChip::espNative << uid;
    // Empty pieces between colons do not count. Splitting this serial at the colons gives eight
    // pieces, two of them empty, and the six that remain form the uid.
    QTest::newRow("leading colons") << OptText("::7c:df:a1:0b:22:3e") << UsbChip::espNative << uid;
    QTest::newRow("trailing and doubled colons")
        << OptText("7c:df::a1:0b:22:3e:") << UsbChip::espNative << uid;
    // A well-formed serial is not enough: on a chip other than espNative it yields no uid.
    QTest::newRow("other chip") << OptText("7c:df:a1:0b:22:3e") << UsbChip::cp210x << none;
    QTest::newRow("unknown chip") << OptText("7c:df:a1:0b:22:3e") << UsbChip::unknown << none;
    QTest::newRow("serial absent") << none << UsbChip::espNative << none;
    QTest::newRow("five pieces") << OptText("7c:df:a1:0b:22") << UsbChip::espNative << none;
    QTest::newRow("seven pieces") << OptText("7c:df:a1:0b:22:3e:00") << UsbChip::espNative << none;
    // Six pieces but eleven digits. The length is checked per piece, so a short one is refused
    // rather than padded.
    QTest::newRow("one-character piece")
        << OptText("7c:df:a1:0b:22:3") << UsbChip::espNative << none;
    QTest::newRow("three-character piece")
        << OptText("7c:df:a1:0b:22:3e0") << UsbChip::espNative << none;
    QTest::newRow("non-hex") << OptText("7c:df:a1:0b:22:3g") << UsbChip::espNative << none;
    // The last piece still has two characters, but the second is an Arabic-Indic digit.
    // Unicode-wide digit tests such as QChar::isDigit accept it, so the hex check has to be
    // limited to ASCII.
    QTest::newRow("non-ASCII digit")
        << OptText(QString::fromUtf8("7c:df:a1:0b:22:3\u0663")) << UsbChip::espNative << none;
    QTest::newRow("plain serial") << OptText("0001") << UsbChip::espNative << none;
    QTest::newRow("hyphens") << OptText("7c-df-a1-0b-22-3e") << UsbChip::espNative << none;
    QTest::newRow("empty") << OptText("") << UsbChip::espNative << none;
}

void TestPortIdentity::uidFromUsbSerial()
{
    QFETCH(OptText, serial);
    QFETCH(UsbChip, chip);
    QFETCH(OptText, uid);
    QCOMPARE(PortIdentity::uid(serial, chip), uid);
}

void TestPortIdentity::boxUidPrefersLearned()
{
    // Both sources of a uid are present and differ, so the result shows which one wins: the
    // learned uid.
    PortIdentity port{QStringLiteral("/dev/ttyACM0"), UsbChip::espNative,
                      QStringLiteral("7c:df:a1:0b:22:3e"), QStringLiteral("LN-0000000000AA")};
    QCOMPARE(port.boxUid(), QStringLiteral("LN-0000000000AA"));
    port.learnedUid.reset();
    QCOMPARE(port.boxUid(), QStringLiteral("LN-7CDFA10B223E"));
    // The serial is still set, but it stops counting once the chip is not espNative, which leaves
    // no uid at all.
    port.chip = UsbChip::ch340;
    QCOMPARE(port.boxUid(), std::nullopt);
    // A learned uid is returned as it stands: it depends neither on the chip nor on having twelve
    // hex digits after "LN-".
    port.learnedUid = QStringLiteral("LN-box-7");
    QCOMPARE(port.boxUid(), QStringLiteral("LN-box-7"));
}

void TestPortIdentity::shortPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shortPath");

    // On this form the whole "/dev/cu." is removed; the Linux paths below lose "/dev/".
    QTest::newRow("macOS call-out") << "/dev/cu.usbmodem1101"
                                    << "usbmodem1101";
    QTest::newRow("macOS bridge") << "/dev/cu.SLAB_USBtoUART"
                                  << "SLAB_USBtoUART";
    QTest::newRow("Linux native USB") << "/dev/ttyACM0"
                                      << "ttyACM0";
    QTest::newRow("Linux bridge") << "/dev/ttyUSB1"
                                  << "ttyUSB1";
    QTest::newRow("no prefix") << "usbmodem1101"
                               << "usbmodem1101";
    QTest::newRow("prefix not at start") << "/tmp/dev/ttyX"
                                         << "/tmp/dev/ttyX";
    // The prefix is cut, not everything up to the last slash, so "pts/4" keeps its directory.
    QTest::newRow("pseudo-terminal") << "/dev/pts/4"
                                     << "pts/4";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPortIdentity::shortPath()
{
    QFETCH(QString, path);
    QFETCH(QString, shortPath);
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
    // the commas inside would split the macro's arguments.
    QCOMPARE((PortIdentity{path, UsbChip::unknown, std::nullopt, std::nullopt}.shortPath()),
             shortPath);
}

void TestPortIdentity::equalityIsFieldByField()
{
    const PortIdentity base{QStringLiteral("/dev/ttyACM0"), UsbChip::espNative,
                            QStringLiteral("7c:df:a1:0b:22:3e"), std::nullopt};
    QCOMPARE(base, base);
    PortIdentity other = base;
    other.path = QStringLiteral("/dev/ttyACM1");
    QVERIFY(other != base);
    // Start again from the base before each change, so that exactly one field differs and an
    // operator that skips that field is caught.
    other = base;
    other.chip = UsbChip::unknown;
    QVERIFY(other != base);
    other = base;
    other.usbSerial.reset();
    QVERIFY(other != base);
    other = base;
    other.learnedUid = QStringLiteral("LN-7CDFA10B223E");
    QVERIFY(other != base); // same boxUid, still a different record
}

// The shipped udev rule gives the seat's user every known bridge's port (uaccess) and keeps
// ModemManager off it, on the tty and on its USB device alike: no bridge missing, none extra.
void TestPortIdentity::udevRuleNamesEveryBridge()
{
    // If the variable is unset the path starts at "/packaging", the open fails and the message
    // shows the path that was tried.
    QFile file(qEnvironmentVariable("KITEWELL_SOURCE_DIR") + "/packaging/70-kitewell.rules");
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file.fileName()));
    using Ids = QSet<std::pair<int, int>>;
    Ids known;
    for (UsbChip chip : allUsbChips()) {
        for (int product : bridgeProducts(chip))
            known.insert({usbVendorId(chip), product});
    }
    // Without this, an empty list in the code and a file without rules would compare equal and the
    // test would pass on nothing.
    QVERIFY(!known.isEmpty());
    // Accepts ATTR and ATTRS, but expects the vendor before the product, one comma and space
    // between them, and four lower-case hex digits for each id.
    static const QRegularExpression ids(QStringLiteral(
        R"re(ATTRS?\{idVendor\}=="([0-9a-f]{4})", ATTRS?\{idProduct\}=="([0-9a-f]{4})")re"));
    Ids userMayOpen, modemManagerIgnores;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QRegularExpressionMatch match = ids.match(line);
        // A rule the pattern cannot read fails the test instead of being skipped, so a differently
        // written line cannot hide an id from the comparison.
        QVERIFY2(match.hasMatch(), qPrintable(line));
        // The captured text is hexadecimal: "10c4" becomes 4292, the same number as 0x10C4 in the
        // code.
        const std::pair<int, int> id{match.captured(1).toInt(nullptr, 16),
                                     match.captured(2).toInt(nullptr, 16)};
        if (line.startsWith(u"SUBSYSTEM==\"tty\"")) {
            QVERIFY2(line.contains(u"TAG+=\"uaccess\""), qPrintable(line));
            userMayOpen.insert(id);
        }
        if (line.contains(u"ENV{ID_MM_DEVICE_IGNORE}=\"1\""))
            modemManagerIgnores.insert(id);
    }
    // Comparing sets fails in both directions, for a bridge without a rule and for a rule without
    // a bridge. The order of the lines and repeated ids do not matter.
    QCOMPARE(userMayOpen, known);
    QCOMPARE(modemManagerIgnores, known);
}

QTEST_APPLESS_MAIN(TestPortIdentity)
#include "tst_portidentity.moc"
