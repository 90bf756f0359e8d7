// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoxState.h"

#include <QTest>

using Offsets = QList<qint64>;

// Fixed and in UTC, so results depend neither on the machine's clock nor on its time zone. Row
// offsets are added to this moment.
static const QDateTime t0 = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);

// Feeds console lines with made-up times to a BoxState and checks what it gathers from them:
// fields, boots, errors, Wi-Fi drops and the last status object. Each test starts from a fresh
// state and hands lines to ingest() in order, because what a line means can depend on those before
// it, as with boot banners and box names. Tests with a matching _data slot run once per row of its
// table. The rest feed lines in loops to reach limits, or look at a state that has seen nothing.
class TestBoxState : public QObject
{
    Q_OBJECT

private slots:
    void ingest_data();
    void ingest();
    void resetLoop_data();
    void resetLoop();
    void dropsAreTimedAndCapped();
    void fieldKeysAreBounded();
    void boxName_data();
    void boxName();
    void lanIP_data();
    void lanIP();
    void rssi_data();
    void rssi();
    void signalKey_data();
    void signalKey();
    void freshStateAndCuratedTable();
};

void TestBoxState::ingest_data()
{
    // Lines are fed at t0 plus the offsets; fields are given as key=value in their first order.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Offsets>("offsetsMs");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<Offsets>("bootOffsetsMs");
    QTest::addColumn<qint64>("errors");
    QTest::addColumn<std::optional<QString>>("statusJSON");
    QTest::addColumn<int>("drops");

    using J = std::optional<QString>;
    // The opening line of a ROM banner and the line with its reset cause. Either can mark a boot,
    // but together they must count as one.
    const QString ets = QStringLiteral("ets Jun  8 2016 00:22:57");
    const QString rst = QStringLiteral("rst:0x1 (POWERON_RESET),boot:0x13");

    QTest::newRow("banner lines within 3 s are one boot")
        << QStringList{ets, rst} << Offsets{0, 10} << QStringList{} << Offsets{0} << 0ll << J()
        << 0;
    // At 3500 ms the reset cause is too late to belong to the first banner line, so it counts as a
    // boot of its own.
    QTest::newRow("banner 3.5 s later is a second boot")
        << QStringList{ets, rst} << Offsets{0, 3500} << QStringList{} << Offsets{0, 3500} << 0ll
        << J() << 0;
    // The third line comes 1000 ms after the previous banner line but a full 3000 ms after the
    // boot, and a second boot is expected. resetLoop() covers banners that repeat much sooner.
    QTest::newRow("window counts from the last boot, not the last banner line")
        << QStringList{ets, rst, ets} << Offsets{0, 2000, 3000} << QStringList{} << Offsets{0, 3000}
        << 0ll << J() << 0;
    // With the opening line at 0, the reset cause still belongs to the same boot at 2999 ms.
    QTest::newRow("banner just inside the window")
        << QStringList{ets, rst} << Offsets{0, 2999} << QStringList{} << Offsets{0} << 0ll << J()
        << 0;
    // Times may run backwards, for example when the clock is set. A minute earlier must not look
    // like a long gap.
    QTest::newRow("banner before the last boot counts as the same boot")
        << QStringList{ets, rst} << Offsets{0, -60000} << QStringList{} << Offsets{0} << 0ll << J()
        << 0;
    // The line also holds a field, a status object and a drop. Once it is taken as a boot, none of
    // these may be recorded.
    QTest::newRow("boot line is searched for nothing else")
        << QStringList{"rst:0x1 ip=1.2.3.4 status: {} STA відвалився: причина 2 (X)"} << Offsets{0}
        << QStringList{} << Offsets{0} << 0ll << J() << 0;
    QTest::newRow("event line feeds no fields") << QStringList{">> wifi ip=1.2.3.4"} << Offsets{0}
                                                << QStringList{} << Offsets{} << 0ll << J() << 0;
    // The first line fixes the order as ip, dev. Later lines only change the values, and within
    // the last line ip=6 beats ip=5, so the result is ip=6, dev=B.
    QTest::newRow("field keeps its first place, last value wins")
        << QStringList{"ip=1.2.3.4 dev=A", "dev=B ip=-", "ip=5 ip=6"} << Offsets{0, 1, 2}
        << QStringList{"ip=6", "dev=B"} << Offsets{} << 0ll << J() << 0;
    // Lines starting with "!!" raise the error count but are not searched for fields, unlike the
    // "E (10)" line of the next row.
    QTest::newRow("firmware error counts and feeds no fields")
        << QStringList{"!! fail code=5"} << Offsets{0} << QStringList{} << Offsets{} << 1ll << J()
        << 0;
    QTest::newRow("logging library error counts and feeds fields")
        << QStringList{"E (10) x: code=5"} << Offsets{0} << QStringList{"code=5"} << Offsets{}
        << 1ll << J() << 0;
    QTest::newRow("crash counts") << QStringList{"Guru Meditation Error: Core  1 panic'ed",
                                                 "abort() was called"}
                                  << Offsets{0, 1} << QStringList{} << Offsets{} << 2ll << J() << 0;
    // Each of the five lines adds one error, but none of them is a boot: that takes a line of the
    // ROM banner.
    QTest::newRow("reset reports count as errors")
        << QStringList{"assert failed: app_main main.c:12 (ok)",
                       "CORRUPT HEAP: Bad head at 0x3ffb8a04.", "Brownout detector was triggered",
                       "Stack smashing protect failure!", "***ERROR*** A stack overflow in task t"}
        << Offsets{0, 1, 2, 3, 4} << QStringList{} << Offsets{} << 5ll << J() << 0;
    // The comma after a value separates the pairs and must not become part of "1" or "20480".
    QTest::newRow("trailing comma of a field")
        << QStringList{"I (9) app: status=1, heap=20480,"} << Offsets{0}
        << QStringList{"status=1", "heap=20480"} << Offsets{} << 0ll << J() << 0;
    // The object contains text that looks like a field, so searching it would wrongly yield an ip.
    // The row also shows that a status object is taken from a ">>" line, although such lines feed
    // no fields.
    QTest::newRow("status object is kept whole and not mined")
        << QStringList{R"(>> status: {"ip=1.2.3.4":1})"} << Offsets{0} << QStringList{} << Offsets{}
        << 0ll << J(R"({"ip=1.2.3.4":1})") << 0;
    QTest::newRow("later status replaces the earlier one")
        << QStringList{"status: {\"a\":1}", "status: {\"a\":2}"} << Offsets{0, 1} << QStringList{}
        << Offsets{} << 0ll << J("{\"a\":2}") << 0;
    // Without an object after it, "status:" stores no status, and the rest of the line is read for
    // fields as usual.
    QTest::newRow("status with key value feeds fields")
        << QStringList{"status: ok=1"} << Offsets{0} << QStringList{"ok=1"} << Offsets{} << 0ll
        << J() << 0;
    // Event lines feed no fields, but a drop inside one still has to be recorded. The "!!" row
    // that follows both records the drop and counts an error.
    QTest::newRow("drop in an event line is recorded")
        << QStringList{">> STA відвалився: причина 201 (NO_AP_FOUND), RSSI був -71"} << Offsets{0}
        << QStringList{} << Offsets{} << 0ll << J() << 1;
    QTest::newRow("drop in an error line is recorded and counted")
        << QStringList{"!! STA відвалився: причина 15 (4WAY_HANDSHAKE_TIMEOUT)"} << Offsets{0}
        << QStringList{} << Offsets{} << 1ll << J() << 1;
    // Same text and same time, yet two entries: drops are not merged.
    QTest::newRow("repeated drops are all kept")
        << QStringList{"STA відвалився: причина 8 (X)", "STA відвалився: причина 8 (X)"}
        << Offsets{0, 0} << QStringList{} << Offsets{} << 0ll << J() << 2;
    // Keys may be Cyrillic, and the lone "|" between the groups yields no field.
    QTest::newRow("Cyrillic status fields")
        << QStringList{"dev=LN-7F3A fw=2.4.1 налаштовано=так мережа=Home | ip=192.168.1.20 "
                       "rssi=-58"}
        << Offsets{0} << QStringList{"dev=LN-7F3A", "fw=2.4.1",        "налаштовано=так",
                                     "мережа=Home", "ip=192.168.1.20", "rssi=-58"}
        << Offsets{} << 0ll << J() << 0;
    // Another box on the line: what the state held belonged to the first one.
    QTest::newRow("another box starts afresh")
        << QStringList{"dev=LN-A мережа=Office ip=192.168.1.20 токен=є",
                       "E (3) wifi: STA відвалився: причина 8 (X)", ets, "status: {\"a\":1}",
                       "ip=10.0.0.9 dev=LN-B fw=2.5.0"}
        << Offsets{0, 1, 2, 3, 5000} << QStringList{"ip=10.0.0.9", "dev=LN-B", "fw=2.5.0"}
        << Offsets{} << 0ll << J() << 0;
    // A new uid clears the state just as a new dev does: the ip seen with LN-A is gone, and only
    // the field from the second line remains.
    QTest::newRow("another uid starts afresh")
        << QStringList{"uid=LN-A ip=1.2.3.4", "uid=LN-B"} << Offsets{0, 1}
        << QStringList{"uid=LN-B"} << Offsets{} << 0ll << J() << 0;
    // The old name came as uid and the new one as dev, so names have to be compared across the two
    // keys.
    QTest::newRow("another box by its other name starts afresh")
        << QStringList{"uid=LN-A ip=1.2.3.4", "dev=LN-B fw=2"} << Offsets{0, 1}
        << QStringList{"dev=LN-B", "fw=2"} << Offsets{} << 0ll << J() << 0;
    // LN-A turns up under the other key, so it is the same box, and the new fields are appended to
    // the old ones.
    QTest::newRow("the same box by its other name keeps everything")
        << QStringList{"uid=LN-A ip=1.2.3.4", "dev=LN-A fw=2"} << Offsets{0, 1}
        << QStringList{"uid=LN-A", "ip=1.2.3.4", "dev=LN-A", "fw=2"} << Offsets{} << 0ll << J()
        << 0;
    // Once a line has given both names, either one alone identifies the box. Comparing with just
    // one of them would wipe the state on the second or third line.
    QTest::newRow("a box with two names keeps everything")
        << QStringList{"dev=LN-A uid=LN-B ip=1.2.3.4", "dev=LN-A fw=2", "uid=LN-B"}
        << Offsets{0, 1, 2} << QStringList{"dev=LN-A", "uid=LN-B", "ip=1.2.3.4", "fw=2"}
        << Offsets{} << 0ll << J() << 0;
    QTest::newRow("the same box again keeps everything")
        << QStringList{"dev=LN-A ip=1.2.3.4", "!! x", "dev=LN-A fw=2"} << Offsets{0, 1, 2}
        << QStringList{"dev=LN-A", "ip=1.2.3.4", "fw=2"} << Offsets{} << 1ll << J() << 0;
    // There was no earlier name to differ from, so the ip that came before the name is kept.
    QTest::newRow("a box naming itself for the first time keeps everything")
        << QStringList{"ip=1.2.3.4", "dev=LN-B"} << Offsets{0, 1}
        << QStringList{"ip=1.2.3.4", "dev=LN-B"} << Offsets{} << 0ll << J() << 0;
    // The value of dev is overwritten with 0x48, but since it does not look like a box UID it must
    // not clear the other fields.
    QTest::newRow("a dev value that is no box UID keeps everything")
        << QStringList{"dev=LN-A ip=1.2.3.4", "W (5) i2c: dev=0x48 nack"} << Offsets{0, 1}
        << QStringList{"dev=0x48", "ip=1.2.3.4"} << Offsets{} << 0ll << J() << 0;
    // Event lines feed no fields, and so they cannot announce another box either.
    QTest::newRow("another box named in an event line keeps everything")
        << QStringList{"dev=LN-A ip=1.2.3.4", ">> dev=LN-B"} << Offsets{0, 1}
        << QStringList{"dev=LN-A", "ip=1.2.3.4"} << Offsets{} << 0ll << J() << 0;
    QTest::newRow("plain line without anything") << QStringList{"I (1234) wifi: ok"} << Offsets{0}
                                                 << QStringList{} << Offsets{} << 0ll << J() << 0;
}

