// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostNetworkRows.h"
#include "MockNetworkManager.h"
#include "net/HostWifi.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>

using namespace std::chrono_literals;
using Ap = MockNetworkManager::Ap;

Q_DECLARE_METATYPE(Ap)

class TestHostWifi : public QObject
{
    Q_OBJECT

    MockNetworkManager *m_mock = nullptr;

    QString addWifiDevice() { return m_mock->addWifiDevice(); }
    QString addAp(const QString &device, const Ap &ap) { return m_mock->addAp(device, ap); }
    void addProperty(const QString &path, const QString &name, const QVariant &value)
    {
        QVERIFY(m_mock->setProperty(path, name, value));
    }

    // Runs one scan to its end.
    static void scanOnce(HostWifi &wifi)
    {
        QSignalSpy done(&wifi, &HostWifi::scanningChanged);
        wifi.scan();
        QVERIFY(wifi.scanning());
        QTRY_VERIFY_WITH_TIMEOUT(!wifi.scanning(), 10000);
    }

private slots:
    void init()
    {
        m_mock = new MockNetworkManager;
        QVERIFY2(m_mock->start(), qPrintable(m_mock->error()));
    }

    void cleanup()
    {
        delete m_mock;
        m_mock = nullptr;
    }

    void scanLists_data()
    {
        QTest::addColumn<QList<Ap>>("aps");
        QTest::addColumn<QStringList>("listed");

        QTest::newRow("2.4 GHz preferred over a stronger 5 GHz")
            << QList<Ap>{{"Office", 5180, 100}, {"Office", 2437, 50}}
            << QStringList{"Office ch6 -70"};
        QTest::newRow("the stronger of two 2.4 GHz, in any order")
            << QList<Ap>{{"Office", 2412, 67}, {"Office", 2462, 75}, {"Office", 2437, 60}}
            << QStringList{"Office ch11 -55"};
        QTest::newRow("only 5 GHz: the stronger, marked")
            << QList<Ap>{{"Lab", 5180, 40}, {"Lab", 5745, 80}} << QStringList{"Lab ch149 -52 5G"};
        QTest::newRow("6 GHz is marked")
            << QList<Ap>{{"Six", 5975, 70}} << QStringList{"Six ch5 -58 5G"};
        QTest::newRow("hidden networks never appear")
            << QList<Ap>{{"", 2412, 90}, {QByteArray(4, '\0'), 2437, 90}, {"Seen", 2462, 10}}
            << QStringList{"Seen ch11 -94"};
        QTest::newRow("strongest first")
            << QList<Ap>{{"A", 2412, 100}, {"B", 2437, 33}, {"C", 2462, 67}}
            << QStringList{"A ch1 -40", "C ch11 -60", "B ch6 -80"};
        QTest::newRow("device without access points") << QList<Ap>{} << QStringList{};
    }

    void scanLists()
    {
        QFETCH(QList<Ap>, aps);
        QFETCH(QStringList, listed);
        const QString device = addWifiDevice();
        QVERIFY(!device.isEmpty());
        for (const Ap &ap : aps)
            QVERIFY(!addAp(device, ap).isEmpty());

        HostWifi wifi(m_mock->bus());
        scanOnce(wifi);
        QCOMPARE(hostNetworkRows(wifi.networks()), listed);
        QVERIFY(!wifi.failed());
        QCOMPARE(wifi.current(), std::nullopt);
    }

    // The joined network comes from the device's active access point.
    void currentNetwork()
    {
        const QString device = addWifiDevice();
        addAp(device, {"Cafe", 2412, 40});
        const QString joined = addAp(device, {"Home", 2437, 80});
        addProperty(device, QStringLiteral("ActiveAccessPoint"),
                    QVariant::fromValue(QDBusObjectPath(joined)));

        HostWifi wifi(m_mock->bus());
        QSignalSpy currentChanged(&wifi, &HostWifi::currentChanged);
        scanOnce(wifi);
        QCOMPARE(wifi.current(), std::optional(QStringLiteral("Home")));
        QCOMPARE(wifi.currentName(), QStringLiteral("Home"));
        QCOMPARE(hostNetworkRows(wifi.networks()), (QStringList{"Home ch6 -52", "Cafe ch1 -76"}));
        QCOMPARE(currentChanged.count(), 1);

        // The same answer again changes nothing observable.
        QSignalSpy networksChanged(&wifi, &HostWifi::networksChanged);
        scanOnce(wifi);
        QCOMPARE(networksChanged.count(), 0);
        QCOMPARE(currentChanged.count(), 1);
    }

