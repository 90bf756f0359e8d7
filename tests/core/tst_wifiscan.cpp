// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostNetworkRows.h"
#include "WifiScan.h"

#include <QTest>

namespace {

// Row shorthand: "Office 6 -70" (channel 36 and up counts as the 5 GHz band here).
HostNetwork ap(const QString &ssid, int channel, int rssi)
{
    // The aggregate takes the signal before the channel, the reverse of the parameters here:
    // ap("Office", 36, -40) becomes {"Office", -40, 36, true}. Channel 14 still counts as 2.4 GHz.
    return HostNetwork{ssid, rssi, channel, channel > 14};
}

} // namespace

// Qt Test runs each slot once per row of its _data table. Results are compared as the text
// hostNetworkRows() makes of them, "name chN dBm" with "5G" appended when the band flag is set.
class TestWifiScan : public QObject
{
    Q_OBJECT

private slots:
    void reduce_data()
    {
        QTest::addColumn<QList<HostNetwork>>("raw");
        QTest::addColumn<QStringList>("listed");

        // Band is weighed before signal, so -70 on channel 6 beats -40 on channel 36. The next row
        // swaps the input to show that arrival order plays no part.
        QTest::newRow("2.4 GHz wins over a stronger 5 GHz")
            << QList{ap("Office", 6, -70), ap("Office", 36, -40)} << QStringList{"Office ch6 -70"};
        QTest::newRow("2.4 GHz wins when it comes second")
            << QList{ap("Office", 36, -40), ap("Office", 6, -70)} << QStringList{"Office ch6 -70"};
        QTest::newRow("stronger 2.4 GHz wins, first order")
            << QList{ap("Office", 1, -60), ap("Office", 11, -55)} << QStringList{"Office ch11 -55"};
        QTest::newRow("stronger 2.4 GHz wins, reversed order")
            << QList{ap("Office", 11, -55), ap("Office", 1, -60)} << QStringList{"Office ch11 -55"};
        // The strongest sits in the middle, so keeping simply the first or the last entry of a
        // name would fail.
        QTest::newRow("only 5 GHz: the stronger one")
            << QList{ap("Lab", 36, -70), ap("Lab", 149, -50), ap("Lab", 44, -65)}
            << QStringList{"Lab ch149 -50 5G"};
        QTest::newRow("a weaker 5 GHz never replaces 2.4 GHz")
            << QList{ap("Lab", 6, -80), ap("Lab", 36, -30), ap("Lab", 149, -20)}
            << QStringList{"Lab ch6 -80"};
        // Only a strictly stronger entry replaces the kept one: with -60 twice, channel 1 stays.
        QTest::newRow("equal signal keeps the earlier")
            << QList{ap("Same", 1, -60), ap("Same", 6, -60)} << QStringList{"Same ch1 -60"};
        QTest::newRow("strongest first")
            << QList{ap("A", 1, -40), ap("B", 6, -80), ap("C", 11, -60)}
            << QStringList{"A ch1 -40", "C ch11 -60", "B ch6 -80"};
        // The sort by signal has to be stable: at -60, B stays ahead of A because it was seen
        // first, not in alphabetical order.
        QTest::newRow("equal signals keep first-seen order")
            << QList{ap("B", 1, -60), ap("A", 6, -60), ap("C", 11, -50)}
            << QStringList{"C ch11 -50", "B ch1 -60", "A ch6 -60"};
        QTest::newRow("names are case-sensitive")
            << QList{ap("office", 1, -60), ap("Office", 6, -50)}
            << QStringList{"Office ch6 -50", "office ch1 -60"};
        // Home is sorted by the -72 of its kept 2.4 GHz entry, not by the dropped -45, so it comes
        // last instead of first.
        QTest::newRow("mixed") << QList{ap("Home", 36, -45), ap("Cafe", 1, -75), ap("Home", 1, -72),
                                        ap("Cafe", 6, -65), ap("Shop", 149, -50)}
                               << QStringList{"Shop ch149 -50 5G", "Cafe ch6 -65", "Home ch1 -72"};
        QTest::newRow("empty") << QList<HostNetwork>{} << QStringList{};
    }

    void reduce()
    {
        QFETCH(QList<HostNetwork>, raw);
        QFETCH(QStringList, listed);
        QCOMPARE(hostNetworkRows(WifiScan::reduce(raw)), listed);
    }