void TestBoxState::ingest()
{
    QFETCH(QStringList, lines);
    QFETCH(Offsets, offsetsMs);
    QFETCH(QStringList, fields);
    QFETCH(Offsets, bootOffsetsMs);
    QFETCH(qint64, errors);
    QFETCH(std::optional<QString>, statusJSON);
    QFETCH(int, drops);

    BoxState state;
    for (qsizetype i = 0; i < lines.size(); ++i)
        state.ingest(lines[i], t0.addMSecs(offsetsMs[i]));

    QStringList seen;
    // Rebuilds key=value pairs by walking fieldOrder, so one comparison covers keys, values and
    // order.
    for (const QString &key : state.fieldOrder)
        seen.append(key + u'=' + state.fields.value(key));
    QCOMPARE(seen, fields);
    // The walk above would not reveal a key that is in fields but absent from fieldOrder;
    // comparing the sizes does.
    QCOMPARE(state.fields.size(), state.fieldOrder.size());
    QList<QDateTime> boots;
    for (qint64 offset : bootOffsetsMs)
        boots.append(t0.addMSecs(offset));
    QCOMPARE(state.boots, boots);
    QCOMPARE(state.errors, errors);
    QCOMPARE(state.lastStatusJSON, statusJSON);
    QCOMPARE(state.wifiDrops.size(), drops);
    // Holds the time of the line fed last, not the latest time: in the row with the -60000 offset
    // this lies before the first line.
    QCOMPARE(state.lastLineAt, std::optional(t0.addMSecs(offsetsMs.last())));
}

