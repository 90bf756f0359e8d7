// SPDX-License-Identifier: GPL-3.0-or-later
// The box's Wi-Fi over time as the parsed state builds it from console lines: one reading per
// second, the last day only, boots, drops and errors at their times, and the report's summary.
#include "BoxState.h"
#include "SupportReport.h"

#include <QTest>

namespace {

// A whole second, so offsets 0 to 999 fall into one clock second and 1000 starts the next.
const QDateTime origin = QDateTime(QDate(2024, 5, 1), QTime(9, 0, 0)); // local, as the session
const qint64 originMs = origin.toMSecsSinceEpoch();

// "ms text" per entry: the line arrives that many milliseconds after the origin.
BoxState fed(const QStringList &timedLines)
{
    BoxState state;
    for (const QString &entry : timedLines) {
        const qsizetype space = entry.indexOf(u' ');
        state.ingest(entry.mid(space + 1), origin.addMSecs(entry.left(space).toLongLong()));
    }
    return state;
}

// "offset:dbm" per reading, offsets from the origin.
QString describe(const QList<WifiTimeline::Reading> &readings)
{
    QStringList out;
    // Offsets keep the expected texts free of the time zone: a reading of -64 taken at the origin
    // is written "0:-64".
    for (const WifiTimeline::Reading &r : readings)
        out.append(QString::number(r.at - originMs) + u':' + QString::number(r.dbm));
    return out.join(u' ');
}

// Builds the console line from which the state reads a drop. The numbers and the name come back as
// fields: dropLine(201, "NO_AP_FOUND", -71) is expected as reason 201, that name and -71.
QString dropLine(int reason, const char *name, int rssi)
{
    return QStringLiteral("W (1) wifi_mgr: STA відвалився: причина %1 (%2), RSSI був %3")
        .arg(reason)
        .arg(QLatin1String(name))
        .arg(rssi);
}

} // namespace

// Each test feeds console lines with chosen arrival times into a fresh BoxState and looks at its
// timeline, so no test waits for real time or depends on another.
class TestWifiTimeline : public QObject
{
    Q_OBJECT

private slots:
    void readings_data();
    void readings();
    void unchangedReadingIsNoChange();
    void holdsTheLastDay();
    void dropsAreCapped();
    void marksAtTheirTimes();
    void summaryLine_data();
    void summaryLine();
    void anotherBoxStartsAfresh();
};

void TestWifiTimeline::readings_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected");

    // The point keeps the time of the second's first reading and takes the value of its last: 0,
    // 400 and 999 ms become the one point 0:-64.
    QTest::newRow("newest in a second wins")
        << QStringList{"0 rssi=-60", "400 rssi=-62", "999 ip=1.2.3.4 rssi=-64"} << "0:-64";
    QTest::newRow("each second its own point")
        << QStringList{"0 rssi=-60", "1000 rssi=-61", "2500 rssi=-70"} << "0:-60 1000:-61 2500:-70";
    // Only 200 ms apart, yet two points, because the clock's second changes at 1000. A gap
    // measured from the previous reading would merge them.
    QTest::newRow("seconds are the clock's")
        << QStringList{"900 rssi=-60", "1100 rssi=-61"} << "900:-60 1100:-61";
    QTest::newRow("last value of a line") << QStringList{"0 rssi=-50 rssi=-70"} << "0:-70";
    // A value of 0 is stored as a point of its own, so the gap between -60 and -58 stays visible.
    QTest::newRow("no signal breaks the line")
        << QStringList{"0 rssi=-60", "1000 rssi=0", "2000 rssi=-58"} << "0:-60 1000:0 2000:-58";
    // Text, positive numbers and values as low as -300 are ignored without leaving a gap; -127 is
    // still accepted.
    QTest::newRow("not signal values")
        << QStringList{"0 rssi=abc", "1000 rssi=5", "2000 rssi=-300", "3000 rssi=-127"}
        << "3000:-127";
    QTest::newRow("events and boots report no fields")
        << QStringList{"0 >> wifi up rssi=-50", "1000 ets Jun  8 2016 rssi=-50",
                       "2000 !! weak rssi=-90"}
        << "";
    QTest::newRow("error lines of the logging library do")
        << QStringList{"0 E (5) wifi: lost rssi=-91"} << "0:-91";
    QTest::newRow("status report is not read for fields")
        << QStringList{"0 >> status: {\"rssi\":-61}", "1000 x status: {\"rssi\":-61}"} << "";
    // A time before the newest point changes that point instead of adding one: -66 lands on 5000.
    // The list thus stays in time order, which trimming by age relies on.
    QTest::newRow("clock set back counts as the last second")
        << QStringList{"5000 rssi=-60", "2000 rssi=-66", "6000 rssi=-61"} << "5000:-66 6000:-61";
    // The key has to match whole: rssi_ap is another field and must not be read as rssi.
    QTest::newRow("other keys leave it")
        << QStringList{"0 rssi=-60", "1000 heap=5 rssi_ap=-1"} << "0:-60";
}

void TestWifiTimeline::readings()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    QCOMPARE(describe(fed(lines).timeline.readings), expected);
}