    // Strength is a percentage spread linearly over -100 to -40 dBm: 75 gives -100 + 75 * 0.6 =
    // -55. The frequency in MHz decides both the channel and the band flag.
    void network_data()
    {
        QTest::addColumn<QByteArray>("ssid");
        QTest::addColumn<int>("strength");
        QTest::addColumn<uint>("frequency");
        QTest::addColumn<QStringList>("listed");

        QTest::newRow("2.4 GHz channel 1")
            << QByteArray("A") << 100 << 2412u << QStringList{"A ch1 -40"};
        QTest::newRow("2.4 GHz channel 13")
            << QByteArray("A") << 0 << 2472u << QStringList{"A ch13 -100"};
        // Channel 14 lies off the 5 MHz grid: (2412 - 2407) / 5 is 1, but the same sum for 2484
        // would give 15.
        QTest::newRow("2.4 GHz channel 14")
            << QByteArray("A") << 50 << 2484u << QStringList{"A ch14 -70"};
        QTest::newRow("5 GHz channel 36")
            << QByteArray("A") << 90 << 5180u << QStringList{"A ch36 -46 5G"};
        // 1 percent is -99.4 dBm, expected as -99; cutting the 0.6 step down to 0 would give -100.
        QTest::newRow("5 GHz channel 165")
            << QByteArray("A") << 1 << 5825u << QStringList{"A ch165 -99 5G"};
        QTest::newRow("4.9 GHz channel 184")
            << QByteArray("A") << 75 << 4920u << QStringList{"A ch184 -55 5G"};
        QTest::newRow("6 GHz channel 1")
            << QByteArray("A") << 60 << 5955u << QStringList{"A ch1 -64 5G"};
        // An exception to the 6 GHz grid, which counts from 5950: 5955 gives 1 and 7115 gives 233.
        // This band sets the 5G flag too.
        QTest::newRow("6 GHz channel 2")
            << QByteArray("A") << 60 << 5935u << QStringList{"A ch2 -64 5G"};
        QTest::newRow("6 GHz channel 233")
            << QByteArray("A") << 60 << 7115u << QStringList{"A ch233 -64 5G"};
        // Without a known band the network is still listed, with channel 0 and the flag clear.
        QTest::newRow("no frequency") << QByteArray("A") << 60 << 0u << QStringList{"A ch0 -64"};
        QTest::newRow("60 GHz is no known band")
            << QByteArray("A") << 60 << 58320u << QStringList{"A ch0 -64"};
        QTest::newRow("strength above 100 clamps")
            << QByteArray("A") << 255 << 2412u << QStringList{"A ch1 -40"};
        QTest::newRow("UTF-8 name")
            << QByteArray("Кафе 5") << 50 << 2437u << QStringList{"Кафе 5 ch6 -70"};
        QTest::newRow("invalid UTF-8 still listed")
            << QByteArray("Net\xff") << 50 << 2437u
            << QStringList{QStringLiteral("Net\uFFFD ch6 -70")};
        QTest::newRow("hidden: empty name") << QByteArray() << 80 << 2412u << QStringList{};
        // Six NUL bytes are not an empty array, so a test for emptiness alone would list this
        // network.
        QTest::newRow("hidden: NUL bytes") << QByteArray(6, '\0') << 80 << 2412u << QStringList{};
    }

    void network()
    {
        QFETCH(QByteArray, ssid);
        QFETCH(int, strength);
        QFETCH(uint, frequency);
        QFETCH(QStringList, listed);
        const auto found = WifiScan::network(ssid, strength, frequency);
        // A network that is not reported becomes an empty list, which is what the hidden rows
        // expect.
        QCOMPARE(found ? hostNetworkRows({*found}) : QStringList{}, listed);
    }

    void identityAndHash()
    {
        const HostNetwork office{"Office", -70, 6, false};
        QCOMPARE(office.id(), QStringLiteral("Office|6"));
        HostNetwork louder = office;
        // The signal takes part in equality, so a change of level alone makes a different value.
        louder.rssi = -50;
        QVERIFY(office != louder);
        // Equal values built separately must hash alike, or lookups in hashed containers would
        // miss them.
        QCOMPARE(qHash(office), qHash(HostNetwork{"Office", -70, 6, false}));
    }
};

QTEST_APPLESS_MAIN(TestWifiScan)
#include "tst_wifiscan.moc"