void TestBoxState::resetLoop_data()
{
    // A box that resets over and over: each reset prints its ROM banner, then the lines given
    // (possibly none), and the next reset follows `periodMs` later. Every reset counts once.
    QTest::addColumn<QStringList>("banner");
    QTest::addColumn<QStringList>("between");
    QTest::addColumn<int>("periodMs");

    const QStringList esp32{"ets Jun  8 2016 00:22:57",
                            "rst:0x7 (TG0WDT_SYS_RESET),boot:0x13 (SPI_FAST_FLASH_BOOT)"};
    const QStringList s2{"ESP-ROM:esp32s2-rc4-20191025", "Build:Oct 25 2019",
                         "rst:0x1 (POWERON),boot:0x8 (SPI_FAST_FLASH_BOOT)"};
    const QStringList s3{"ESP-ROM:esp32s3-20210327", "Build:Mar 27 2021",
                         "rst:0xc (RTC_SW_CPU_RST),boot:0x8 (SPI_FAST_FLASH_BOOT)"};
    const QStringList c3{"ESP-ROM:esp32c3-api1-20210207", "Build:Feb  7 2021",
                         "rst:0x15 (USB_UART_CHIP_RESET),boot:0xd (SPI_FAST_FLASH_BOOT)"};
    // Ordinary output between two resets. It must not add boots, although one line mentions the
    // bootloader.
    const QStringList watchdog{"configsip: 0, SPIWP:0xee", "entry 0x400805f0",
                               "I (31) boot: ESP-IDF v5.1.2 2nd stage bootloader",
                               "E (5020) task_wdt: Task watchdog got triggered."};
    QTest::newRow("ESP32 task watchdog every second") << esp32 << watchdog << 1000;
    QTest::newRow("S2 task watchdog every second") << s2 << watchdog << 1000;
    QTest::newRow("S3 task watchdog every second") << s3 << watchdog << 1000;
    QTest::newRow("C3 task watchdog every second") << c3 << watchdog << 1000;
    // Five resets 50 ms apart all fall within 3000 ms, so a time window alone would merge them
    // into one boot. The repeated opening line has to start a new one.
    QTest::newRow("S3 brown-out, banners back to back") << s3 << QStringList{} << 50;
    QTest::newRow("ESP32 brown-out, banners back to back") << esp32 << QStringList{} << 20;
    // The blank line must not end the banner, or the reset cause after it would count as a second
    // boot.
    QTest::newRow("empty lines inside the banner")
        << QStringList{"ets Jun  8 2016 00:22:57", "", "rst:0x1 (POWERON_RESET)"}
        << QStringList{"Brownout detector was triggered"} << 300;
    // No reset cause is printed here, so the next opening line alone has to show that the box has
    // reset again.
    QTest::newRow("banner without its reset cause")
        << QStringList{"ESP-ROM:esp32s3-20210327", "Build:Mar 27 2021"}
        << QStringList{"mode:DIO, clock div:1"} << 700;
}

