// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeSysfs.h"
#include "PrivateSettings.h"
#include "serial/LearnedUidStore.h"
#include "serial/UsbProbe.h"

#include <QProcess>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr const char *printStoreVariable = "KITEWELL_PRINT_STORE";

struct Probed
{
    QHash<QString, PortUsb> ports;
    QList<OrphanChip> orphans;
};

// Both probes on a thread of their own: a probe that blocks fails the test instead of hanging it.
// The FIFOs are then opened for writing, which lets a blocked reader go.
std::optional<Probed> probeWithin(const QString &root, const QStringList &fifos)
{
    auto done = std::make_shared<std::promise<Probed>>();
    std::future<Probed> result = done->get_future();
    std::thread([done, root] {
        Probed probed{UsbProbe::ports(root), {}};
        QSet<qint64> known;
        for (const PortUsb &usb : std::as_const(probed.ports)) {
            if (usb.locationId)
                known.insert(*usb.locationId);
        }
        probed.orphans = UsbProbe::orphans(known, root);
        done->set_value(probed);
    }).detach();
    if (result.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
        return result.get();
    for (const QString &fifo : fifos) {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    return std::nullopt;
}
} // namespace

// The kernel's device tree as a real directory tree: what the probe reads of serial devices and
// USB bridges, and the preferences that remember box UIDs.
class TestUsbProbe : public QObject
{
    Q_OBJECT
private slots:
    void bridgeKinds_data();
    void bridgeKinds();
    void nearestUsbDeviceWins();
    void memoryKeys();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void staysInsideTheRoot();
    void orphansComeAndGo();
    void hubsAndStrangersAreNoOrphans();
    void locationIds_data();
    void locationIds();
    void missingTreeGivesNothing();
    void learnedUidsSurviveRestart();
    void malformedStoreReadsEmpty();
};

void TestUsbProbe::bridgeKinds_data()
{
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("product");
    QTest::addColumn<QString>("tty");
    QTest::addColumn<UsbChip>("chip");
    // A "ttyUSB" device sits one level further down, below its bridge's port device.
    QTest::newRow("native") << 0x303a << 0x1001 << "ttyACM0" << UsbChip::espNative;
    QTest::newRow("cp210x") << 0x10c4 << 0xea60 << "ttyUSB0" << UsbChip::cp210x;
    QTest::newRow("ch340") << 0x1a86 << 0x7523 << "ttyUSB1" << UsbChip::ch340;
    QTest::newRow("ftdi") << 0x0403 << 0x6001 << "ttyUSB2" << UsbChip::ftdi;
    QTest::newRow("other") << 0x2341 << 0x0043 << "ttyACM3" << UsbChip::unknown;
}

void TestUsbProbe::bridgeKinds()
{
    QFETCH(int, vendor);
    QFETCH(int, product);
    QFETCH(QString, tty);
    QFETCH(UsbChip, chip);
    FakeSysfs sys;
    const QString usb = sys.addUsb({1, "2", vendor, product, "7c:df:a1:0b:22:3e", 0});
    sys.addTty(tty, usb);
    sys.addPlainTty("ttyS0");

    const QHash<QString, PortUsb> ports = UsbProbe::ports(sys.root());
    QCOMPARE(ports.size(), 2);
    const PortUsb found = ports.value("/dev/" + tty);
    QCOMPARE(found.vendorId, vendor);
    QCOMPARE(usbChipFrom(found.vendorId), chip);
    QCOMPARE(found.serial, QString("7c:df:a1:0b:22:3e"));
    QCOMPARE(found.locationId, UsbProbe::locationId(1, u"2"));
    QCOMPARE(ports.value("/dev/ttyS0"), PortUsb{});
    QCOMPARE(UsbProbe::ports(sys.root(), "/tmp/dev").keys().contains("/tmp/dev/" + tty), true);
}

void TestUsbProbe::nearestUsbDeviceWins()
{
    // A bridge behind a hub that has a serial number of its own: the bridge's facts count.
    FakeSysfs sys;
    sys.addUsb({1, "3", 0x05e3, 0x0610, "HUBSERIAL", 9});
    const QString bridge = sys.addUsb({1, "3.2", 0x1a86, 0x7523, std::nullopt, 0});
    sys.addTty("ttyUSB0", bridge);
    const PortUsb found = UsbProbe::ports(sys.root()).value("/dev/ttyUSB0");
    QCOMPARE(found.vendorId, 0x1a86);
    QCOMPARE(found.serial, std::nullopt);
    QCOMPARE(found.locationId, UsbProbe::locationId(1, u"3.2"));
    QVERIFY(found.locationId != UsbProbe::locationId(1, u"3"));
}

// What a device is remembered by: its serial number with its vendor, else where it is plugged in,
// else its path.
void TestUsbProbe::memoryKeys()
{
    FakeSysfs sys;
    sys.addTty("ttyACM0", sys.addUsb({1, "2", 0x303a, 0x1001, " 7c:df:a1:0b:22:3e ", 0xef}));
    sys.addTty("ttyUSB0", sys.addUsb({2, "1.4", 0x1a86, 0x7523, std::nullopt, 0xff}));
    sys.addTty("ttyUSB1", sys.addUsb({1, "3", 0x10c4, 0xea60, "", 0}));
    sys.addPlainTty("ttyS0");
    const QHash<QString, PortUsb> ports = UsbProbe::ports(sys.root());
    QHash<QString, QString> keys;
    for (auto it = ports.cbegin(); it != ports.cend(); ++it)
        keys.insert(it.key(), UsbProbe::memoryKey(it.key(), it.value()));
    QCOMPARE(keys, (QHash<QString, QString>{
                       {"/dev/ttyACM0", "usb-serial:303a:7c:df:a1:0b:22:3e"},
                       {"/dev/ttyUSB0", "usb-port:0201040000000000"},
                       {"/dev/ttyUSB1", "usb-port:0103000000000000"},
                       {"/dev/ttyS0", "/dev/ttyS0"},
                   }));
}

// A FIFO where an attribute belongs (a strange tree, or one being changed): the probe neither
// waits for a writer nor takes a value from it; the other attributes still count.
void TestUsbProbe::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<bool>("vendor");   // the bridge's vendor ID is known
    QTest::addColumn<bool>("serial");   // its serial number is known
    QTest::addColumn<bool>("location"); // its location ID is known
    QTest::addColumn<bool>("orphan");   // the bridge without a serial device is an orphan
    QTest::newRow("idVendor") << "idVendor" << false << true << true << false;
    QTest::newRow("idProduct") << "idProduct" << true << true << true << false;
    QTest::newRow("bDeviceClass") << "bDeviceClass" << true << true << true << true;
    QTest::newRow("serial") << "serial" << true << false << true << true;
    // Without a location the bridge can be told from no other: neither is an orphan.
    QTest::newRow("busnum") << "busnum" << true << true << false << false;
    QTest::newRow("devpath") << "devpath" << true << true << false << false;
}