// The view redraws on a new revision only: a box repeating its value costs nothing.
void TestWifiTimeline::unchangedReadingIsNoChange()
{
    BoxState state = fed({"0 rssi=-60"});
    // A copy of the number, since the following lines change the same state.
    const qint64 revision = state.timeline.revision;
    // The same value within the same second, then a line without a signal: neither may raise the
    // revision.
    state.ingest(u"rssi=-60 heap=1", origin.addMSecs(300));
    state.ingest(u"heap=2", origin.addMSecs(1300));
    QCOMPARE(state.timeline.revision, revision);
    // Still in the second of the only reading, so -61 replaces -60 there, and that is a change to
    // draw.
    state.ingest(u"rssi=-61", origin.addMSecs(400));
    QVERIFY(state.timeline.revision > revision);
}

// 30 hours of a box reporting every ten minutes, booting and failing every hour: each list
// keeps the 24 hours before its newest entry.
void TestWifiTimeline::holdsTheLastDay()
{
    BoxState state;
    const qint64 minute = 60000;
    // Both ends are included: 181 readings, and 31 rounds of boot, error and drop at hours 0 to
    // 30.
    for (qint64 m = 0; m <= 30 * 60; m += 10) {
        const QDateTime at = origin.addMSecs(m * minute);
        // The value cycles through -50, -60, -70 and -80, so each reading differs from the one
        // before.
        state.ingest(QStringLiteral("rssi=-%1").arg(50 + m % 40), at);
        if (m % 60 == 0) {
            state.ingest(u"ets Jun  8 2016 00:22:57", at);
            state.ingest(u"E (1) x: fail", at);
            state.ingest(dropLine(201, "NO_AP_FOUND", -80), at);
        }
    }
    const WifiTimeline &t = state.timeline;
    const qint64 last = originMs + 30 * 60 * minute;
    // The extra one is the reading exactly 24 hours before the newest: an entry at the limit is
    // kept. By the same rule the hourly lists hold 25 entries, hours 6 to 30.
    QCOMPARE(t.readings.size(), 24 * 6 + 1);
    QCOMPARE(t.readings.first().at, last - WifiTimeline::keptMs);
    QCOMPARE(t.readings.last().at, last);
    QCOMPARE(t.boots.size(), 25);
    QCOMPARE(t.boots.first(), last - WifiTimeline::keptMs);
    QCOMPARE(t.errors.size(), 25);
    QCOMPARE(t.drops.size(), 25);
    // The report counts every drop of the box, also those no longer drawn.
    QCOMPARE(t.dropsSeen, 31);
    // Trimming leaves the start alone, so it is still the box's first line and not the oldest kept
    // entry.
    QCOMPARE(*t.since, originMs);
    // The parsed state keeps its own lists as before.
    QCOMPARE(state.boots.size(), 31);
}

void TestWifiTimeline::dropsAreCapped()
{
    BoxState state;
    // All 600 drops arrive within one second, so age removes none of them and only the cap can.
    // Unlike readings, drops of the same second are not merged.
    for (int i = 0; i < 600; ++i)
        state.ingest(dropLine(200 + i % 6, "BEACON_TIMEOUT", -70 - i % 20), origin.addMSecs(i));
    QCOMPARE(state.timeline.drops.size(), WifiTimeline::maxDrops);
    // The oldest go first: with drops one millisecond apart, a first entry at 100 means that drops
    // 0 to 99 were removed.
    QCOMPARE(state.timeline.drops.first().at, originMs + 100);
    QCOMPARE(state.timeline.dropsSeen, 600);
}

void TestWifiTimeline::marksAtTheirTimes()
{
    const BoxState state = fed({
        "0 I (1) boot: hello",
        "1000 ets Jun  8 2016 00:22:57",
        "1010 rst:0x1 (POWERON_RESET),boot:0x13",
        "4500 ESP-ROM:esp32s3-20210327",
        "5000 E (10) wifi: fail",
        "5100 !! BMS не відповідає",
        "5999 abort() was called",
        "6000 Guru Meditation Error",
        "7250 " + dropLine(201, "NO_AP_FOUND", -71),
        "8000 STA відвалився: причина 8 (ASSOC_LEAVE)",
    });
    const WifiTimeline &t = state.timeline;
    // Any line starts the clock, here a plain log line that leaves no mark.
    QCOMPARE(*t.since, originMs);
    // The banner's lines within 3 s are one boot.
    QCOMPARE(t.boots, (QList<qint64>{originMs + 1000, originMs + 4500}));
    // Errors are counted per clock second under the time of the first: 5000, 5100 and 5999 make 3,
    // and 6000 opens the next entry. The box's own "!!" lines, the abort and the panic count like
    // logged errors.
    QCOMPARE(t.errors, (QList<WifiTimeline::Errors>{{originMs + 5000, 3}, {originMs + 6000, 1}}));
    // The second drop has neither a log prefix nor a signal; it is still recorded, with its signal
    // left empty.
    QCOMPARE(t.drops, (QList<WifiTimeline::Drop>{{originMs + 7250, 201, "NO_AP_FOUND", -71},
                                                 {originMs + 8000, 8, "ASSOC_LEAVE", {}}}));
    // The -71 in a drop line describes the lost link and is not a reading.
    QVERIFY(!t.hasSignal());
}