// Plays five resets and expects exactly one boot for each, timed at the first line of its banner.
void TestBoxState::resetLoop()
{
    QFETCH(QStringList, banner);
    QFETCH(QStringList, between);
    QFETCH(int, periodMs);

    constexpr int resets = 5;
    BoxState state;
    QList<QDateTime> expected;
    for (int reset = 0; reset < resets; ++reset) {
        const QDateTime start = t0.addMSecs(qint64(reset) * periodMs);
        expected.append(start);
        int ms = 0;
        // Lines come 1 ms apart, starting again at 0 for each reset. A row must therefore have
        // fewer lines than periodMs, or the times of two resets would overlap.
        for (const QString &line : banner + between)
            state.ingest(line, start.addMSecs(ms++));
    }
    QCOMPARE(state.boots, expected);
}

void TestBoxState::dropsAreTimedAndCapped()
{
    BoxState state;
    // Reasons run from 0 to 500, which is one drop more than the 500 kept. Reason 0 has to go,
    // leaving reason 1 at one second as the first.
    for (int i = 0; i < 501; ++i)
        state.ingest(QStringLiteral("STA відвалився: причина %1 (X), RSSI був -70").arg(i),
                     t0.addSecs(i));
    QCOMPARE(state.wifiDrops.size(), 500);
    QCOMPARE(state.wifiDrops.first().drop.reason, 1);
    QCOMPARE(state.wifiDrops.first().at, t0.addSecs(1));
    QCOMPARE(state.wifiDrops.last(), (BoxState::TimedDrop{t0.addSecs(500), {500, "X", -70, {}}}));
    // This drop carries the earliest time but arrives last. Eviction goes by arrival, so reason 1
    // leaves and reason 2 becomes the first.
    state.ingest(u"STA відвалився: причина 7 (Y)", t0);
    QCOMPARE(state.wifiDrops.size(), 500);
    QCOMPARE(state.wifiDrops.first().drop.reason, 2);
}

