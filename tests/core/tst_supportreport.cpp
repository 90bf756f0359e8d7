// SPDX-License-Identifier: GPL-3.0-or-later
#include "SupportReport.h"

#include <QTest>
#include <QTimeZone>

#include <ctime>

namespace {

// The report must not depend on the host's zone: run under one far from UTC, with a
// quarter-hour offset so that an hour-only correction would show as well.
const bool zoneSet = [] {
    // This runs while globals are initialised, before main and so before the tests convert any
    // time. The zone is 5:45 ahead of UTC: 14:07 in UTC is 19:52 there.
    qputenv("TZ", "Asia/Kathmandu");
    // Makes the C library read TZ again, in case it has already loaded the host's zone.
    tzset();
    return true;
}();

// The trailing Z in the text makes the result a UTC time. The format also accepts text without
// milliseconds. Text that does not parse gives an invalid QDateTime, not an error.
QDateTime utc(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs);
}

// The same instant held as local time, as the session's clock produces it.
QDateTime local(const char *iso)
{
    return utc(iso).toLocalTime();
}

} // namespace

// Checks the text of the support report down to its line breaks, along with the two helpers that
// write the LAN answer and the time stamps. Most inputs are local times in a zone far from UTC
// while the expected text is in UTC, so a missing conversion shows up as a wrong hour.
class TestSupportReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rendersAFullReportByteForByte();
    void rendersAnEmptyState();
    void showsAnEmptyLanAnswer();
    void writesTheLanAnswer_data();
    void writesTheLanAnswer();
    void writesTimeStampsInUtcWithMilliseconds();
};

void TestSupportReport::initTestCase()
{
    QVERIFY(zoneSet);
    // If the zone could not be loaded, local time would equal UTC and the other tests would pass
    // without proving anything. A failure in initTestCase keeps Qt Test from running them.
    QVERIFY2(local("2024-03-05T14:07:09.123Z").offsetFromUtc() != 0,
             "the test needs a host zone other than UTC");
}

void TestSupportReport::rendersAFullReportByteForByte()
{
    BoxState state;
    // The values are looked up by key and the report follows fieldOrder. The Cyrillic key shows
    // that names outside ASCII survive.
    state.fields = {{"ip", "192.168.1.50"}, {"rssi", "-61"}, {"мережа", "Office"}};
    // "fw" is listed without a value: it is written with an empty one.
    state.fieldOrder = {"ip", "rssi", "fw", "мережа"};
    // Goes into the report as it is, on a line of its own after the listed fields.
    state.lastStatusJSON = R"({"up":12})";
    // The first drop has neither signal nor bssid and prints "-" for both; the second fills every
    // column.
    state.wifiDrops = {
        {local("2024-03-05T14:00:00.000Z"), WifiDrop{201, "NO_AP_FOUND", std::nullopt, {}}},
        {local("2024-03-05T14:01:02.500Z"),
         WifiDrop{8, "ASSOC_LEAVE", -71, QString("aa:bb:cc:dd:ee:ff")}},
    };
    state.boots = {local("2024-03-05T13:59:58.007Z")};
    // An hour of the box's Wi-Fi: three readings with a signal, one without, two drops.
    const qint64 hourBefore = utc("2024-03-05T13:07:09.123Z").toMSecsSinceEpoch();
    // The timeline starts exactly one hour before the report's creation time, which gives
    // hours=1.00 and, with two drops, drops_per_hour=2.00.
    state.timeline.begin(hourBefore);
    qint64 minute = 0;
    // Readings fall one minute apart, starting a minute after the beginning. The 0 means no signal
    // and is left out: -70, -65 and -60 remain, so readings=3 and the median is -65.
    for (int dbm : {-70, 0, -60, -65})
        state.timeline.addReading(hourBefore + 60000 * ++minute, dbm);
    // Both drops lie between 13:07:09 and 14:07:09, so both count in the summary line as well as
    // in their own section.
    for (const BoxState::TimedDrop &d : state.wifiDrops)
        state.timeline.addDrop(d.at.toMSecsSinceEpoch(), d.drop);

    // The values are given by position, so they must follow the order of the members. In the
    // console entries the flag marks a sent line, which gets an arrow and is redacted.
    const SupportReport report{
        "1.4 (27)",
        "Debian GNU/Linux 12 (bookworm) 6.1.0",
        QString("/dev/ttyACM0"),
        local("2024-03-05T14:07:09.123Z"),
        state,
        {
            {local("2024-03-05T14:07:02.117Z"), "token abc", true},
            {local("2024-03-05T14:07:02.301Z"), "OK", false},
            {local("2024-03-05T14:07:03.000Z"), "wifi Office pass word", true},
            // A received line is shown as printed, even when it looks like a secret.
            {local("2024-03-05T14:07:04.000Z"), "token xyz", false},
        },
        QString("{\n    \"a\": 1\n}"),
    };

    const QString expected = QString::fromUtf8(
        "LARKSPAN KITEWELL REPORT\n"
        "created: 2024-03-05T14:07:09.123Z\n"
        "app: 1.4 (27)  macOS: Debian GNU/Linux 12 (bookworm) 6.1.0\n"
        "port: /dev/ttyACM0\n"
        "wifi: rssi_min=-70 rssi_median=-65 rssi_max=-60 readings=3 drops=2 hours=1.00 "
        "drops_per_hour=2.00\n"
        "\n"
        "== FIELDS ==\n"
        "ip=192.168.1.50\n"
        "rssi=-61\n"
        "fw=\n"
        "мережа=Office\n"
        "status_json={\"up\":12}\n"
        "\n"
        "== WIFI DROPS (2) ==\n"
        "2024-03-05T14:00:00.000Z reason=201 NO_AP_FOUND rssi=- bssid=-\n"
        "2024-03-05T14:01:02.500Z reason=8 ASSOC_LEAVE rssi=-71 bssid=aa:bb:cc:dd:ee:ff\n"
        "\n"
        "== BOOTS SEEN (1) ==\n"
        "2024-03-05T13:59:58.007Z\n"
        "\n"
        "== LAN /api ==\n"
        "{\n"
        "    \"a\": 1\n"
        "}\n"
        "\n"
        "== CONSOLE (4 lines) ==\n"
        "2024-03-05T14:07:02.117Z → token ••••\n"
        "2024-03-05T14:07:02.301Z OK\n"
        "2024-03-05T14:07:03.000Z → wifi Office ••••\n"
        "2024-03-05T14:07:04.000Z token xyz\n");
    QCOMPARE(report.render(), expected);
    QCOMPARE(report.render().toUtf8(), expected.toUtf8());
}