    void noWifiDevice()
    {
        QVERIFY(!m_mock->addEthernetDevice().isEmpty());
        HostWifi wifi(m_mock->bus());
        scanOnce(wifi);
        QVERIFY(wifi.networks().isEmpty());
        QCOMPARE(wifi.current(), std::nullopt);
        QVERIFY(!wifi.failed());
        QCOMPARE(wifi.availability(), HostWifi::Availability::noWifiDevice);
    }

    // A bus without NetworkManager is a host without a Wi-Fi service, not a failed scan.
    void noNetworkManager()
    {
        DbusMock other;
        QVERIFY2(other.start(QStringLiteral("logind")), qPrintable(other.error()));
        HostWifi wifi(other.bus());
        scanOnce(wifi);
        QVERIFY(wifi.networks().isEmpty());
        QVERIFY(!wifi.failed());
        QCOMPARE(wifi.availability(), HostWifi::Availability::noNetworkManager);
    }

    // A refused scan request (unavailable device, a user NetworkManager does not allow, a scan
    // asked for too soon) still lists the access points NetworkManager knows; only when it will
    // not hand those out either is the scan failed, with an empty list and the joined network
    // still reported.
    void refusedScan()
    {
        const QString device = addWifiDevice();
        const QString joined = addAp(device, {"Home", 2437, 80});
        addAp(device, {"Lab", 5180, 90});
        addProperty(device, QStringLiteral("ActiveAccessPoint"),
                    QVariant::fromValue(QDBusObjectPath(joined)));
        HostWifi wifi(m_mock->bus());
        QCOMPARE(wifi.availability(), HostWifi::Availability::available);

        QVERIFY(m_mock->refuseScan(device));
        scanOnce(wifi);
        QVERIFY(!wifi.failed());
        QCOMPARE(hostNetworkRows(wifi.networks()),
                 (QStringList{"Lab ch36 -46 5G", "Home ch6 -52"}));
        QCOMPARE(wifi.current(), std::optional(QStringLiteral("Home")));

        QVERIFY(m_mock->refuseList(device));
        QSignalSpy failedChanged(&wifi, &HostWifi::failedChanged);
        scanOnce(wifi);
        QVERIFY(wifi.failed());
        QVERIFY(wifi.networks().isEmpty());
        QCOMPARE(wifi.current(), std::optional(QStringLiteral("Home")));
        QCOMPARE(wifi.availability(), HostWifi::Availability::available);
        QCOMPARE(failedChanged.count(), 1);

        // The next scan starts by clearing failed again.
        wifi.scan();
        QVERIFY(!wifi.failed());
        QTRY_VERIFY_WITH_TIMEOUT(!wifi.scanning(), 10000);
        QVERIFY(wifi.failed());
    }

    // scanning is set before the work and cleared after the result; everything is published
    // on the main thread in the order networks, current, scanning, failed.
    void publishesOnMainThread()
    {
        const QString device = addWifiDevice();
        const QString joined = addAp(device, {"Home", 2437, 80});
        addProperty(device, QStringLiteral("ActiveAccessPoint"),
                    QVariant::fromValue(QDBusObjectPath(joined)));
        HostWifi wifi(m_mock->bus());
        QStringList events;
        bool offMainThread = false;
        const auto note = [&](const QString &what) {
            offMainThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
            events << what;
        };
        connect(&wifi, &HostWifi::networksChanged, this, [&] { note("networks"); });
        connect(&wifi, &HostWifi::currentChanged, this, [&] { note("current"); });
        connect(&wifi, &HostWifi::scanningChanged, this,
                [&] { note(wifi.scanning() ? "scanning" : "idle"); });

        wifi.scan();
        QCOMPARE(events, QStringList{"scanning"});
        wifi.scan(); // ignored while the first runs
        QTRY_VERIFY_WITH_TIMEOUT(!wifi.scanning(), 10000);
        QCOMPARE(events, (QStringList{"scanning", "networks", "current", "idle"}));
        QVERIFY(!offMainThread);
    }