void TestBoxState::fieldKeysAreBounded()
{
    // Noise on the line can invent keys without end; known keys still update once full.
    BoxState state;
    state.ingest(u"dev=A", t0);
    // dev already takes one place, so the last 51 of these keys find the state full and are
    // refused.
    for (qsizetype i = 0; i < BoxState::maxFields + 50; ++i)
        state.ingest(QStringLiteral("k%1=v").arg(i), t0);
    QCOMPARE(state.fields.size(), BoxState::maxFields);
    QCOMPARE(state.fieldOrder.size(), BoxState::maxFields);
    // Neither A nor B may look like a box UID. If this counted as another box, the state would be
    // cleared and the sizes checked below would not hold.
    state.ingest(u"dev=B", t0);
    QCOMPARE(state.value(QStringLiteral("dev")), QStringLiteral("B"));
    QCOMPARE(state.fieldOrder.first(), QStringLiteral("dev"));

    // The box's own fields are taken past the bound; other new keys are still held back.
    QStringList own{QStringLiteral("uid=LN-1"), QStringLiteral("late=1")};
    // The uid gets a real value while the curated fields get "x"; uid is not among the curated
    // ones, or its value would be overwritten here.
    for (const BoxState::CuratedField &row : BoxState::curated())
        own.append(row.field + QStringLiteral("=x"));
    state.ingest(own.join(u' '), t0);
    for (const BoxState::CuratedField &row : BoxState::curated())
        QCOMPARE(state.value(row.field), QStringLiteral("x"));
    QCOMPARE(state.value(QStringLiteral("uid")), QStringLiteral("LN-1"));
    // It stands ahead of the curated fields in the line and is still refused, so position does not
    // matter.
    QCOMPARE(state.value(QStringLiteral("late")), std::nullopt);
    // Adding uid gives one more field, and the curated table gives one fewer than its size because
    // dev was already there. The two cancel out, leaving exactly the table's size on top of the
    // bound.
    QCOMPARE(state.fields.size(), BoxState::maxFields + BoxState::curated().size());
    QCOMPARE(state.fieldOrder.size(), state.fields.size());
}

void TestBoxState::boxName_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<std::optional<QString>>("name");

    using N = std::optional<QString>;
    // dev is preferred even though uid comes first in the line.
    QTest::newRow("dev first") << "uid=LN-1 dev=KW-01" << N("KW-01");
    QTest::newRow("uid alone") << "uid=LN-1" << N("LN-1");
    QTest::newRow("neither") << "ip=10.0.0.7" << N();
}