void TestSupportReport::rendersAnEmptyState()
{
    // The LAN answer is absent here, so its whole section is missing from the text, while the
    // other sections keep their headings with a count of zero.
    const SupportReport report{"dev (?)",  "", std::nullopt, utc("2024-01-01T00:00:00.000Z"),
                               BoxState(), {}, std::nullopt};
    // A timeline that was never begun covers 0.00 hours. The rate is then "-", since there is
    // nothing to divide by.
    QCOMPARE(report.render(), QString("LARKSPAN KITEWELL REPORT\n"
                                      "created: 2024-01-01T00:00:00.000Z\n"
                                      "app: dev (?)  macOS: \n"
                                      "port: -\n"
                                      "wifi: rssi_min=- rssi_median=- rssi_max=- readings=0 "
                                      "drops=0 hours=0.00 drops_per_hour=-\n"
                                      "\n"
                                      "== FIELDS ==\n"
                                      "\n"
                                      "== WIFI DROPS (0) ==\n"
                                      "\n"
                                      "== BOOTS SEEN (0) ==\n"
                                      "\n"
                                      "== CONSOLE (0 lines) ==\n"));
}

void TestSupportReport::showsAnEmptyLanAnswer()
{
    // The last value is a present but empty answer, not std::nullopt: the heading must appear,
    // followed by an empty line where the body would be.
    SupportReport report{"1.0",      "x", std::nullopt, utc("2024-01-01T00:00:00.000Z"),
                         BoxState(), {},  QString()};
    QVERIFY(report.render().endsWith("== BOOTS SEEN (0) ==\n"
                                     "\n"
                                     "== LAN /api ==\n"
                                     "\n"
                                     "\n"
                                     "== CONSOLE (0 lines) ==\n"));
}

void TestSupportReport::writesTheLanAnswer_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("section");

    // A JSON body is laid out again with four spaces of indent and ends in a line feed. Other
    // bodies are kept as text.
    QTest::newRow("JSON") << 200 << QByteArray(R"({"a":1})") << "{\n    \"a\": 1\n}\n";
    QTest::newRow("empty") << 200 << QByteArray() << "The answer was empty.";
    // The status sentence comes first and the body follows on the next line. An empty body is
    // spelled out, so that it cannot be mistaken for a lost one.
    QTest::newRow("refusal without a body")
        << 503 << QByteArray()
        << "The box refused the request: HTTP 503 Service Unavailable.\nThe answer was empty.";
    // No reason phrase is known for this status, so the sentence ends after the number, with no
    // stray space before the full stop.
    QTest::newRow("status without words")
        << 429 << QByteArray("slow down") << "The box refused the request: HTTP 429.\nslow down";
    // A redirect is worded apart from a refusal, because the box did answer.
    QTest::newRow("redirect") << 302 << QByteArray()
                              << "The box answered with a redirect, which is not followed: HTTP "
                                 "302 Found.\nThe answer was empty.";
}

void TestSupportReport::writesTheLanAnswer()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, section);
    QCOMPARE(SupportReport::lanAnswer(status, body), section);
}

void TestSupportReport::writesTimeStampsInUtcWithMilliseconds()
{
    // In the test's zone this instant is already 05:44:59.999 on 1 January 2025, so unconverted
    // local time would get even the year wrong.
    QCOMPARE(SupportReport::timestamp(local("2024-12-31T23:59:59.999Z")),
             QString("2024-12-31T23:59:59.999Z"));
    // The input has no milliseconds, yet three digits are written, which keeps all stamps the same
    // width.
    QCOMPARE(SupportReport::timestamp(local("2024-06-01T12:00:00Z")),
             QString("2024-06-01T12:00:00.000Z"));
    // A fixed offset three hours behind UTC, apart from the host's zone: 20:00 becomes 23:00, and
    // 50 milliseconds are padded to .050.
    const QDateTime offset(QDate(2024, 3, 5), QTime(20, 0, 0, 50), QTimeZone(-3 * 3600));
    QCOMPARE(SupportReport::timestamp(offset), QString("2024-03-05T23:00:00.050Z"));
}

QTEST_APPLESS_MAIN(TestSupportReport)
#include "tst_supportreport.moc"