    // Where the device reports when a scan finished, the scan waits for it, and still lists
    // what is there when it never does.
    void waitsForScanToFinish()
    {
        const QString device = addWifiDevice();
        addAp(device, {"Home", 2437, 80});
        addProperty(device, QStringLiteral("LastScan"), QVariant::fromValue(qint64(1000)));
        {
            HostWifi wifi(m_mock->bus(), HostWifi::Timings{300ms, 20ms});
            scanOnce(wifi);
            QCOMPARE(hostNetworkRows(wifi.networks()), QStringList{"Home ch6 -52"});
            QVERIFY(!wifi.failed());
        }
        // This device finishes its scan at once: no need to sit out a long settle time.
        const QDBusMessage reply =
            m_mock->control(QStringLiteral("AddMethod"),
                            {MockNetworkManager::wirelessIface, QStringLiteral("RequestScan"),
                             QStringLiteral("a{sv}"), QString(),
                             QStringLiteral("self.Set('%1', 'LastScan', dbus.Int64(2000))")
                                 .arg(MockNetworkManager::wirelessIface)},
                            device);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        HostWifi wifi(m_mock->bus(), HostWifi::Timings{600s, 20ms});
        scanOnce(wifi);
        QCOMPARE(hostNetworkRows(wifi.networks()), QStringList{"Home ch6 -52"});
    }

    // The scanner may go away while a scan waits for the device; the scan's late answers must
    // not touch it. It lives in memory the test owns and clears once it is destroyed: anything
    // written there afterwards is the late result delivered to a dead scanner.
    void destroyedWhileScanning()
    {
        const QString device = addWifiDevice();
        addAp(device, {"Home", 2437, 80});
        // The device never reports its scan finished: the scan waits out its settle time.
        addProperty(device, QStringLiteral("LastScan"), QVariant::fromValue(qint64(1000)));
        const HostWifi::Timings timings{200ms, 20ms};
        alignas(HostWifi) std::array<std::byte, sizeof(HostWifi)> place{};
        auto *wifi = new (place.data()) HostWifi(m_mock->bus(), timings);
        // A check that fails before the scanner is destroyed below still destroys it, so its late
        // answers never land in this function's stack once it has returned.
        auto destroy = qScopeGuard([&wifi] {
            if (wifi)
                std::exchange(wifi, nullptr)->~HostWifi();
        });
        wifi->scan();
        QTRY_COMPARE_WITH_TIMEOUT(m_mock->methodCalls(device, QStringLiteral("RequestScan")), 1,
                                  10000);
        destroy.dismiss();
        std::exchange(wifi, nullptr)->~HostWifi();
        place.fill(std::byte{0});

        // The scan goes on to read the access points; its answers find no scanner.
        QTRY_COMPARE_WITH_TIMEOUT(m_mock->methodCalls(device, QStringLiteral("GetAllAccessPoints")),
                                  1, 10000);
        // A second scanner on the same connection: its answers come after the first one's, so
        // once it has its list the first scan's last answer is in too.
        HostWifi next(m_mock->bus(), timings);
        scanOnce(next);
        QCOMPARE(hostNetworkRows(next.networks()), QStringList{"Home ch6 -52"});
        QCOMPARE(m_mock->methodCalls(device, QStringLiteral("GetAllAccessPoints")), 2);
        QVERIFY(
            std::all_of(place.begin(), place.end(), [](std::byte b) { return b == std::byte{0}; }));
    }
};

QTEST_GUILESS_MAIN(TestHostWifi)
#include "tst_hostwifi.moc"