void TestBoxState::boxName()
{
    QFETCH(QString, line);
    QFETCH(std::optional<QString>, name);
    BoxState state;
    state.ingest(line, t0);
    QCOMPARE(state.boxName(), name);
}

void TestBoxState::lanIP_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<std::optional<QString>>("ip");

    using I = std::optional<QString>;
    QTest::newRow("address") << "ip=10.0.0.7" << I("10.0.0.7");
    // The box prints "-" for an address it does not have, so this must give no address rather than
    // the dash.
    QTest::newRow("dash") << "ip=-" << I();
    // Leaving out the empty piece gives 1, 2, 3 and 4, which is the right count. The text is then
    // returned as it came, double dot included.
    QTest::newRow("empty pieces dropped") << "ip=1..2.3.4" << I("1..2.3.4");
    QTest::newRow("three pieces") << "ip=1.2.3" << I();
    QTest::newRow("five pieces") << "ip=1.2.3.4.5" << I();
    QTest::newRow("no field") << "dev=A" << I();
}

void TestBoxState::lanIP()
{
    QFETCH(QString, line);
    QFETCH(std::optional<QString>, ip);
    BoxState state;
    state.ingest(line, t0);
    QCOMPARE(state.lanIP(), ip);
}

void TestBoxState::rssi_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<std::optional<qint64>>("rssi");

    using R = std::optional<qint64>;
    QTest::newRow("negative") << "rssi=-61" << R(-61);
    QTest::newRow("plus sign") << "rssi=+5" << R(5);
    // Zero is a valid number but gives no reading, just like a missing field.
    QTest::newRow("zero is no signal") << "rssi=0" << R();
    QTest::newRow("not a number") << "rssi=-" << R();
    // The whole value has to be a number; the leading -61 is not picked out of it.
    QTest::newRow("unit attached") << "rssi=-61dBm" << R();
    QTest::newRow("no field") << "ip=-" << R();
}

void TestBoxState::rssi()
{
    QFETCH(QString, line);
    QFETCH(std::optional<qint64>, rssi);
    BoxState state;
    state.ingest(line, t0);
    QCOMPARE(state.rssi(), rssi);
}

// The rows sit on both sides of each step: -60, -70 and -80 still belong to the better grade, and
// one less falls into the next.
void TestBoxState::signalKey_data()
{
    QTest::addColumn<qint64>("rssi");
    QTest::addColumn<QString>("key");
    QTest::newRow("-30") << qint64(-30) << "signal.good";
    QTest::newRow("-60") << qint64(-60) << "signal.good";
    QTest::newRow("-61") << qint64(-61) << "signal.fair";
    QTest::newRow("-70") << qint64(-70) << "signal.fair";
    QTest::newRow("-71") << qint64(-71) << "signal.weak";
    QTest::newRow("-80") << qint64(-80) << "signal.weak";
    QTest::newRow("-81") << qint64(-81) << "signal.bad";
}

void TestBoxState::signalKey()
{
    QFETCH(qint64, rssi);
    QFETCH(QString, key);
    QCOMPARE(BoxState::signalKey(rssi), key);
}

void TestBoxState::freshStateAndCuratedTable()
{
    const BoxState state;
    // A field never seen gives an empty optional, not an empty string.
    QCOMPARE(state.value(QStringLiteral("dev")), std::nullopt);
    QCOMPARE(state.lastLineAt, std::nullopt);
    QCOMPARE(state, BoxState());

    const QList<BoxState::CuratedField> &curated = BoxState::curated();
    // Compares addresses: each call must return the same list, so callers may hold on to the
    // reference.
    QCOMPARE(&curated, &BoxState::curated());
    // Pins the size and a few positions of the table, so adding or moving a row means updating
    // these checks. fieldKeysAreBounded() reads the size from the table and adapts by itself.
    QCOMPARE(curated.size(), 18);
    QCOMPARE(curated.first(), (BoxState::CuratedField{"dev", "field.dev"}));
    QCOMPARE(curated[2], (BoxState::CuratedField{"налаштовано", "field.configured"}));
    QCOMPARE(curated.last(), (BoxState::CuratedField{"status", "field.wifi_status"}));
}

// No application object is created; the state takes its times as arguments and needs neither
// timers nor an event loop here.
QTEST_APPLESS_MAIN(TestBoxState)
#include "tst_boxstate.moc"