void TestUsbProbe::onlyRegularFilesAreRead()
{
    QFETCH(QString, attribute);
    QFETCH(bool, vendor);
    QFETCH(bool, serial);
    QFETCH(bool, location);
    QFETCH(bool, orphan);
    FakeSysfs sys;
    const QString bridge = sys.addUsb({1, "2", 0x10c4, 0xea60, "0001", 0});
    sys.addTty("ttyUSB0", bridge);
    const QString lonely = sys.addUsb({1, "3", 0x10c4, 0xea60, "0002", 0});
    QStringList fifos;
    for (const QString &usb : {bridge, lonely}) {
        const QString path = sys.root() + "/bus/usb/devices/" + usb + "/" + attribute;
        QFile::remove(path);
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        fifos.append(path);
    }

    const std::optional<Probed> probed = probeWithin(sys.root(), fifos);
    QVERIFY2(probed, "the probe waited on a FIFO");
    const PortUsb found = probed->ports.value("/dev/ttyUSB0");
    QCOMPARE(found.vendorId.has_value(), vendor);
    QCOMPARE(found.serial.has_value(), serial);
    QCOMPARE(found.locationId.has_value(), location);
    QCOMPARE(probed->orphans.size(), orphan ? 1 : 0);
}

// The tree's own links decide nothing outside it: a tty whose link leads to a sibling directory
// (whose name only begins like the root's) gets no USB facts from there.
void TestUsbProbe::staysInsideTheRoot()
{
    FakeSysfs sys;
    sys.addTtyBeside("ttyACM9");
    const QHash<QString, PortUsb> ports = UsbProbe::ports(sys.root());
    QVERIFY(ports.contains("/dev/ttyACM9"));
    QCOMPARE(ports.value("/dev/ttyACM9"), PortUsb{});
}