void TestWifiTimeline::summaryLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<qint64>("untilMs");
    QTest::addColumn<QString>("expected");

    const qint64 hour = 3600000;
    // With no line heard there is no start to count from, so the hours stay 0.00 and the rate is a
    // dash although an hour is asked for.
    QTest::newRow("nothing heard") << QStringList{} << hour
                                   << "wifi: rssi_min=- rssi_median=- rssi_max=- readings=0 "
                                      "drops=0 hours=0.00 drops_per_hour=-";
    // One drop in half an hour gives 2.00 per hour. The 0 is left out of the figures; counted in,
    // it would be the maximum.
    QTest::newRow("no signal is not a reading")
        << QStringList{"0 rssi=0", "1000 " + dropLine(200, "BEACON_TIMEOUT", -90)} << hour / 2
        << "wifi: rssi_min=- rssi_median=- rssi_max=- readings=0 drops=1 hours=0.50 "
           "drops_per_hour=2.00";
    // Sorted, the values are -70, -62 and -50 once the 0 is left out, so the median is the middle
    // one, not the second to arrive.
    QTest::newRow("odd count")
        << QStringList{"0 rssi=-70", "1000 rssi=-50", "2000 rssi=0", "3000 rssi=-62"} << 2 * hour
        << "wifi: rssi_min=-70 rssi_median=-62 rssi_max=-50 readings=3 drops=0 hours=2.00 "
           "drops_per_hour=0.00";
    // The middle two of -70, -64, -61 and -50 average to -62.5; the half is kept in the text.
    QTest::newRow("even count takes the middle two")
        << QStringList{"0 rssi=-70", "1000 rssi=-61", "2000 rssi=-64", "3000 rssi=-50"} << 3 * hour
        << "wifi: rssi_min=-70 rssi_median=-62.5 rssi_max=-50 readings=4 drops=0 hours=3.00 "
           "drops_per_hour=0.00";
    // The three values share a second and only the last, -60, remains, so -40 does not show up as
    // the maximum. One drop in three hours is 0.33.
    QTest::newRow("thinned readings count once")
        << QStringList{"0 rssi=-40", "10 rssi=-60", "20 rssi=-60",
                       "30 " + dropLine(8, "ASSOC_LEAVE", -60)}
        << 3 * hour
        << "wifi: rssi_min=-60 rssi_median=-60 rssi_max=-60 readings=1 drops=1 hours=3.00 "
           "drops_per_hour=0.33";
    // The end lies before the first line at 5000: the hours stop at zero instead of going
    // negative, and the rate is a dash, not a division by zero.
    QTest::newRow("asked before the first line")
        << QStringList{"5000 rssi=-60"} << qint64(0)
        << "wifi: rssi_min=-60 rssi_median=-60 rssi_max=-60 readings=1 drops=0 hours=0.00 "
           "drops_per_hour=-";
}

void TestWifiTimeline::summaryLine()
{
    QFETCH(QStringList, lines);
    QFETCH(qint64, untilMs);
    QFETCH(QString, expected);
    const WifiTimeline::Summary summary = fed(lines).timeline.summary(originMs + untilMs);
    QCOMPARE(SupportReport::wifiSummary(summary), expected);
}

// The timeline is the box's, like the rest of the parsed state: another box's UID starts both
// afresh, and its first line starts the new timeline's clock.
void TestWifiTimeline::anotherBoxStartsAfresh()
{
    // Fills all four lists, so the checks for emptiness below have something to lose. The last
    // line repeats the same UID, which must not start the timeline afresh.
    BoxState state = fed({"0 dev=LN-A rssi=-60", "1000 ets Jun  8 2016 00:22:57",
                          "2000 " + dropLine(201, "NO_AP_FOUND", -80), "3000 E (1) x: fail",
                          "4000 dev=LN-A rssi=-62"});
    QCOMPARE(state.timeline.readings.size(), 2);
    // The line that names the new box also carries a reading, which has to land in the new
    // timeline and not be lost with the old one.
    state.ingest(u"dev=LN-B ip=10.0.0.9 rssi=-71", origin.addSecs(60));
    const WifiTimeline &t = state.timeline;
    QCOMPARE(*t.since, originMs + 60000);
    QCOMPARE(describe(t.readings), "60000:-71");
    QVERIFY(t.drops.isEmpty() && t.boots.isEmpty() && t.errors.isEmpty());
    // 3660000 is one hour after the new start at 60000, hence hours=1.00 below. The old box's drop
    // must be gone from the running count as well as from the list.
    QCOMPARE(t.summary(originMs + 3660000).drops, 0);
    QCOMPARE(SupportReport::wifiSummary(t.summary(originMs + 3660000)),
             "wifi: rssi_min=-71 rssi_median=-71 rssi_max=-71 readings=1 drops=0 hours=1.00 "
             "drops_per_hour=0.00");
}

QTEST_APPLESS_MAIN(TestWifiTimeline)
#include "tst_wifitimeline.moc"