void TestUsbProbe::orphansComeAndGo()
{
    FakeSysfs sys;
    const QString cp = sys.addUsb({2, "1", 0x10c4, 0xea60, "0001", 0});
    const QString native = sys.addUsb({1, "4", 0x303a, 0x1001, std::nullopt, 0xef});
    sys.addTty("ttyACM0", native);

    auto known = [&] {
        QSet<qint64> locations;
        for (const PortUsb &usb : UsbProbe::ports(sys.root()))
            if (usb.locationId)
                locations.insert(*usb.locationId);
        return locations;
    };
    const qint64 cpLocation = *UsbProbe::locationId(2, u"1");
    QCOMPARE(UsbProbe::orphans(known(), sys.root()),
             (QList<OrphanChip>{{cpLocation, UsbChip::cp210x}}));
    // Its driver is loaded, yet there is no serial device: something else took the bridge. A
    // loaded module of another bridge does not count.
    sys.addModule("ch341");
    QCOMPARE(UsbProbe::orphans(known(), sys.root()).first().driverLoaded, false);
    sys.addModule("cp210x");
    QCOMPARE(UsbProbe::orphans(known(), sys.root()),
             (QList<OrphanChip>{{cpLocation, UsbChip::cp210x, true}}));

    // The driver binds: the bridge has its serial device and is no orphan any more.
    sys.addTty("ttyUSB0", cp);
    QCOMPARE(UsbProbe::orphans(known(), sys.root()), QList<OrphanChip>());
    // Unplugged altogether: gone from both.
    sys.removeUsb(cp);
    QVERIFY(!UsbProbe::ports(sys.root()).contains("/dev/ttyUSB0"));
    QCOMPARE(UsbProbe::orphans(known(), sys.root()), QList<OrphanChip>());
    // The native port loses its serial device: now it is the orphan.
    sys.removeTty("ttyACM0");
    QCOMPARE(UsbProbe::orphans(known(), sys.root()),
             (QList<OrphanChip>{{*UsbProbe::locationId(1, u"4"), UsbChip::espNative}}));
}

void TestUsbProbe::hubsAndStrangersAreNoOrphans()
{
    FakeSysfs sys;
    sys.addUsb({1, "1", 0x10c4, 0xea60, std::nullopt, 9});   // a hub with a bridge's IDs
    sys.addUsb({1, "2", 0x046d, 0xc52b, std::nullopt, 0});   // a mouse receiver
    sys.addUsb({1, "3", 0x0403, 0x6002, std::nullopt, 0});   // FTDI, not a known bridge product
    sys.addUsb({1, "5.1", 0x0403, 0x6015, std::nullopt, 0}); // behind a generated hub
    const QList<OrphanChip> found = UsbProbe::orphans({}, sys.root());
    QCOMPARE(found, (QList<OrphanChip>{{*UsbProbe::locationId(1, u"5.1"), UsbChip::ftdi}}));
}

void TestUsbProbe::locationIds_data()
{
    QTest::addColumn<int>("bus");
    QTest::addColumn<QString>("devpath");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("root hub") << 1 << "0" << (qint64(1) << 56);
    QTest::newRow("one port") << 1 << "2" << ((qint64(1) << 56) | (qint64(2) << 48));
    QTest::newRow("behind hub") << 3 << "2.11"
                                << (qint64(3) << 56 | qint64(2) << 48 | qint64(11) << 40);
    QTest::newRow("garbage") << 1 << "x.2" << qint64(-1);
    QTest::newRow("port too big") << 1 << "256" << qint64(-1);
    QTest::newRow("bus too big") << 200 << "1" << qint64(-1);
}

void TestUsbProbe::locationIds()
{
    QFETCH(int, bus);
    QFETCH(QString, devpath);
    QFETCH(qint64, expected);
    QCOMPARE(UsbProbe::locationId(bus, devpath).value_or(-1), expected);
}

void TestUsbProbe::missingTreeGivesNothing()
{
    QCOMPARE(UsbProbe::ports("/nonexistent/sys"), (QHash<QString, PortUsb>()));
    QCOMPARE(UsbProbe::orphans({}, "/nonexistent/sys"), QList<OrphanChip>());
}

void TestUsbProbe::learnedUidsSurviveRestart()
{
    PrivateSettings settings;
    QCOMPARE(LearnedUidStore::all(), (QHash<QString, QString>()));
    QVERIFY(LearnedUidStore::remember("LN-0123456789AB", "/dev/ttyACM0"));
    QVERIFY(!LearnedUidStore::remember("LN-0123456789AB", "/dev/ttyACM0"));
    QVERIFY(LearnedUidStore::remember("LN-SECOND", "/dev/ttyUSB0"));
    QVERIFY(LearnedUidStore::remember("LN-NEWER", "/dev/ttyACM0"));

    // What another run of the program reads: a fresh settings object on the same file.
    QSettings restarted(QStringLiteral("Larkspan"), QStringLiteral("Kitewell"));
    const QVariantMap stored = restarted.value("learnedUidByPort").toMap();
    QCOMPARE(stored, (QVariantMap{{"/dev/ttyACM0", "LN-NEWER"}, {"/dev/ttyUSB0", "LN-SECOND"}}));
    QVERIFY(QFileInfo(restarted.fileName()).absoluteFilePath().startsWith(settings.path()));

    // And another process indeed: this program again, reading the store from disk.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(printStoreVariable, settings.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(child.readAllStandardOutput(),
             QByteArray("/dev/ttyACM0 LN-NEWER\n/dev/ttyUSB0 LN-SECOND\n"));
}

void TestUsbProbe::malformedStoreReadsEmpty()
{
    PrivateSettings settings;
    {
        QSettings raw(QStringLiteral("Larkspan"), QStringLiteral("Kitewell"));
        raw.setValue("learnedUidByPort", QVariantMap{{"/dev/ttyACM0", 42}, {"/dev/x", "LN-1"}});
    }
    QCOMPARE(LearnedUidStore::all(), (QHash<QString, QString>()));
    QVERIFY(LearnedUidStore::remember("LN-2", "/dev/ttyACM1"));
    QCOMPARE(LearnedUidStore::all(), (QHash<QString, QString>{{"/dev/ttyACM1", "LN-2"}}));
    {
        QSettings raw(QStringLiteral("Larkspan"), QStringLiteral("Kitewell"));
        raw.setValue("learnedUidByPort", "not a map");
    }
    QCOMPARE(LearnedUidStore::all(), (QHash<QString, QString>()));
}

// Run with KITEWELL_PRINT_STORE naming a preferences folder, the program prints the learned-UID
// store found there, one "path uid" line each, sorted, instead of running the tests.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (const QString dir = qEnvironmentVariable(printStoreVariable); !dir.isEmpty()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir);
        const QHash<QString, QString> store = LearnedUidStore::all();
        QStringList paths = store.keys();
        paths.sort();
        for (const QString &path : std::as_const(paths))
            std::printf("%s %s\n", qPrintable(path), qPrintable(store.value(path)));
        return 0;
    }
    TestUsbProbe test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_usbprobe.moc"
