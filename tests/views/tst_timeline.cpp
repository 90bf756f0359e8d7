// SPDX-License-Identifier: GPL-3.0-or-later
// The signal timeline without a window: the frame laid out from a series (window, reduction,
// bands, marks, ticks) and the view model over a real session (empty state, tips, redraws).
#include "SessionFixture.h"
#include "common/Strings.h"
#include "status/SignalTimelineModel.h"
#include "status/StatusCards.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Times are in milliseconds. The tests write them as offsets, and the helpers below add origin
// before handing them to the timeline.
constexpr qint64 second = 1000;
constexpr qint64 minute = 60 * second;
constexpr qint64 hour = 60 * minute;
const qint64 origin = QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC).toMSecsSinceEpoch();
// Over a one-minute window 600 pixels give 10 pixels a second, so the expected x values come out
// as round numbers.
const QSizeF plot(600, 170);

WifiTimeline series(std::initializer_list<std::pair<qint64, int>> readings)
{
    WifiTimeline s;
    for (const auto &[at, dbm] : readings)
        s.addReading(origin + at, dbm);
    return s;
}

// Takes now as an offset from origin, like the readings. The zone offset defaults to 0, so the
// layout tests do not depend on the zone of the machine they run on.
TimelineFrame laidOut(const WifiTimeline &s, qint64 now, int utcOffsetSeconds = 0)
{
    return TimelineLayout::layout(s, origin + now, plot, utcOffsetSeconds,
                                  SignalTimelineModel::minTickGap);
}

// The time of day as a tip shows it. It uses local time, as the clock in tips() does, so the
// expected text holds in whatever zone the test runs.
QString timeAt(qint64 at)
{
    return TimeText::timeOfDay(QDateTime::fromMSecsSinceEpoch(origin + at, Qt::LocalTime));
}

// Each line carries its own newline, so two drops can be joined into one chunk and still be read
// as two lines.
QByteArray dropLine(int reason, const char *name, int rssi)
{
    return "W (1) wifi_mgr: STA відвалився: причина " + QByteArray::number(reason) + " (" + name +
           "), RSSI був " + QByteArray::number(rssi) + "\n";
}

} // namespace

// Each test builds its own series or session; the one thing they share is the language set in
// initTestCase().
class TestTimeline : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void window_data();
    void window();
    void range_data();
    void range();
    void reductionKeepsEveryDip();
    void breaksAndLoneReadings();
    void marksAtTheirTimes();
    void ticksOnTheLocalClock();
    void saysSoUntilTheBoxReportsSignal();
    void tips_data();
    void tips();
    void followsTheSessionAndTheClock();
    void anotherBoxStartsANewTimeline();
};

// Qt Test runs this before the data functions, so the strings looked up in tips_data() are already
// English, as are the tips they are compared with.
void TestTimeline::initTestCase()
{
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
}

void TestTimeline::window_data()
{
    QTest::addColumn<qint64>("since"); // -1: nothing heard yet
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    // With no start known the window is the last minute up to now: from 59 to 60 minutes.
    QTest::newRow("nothing yet") << qint64(-1) << hour << hour - minute << hour;
    // The first minute grows from the left edge instead of stretching over the width.
    QTest::newRow("first seconds") << qint64(0) << 10 * second << qint64(0) << minute;
    QTest::newRow("two hours") << qint64(0) << 2 * hour << qint64(0) << 2 * hour;
    // The window is at most 24 hours wide, so at hour 30 its left edge has moved on to hour 6.
    QTest::newRow("thirty hours") << qint64(0) << 30 * hour << 6 * hour << 30 * hour;
}

void TestTimeline::window()
{
    QFETCH(qint64, since);
    QFETCH(qint64, now);
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    WifiTimeline s;
    // A since of -1 leaves the series without a start, which is the "nothing yet" case.
    if (since >= 0)
        s.begin(origin + since);
    const TimelineFrame f = laidOut(s, now);
    QCOMPARE(f.from - origin, from);
    QCOMPARE(f.to - origin, to);
    QCOMPARE(f.x(f.from), 0.0);
    QCOMPARE(f.x(f.to), plot.width());
}

void TestTimeline::range_data()
{
    QTest::addColumn<QList<int>>("readings"); // one a second
    QTest::addColumn<int>("strongest");
    QTest::addColumn<int>("weakest");
    // Readings well inside -30 to -100 leave that default range as it is. A reading beyond either
    // end moves that end out to the next ten: -25 gives -20, -105 gives -110.
    QTest::newRow("ordinary") << QList<int>{-65, -72} << -30 << -100;
    QTest::newRow("very close") << QList<int>{-25, -60} << -20 << -100;
    QTest::newRow("very far") << QList<int>{-105, -40} << -30 << -110;
    QTest::newRow("weakest value") << QList<int>{-127} << -30 << -130;
    // A reading of 0 means no signal. Taken as a value it would pull the top of the range up to 0.
    QTest::newRow("no signal is no value") << QList<int>{0, -50} << -30 << -100;
}

void TestTimeline::range()
{
    QFETCH(QList<int>, readings);
    QFETCH(int, strongest);
    QFETCH(int, weakest);
    WifiTimeline s;
    for (qsizetype i = 0; i < readings.size(); ++i)
        s.addReading(origin + i * second, readings.at(i));
    const TimelineFrame f = laidOut(s, minute);
    QCOMPARE(f.strongest, strongest);
    QCOMPARE(f.weakest, weakest);
    // y grows downwards, so the strongest signal is at 0 and the weakest at the full height.
    QCOMPARE(f.y(strongest), 0.0);
    QCOMPARE(f.y(weakest), plot.height());
    // Bands of the signal words from the top down, borders where the words change.
    QCOMPARE(f.bands.size(), 4);
    QCOMPARE(f.bands.first().key, "signal.good");
    QCOMPARE(f.bands.first().top, 0.0);
    // Readings are whole numbers, so the border lies halfway between -60, the last good one, and
    // -61, the first fair one. The level line itself is still labelled -60.
    QCOMPARE(f.bands.at(1).top, f.y(-60.5));
    QCOMPARE(f.bands.at(3).bottom, plot.height());
    QCOMPARE(f.levels.first().dbm, -60);
}

// A day of one reading a second on 600 pixels: two points per column, and the one deep dip of
// the day is still drawn.
void TestTimeline::reductionKeepsEveryDip()
{
    WifiTimeline s;
    // The other readings run from -55 to -65 in a cycle of eleven seconds, so -97 occurs once in
    // the day, among roughly 144 readings that share its pixel column.
    const qint64 dip = 13 * hour + 17 * second;
    for (qint64 t = 0; t < 24 * hour; t += second)
        s.addReading(origin + t, t == dip ? -97 : -55 - int(t / second % 11));
    QCOMPARE(s.readings.size(), 86400);
    // Now is the time of the last reading. The window thus stays just under 24 hours and the first
    // reading does not fall off its left edge.
    const TimelineFrame f = laidOut(s, 24 * hour - second);
    QCOMPARE(f.line.size(), 1);
    const QPolygonF &line = f.line.first();
    QVERIFY2(line.size() <= 2 * plot.width(), qPrintable(QString::number(line.size())));
    // The dip must be there at its own time and value, not averaged or moved to the middle of its
    // column.
    QVERIFY(line.contains(QPointF(f.x(origin + dip), f.y(-97))));
    QCOMPARE(line.boundingRect().top(), f.y(-55));
    QCOMPARE(line.boundingRect().bottom(), f.y(-97));
    // Left to right, so the line never doubles back.
    for (qsizetype i = 1; i < line.size(); ++i)
        QVERIFY(line.at(i).x() >= line.at(i - 1).x());
}

void TestTimeline::breaksAndLoneReadings()
{
    // The zeros at 20 and 40 seconds cut the line in two and leave the reading at 30 seconds alone
    // between them.
    const WifiTimeline s = series({{0, -60},
                                   {10 * second, -61},
                                   {20 * second, 0},
                                   {30 * second, -62},
                                   {40 * second, 0},
                                   {50 * second, -63},
                                   {51 * second, -64}});
    const TimelineFrame f = laidOut(s, minute);
    QCOMPARE(f.line.size(), 2);
    // At 10 pixels a second the reading at 10 seconds is at x = 100; the second piece, at 50 and
    // 51 seconds, is at 500 and 510.
    QCOMPARE(f.line.at(0), QPolygonF({{0, f.y(-60)}, {100, f.y(-61)}}));
    QCOMPARE(f.line.at(1), QPolygonF({{500, f.y(-63)}, {510, f.y(-64)}}));
    // The reading between two silences has no neighbour: a dot around it.
    QCOMPARE(f.dots.size(), 1);
    QCOMPARE(f.dots.first().boundingRect().center(), QPointF(300, f.y(-62)));
}

void TestTimeline::marksAtTheirTimes()
{
    // The reading at 0 fixes the left edge. Over the hour a minute is 10 pixels, so the boot at 30
    // minutes is at x = 300 and the first drop at 150.
    WifiTimeline s = series({{0, -60}});
    s.addBoot(origin + 30 * minute);
    s.addDrop(origin + 15 * minute, WifiDrop{200, "BEACON_TIMEOUT", -70, {}});
    s.addDrop(origin + 45 * minute, WifiDrop{201, "NO_AP_FOUND", {}, {}});
    // Error lines in one pixel column are one tick.
    s.addError(origin + 50 * minute);
    // Two seconds are a third of a pixel here, so this error falls into the column of the one
    // before it.
    s.addError(origin + 50 * minute + 2 * second);
    s.addError(origin + 55 * minute);
    const TimelineFrame f = laidOut(s, hour);
    QCOMPARE(f.boots, QList<QPolygonF>({QPolygonF({{300, 0}, {300, plot.height()}})}));
    QCOMPARE(f.drops.size(), 2);
    // A drop points at the signal the box had before it, or from the top when it did not say.
    const QPointF tip = f.drops.at(0).first();
    QCOMPARE(tip, QPointF(150, f.y(-70)));
    QCOMPARE(f.drops.at(0).boundingRect().top(), f.y(-70) - TimelineLayout::markerSize);
    // The marker reaches up from its tip by markerSize, so a tip at that depth puts its top
    // exactly on the edge of the plot.
    QCOMPARE(f.drops.at(1).first(), QPointF(450, TimelineLayout::markerSize));
    QCOMPARE(f.errors.size(), 2);
    // The tick is two pixels wide, centred on x = 500 (minute 50), and stands on the bottom edge.
    QCOMPARE(f.errors.first().boundingRect(),
             QRectF(499, plot.height() - TimelineLayout::errorTickHeight, 2,
                    TimelineLayout::errorTickHeight));
}

// Ticks fall on whole steps of the local clock, also in a zone a quarter hour off the hour.
void TestTimeline::ticksOnTheLocalClock()
{
    const int kathmandu = 5 * 3600 + 45 * 60;
    WifiTimeline s = series({{0, -60}});
    for (qint64 span : {minute, 10 * minute, 3 * hour, 24 * hour}) {
        // The odd 7 seconds keep the right edge off a whole step, so a tick cannot pass just by
        // sitting on the edge.
        const TimelineFrame f = laidOut(s, span + 7 * second, kathmandu);
        QVERIFY(f.ticks.size() >= 2);
        // The step in pixels: its share of the window times the plot width. Labels closer than
        // minTickGap would run into each other.
        QVERIFY(f.tickStepMs * plot.width() / double(f.to - f.from) >=
                SignalTimelineModel::minTickGap);
        for (const TimelineFrame::Tick &tick : f.ticks) {
            // The tick is moved to local time before the division. With a step of an hour, 15:00
            // in this zone is 09:15 UTC, which is no whole hour until the 5:45 is added.
            QCOMPARE((tick.at + kathmandu * 1000LL) % f.tickStepMs, 0);
            QVERIFY(tick.at >= f.from && tick.at <= f.to);
            QCOMPARE(tick.x, f.x(tick.at));
        }
    }
}

void TestTimeline::saysSoUntilTheBoxReportsSignal()
{
    SessionFixture fixture;
    ManualClock clock;
    auto session = fixture.session(clock.function());
    SignalTimelineModel model;
    model.setClock(clock.function());
    model.setPlotSize(plot);
    model.setSession(session.get());
    QVERIFY(!model.hasSignal());
    // Neither a boot, nor a drop that names an RSSI of its own, nor a reading of 0 counts as
    // signal.
    session->receive("ets Jun  8 2016 00:22:57\n" + dropLine(201, "NO_AP_FOUND", -80) + "rssi=0\n");
    // Lays the frame out at once, so the test need not wait for the redraw delay.
    model.redraw();
    QVERIFY(!model.hasSignal());
    model.hover(10, 10);
    QVERIFY(!model.tipShown());
    clock.advance(second);
    session->receive("rssi=-61\n");
    model.redraw();
    QVERIFY(model.hasSignal());
    // A single reading has no neighbour to draw a line to, so it appears as a dot.
    QCOMPARE(model.frame().dots.size(), 1);
    QCOMPARE(model.dots().value<QList<QPolygonF>>().size(), 1);
}

void TestTimeline::tips_data()
{
    QTest::addColumn<qint64>("at");
    QTest::addColumn<double>("dbm");        // where the pointer is: this signal's height, or
    QTest::addColumn<double>("fromBottom"); // this far above the bottom edge when dbm is 0
    QTest::addColumn<QString>("expected");

    // Both drops arrive in one chunk and so at one time. The tip describes the later one, reason
    // 200, and only counts the other.
    const QString wifiDrop = "Wi-Fi drop · %1 · 200 BEACON_TIMEOUT\n" +
                             Strings::text("wifi.reason.beacon") + "\nand 1 more drop here";
    QTest::newRow("a fair reading")
        << second << -61.0 << 0.0 << "-61 dBm · fair · " + timeAt(second);
    // The pointer is 300 ms, or 1.5 pixels, to the right of the reading; the tip still gives the
    // reading's own time.
    QTest::newRow("beside a weak reading")
        << 20 * second + 300 << -75.0 << 0.0 << "-75 dBm · weak · " + timeAt(20 * second);
    QTest::newRow("no signal") << 30 * second << 0.0 << 80.0
                               << "No signal · " + timeAt(30 * second);
    // The drops point at -80 and their markers reach upwards, so the pointer is placed a little
    // above the tip.
    QTest::newRow("two drops at one spot")
        << 40 * second << -78.0 << 0.0 << wifiDrop.arg(timeAt(40 * second));
    QTest::newRow("boot mark") << qint64(200) << 0.0 << 80.0 << "Boot · " + timeAt(0);
    // The count takes in the "!!" line as well as the two "E" lines.
    QTest::newRow("error ticks") << 50 * second << 0.0 << 2.0
                                 << "3 error lines · " + timeAt(50 * second);
    QTest::newRow("above the error ticks, far from any reading")
        << 50 * second << 0.0 << 80.0 << QString();
}

void TestTimeline::tips()
{
    QFETCH(qint64, at);
    QFETCH(double, dbm);
    QFETCH(double, fromBottom);
    QFETCH(QString, expected);
    SessionFixture fixture;

    ManualClock clock;
    clock.now = QDateTime::fromMSecsSinceEpoch(origin, Qt::LocalTime);
    auto session = fixture.session(clock.function());
    // The clock is set before the text goes in, because the session stamps what it receives with
    // the clock's current time.
    const auto at_ = [&](qint64 t, const QByteArray &text) {
        clock.now = QDateTime::fromMSecsSinceEpoch(origin + t, Qt::LocalTime);
        session->receive(text);
    };
    at_(0, "ets Jun  8 2016 00:22:57\n");
    at_(second, "rssi=-61\n");
    at_(20 * second, "rssi=-75\n");
    at_(30 * second, "rssi=0\n");
    at_(40 * second, dropLine(201, "NO_AP_FOUND", -80) + dropLine(200, "BEACON_TIMEOUT", -80));
    at_(50 * second, "E (1) x: fail\nE (2) x: fail\n!! bank: fail\n");
    at_(70 * second, "rssi=-58\n");
    // Two minutes over 600 pixels make 5 pixels a second, which the check on f.x() below confirms
    // before the rows rely on it.
    clock.now = QDateTime::fromMSecsSinceEpoch(origin + 2 * minute, Qt::LocalTime);

    SignalTimelineModel model;
    model.setClock(clock.function());
    model.setPlotSize(plot);
    model.setSession(session.get());
    const TimelineFrame &f = model.frame();
    QCOMPARE(f.x(origin + second), 5.0);
    // Watching starts after the setup, so the count holds only what hover() causes: one signal for
    // a new tip, none where there is nothing to show.
    QSignalSpy tipChanged(&model, &SignalTimelineModel::tipChanged);
    model.hover(f.x(origin + at), dbm != 0 ? f.y(dbm) : plot.height() - fromBottom);
    QCOMPARE(model.tipText(), expected);
    QCOMPARE(model.tipShown(), !expected.isEmpty());
    QCOMPARE(tipChanged.size(), expected.isEmpty() ? 0 : 1);
    if (!expected.isEmpty()) {
        model.leave();
        QVERIFY(!model.tipShown());
        QCOMPARE(model.tipText(), QString());
    }
}

// Lines arrive by the chunk; the drawing follows within the redraw delay, once however many
// chunks came, and its right edge follows the clock.
void TestTimeline::followsTheSessionAndTheClock()
{
    SessionFixture fixture;
    ManualClock clock;
    auto session = fixture.session(clock.function());
    SignalTimelineModel model;
    // The redraw delay is short, but the step that follows the clock is an hour, so in this first
    // part only received lines can cause a redraw.
    model.setTimings(std::chrono::milliseconds(50), std::chrono::hours(1));
    model.setClock(clock.function());
    model.setPlotSize(plot);
    model.setSession(session.get());
    QSignalSpy frames(&model, &SignalTimelineModel::frameChanged);
    for (int i = 0; i < 100; ++i) {
        clock.advance(100);
        session->receive("heap=1 rssi=-" + QByteArray::number(50 + i % 30) + "\nI (1) x: y\n");
    }
    // The loop never returns to the event loop, so the redraw timer has had no chance to fire. The
    // hundred chunks then end in a single frame.
    QCOMPARE(frames.size(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!model.frame().line.isEmpty(), 5000);
    QCOMPARE(frames.size(), 1);
    // Lines that change nothing drawn do not redraw. Were one to, the clock moved on would show
    // in the frame; a timer started after the line, due after the redraw delay, fires after any
    // redraw the line started.
    clock.advance(minute);
    session->receive("heap=2\n");
    QTimer afterRedrawDelay;
    afterRedrawDelay.setSingleShot(true);
    QSignalSpy passed(&afterRedrawDelay, &QTimer::timeout);
    afterRedrawDelay.start(std::chrono::milliseconds(100));
    QVERIFY(passed.wait());
    QCOMPARE(frames.size(), 1);

    // The clock step is now short and no more lines come, so the frame can only move because the
    // clock did.
    model.setTimings(std::chrono::milliseconds(50), std::chrono::milliseconds(100));
    clock.advance(10 * minute);
    // The newest moment sits at the right edge, within the step of about a pixel it moves by.
    const qint64 now = clock.now.toMSecsSinceEpoch();
    QTRY_VERIFY_WITH_TIMEOUT(model.frame().to >= now, 5000);
    // The window is now a little over 11 minutes, so a pixel is about 1.1 seconds and the
    // tolerance about three.
    QVERIFY(model.frame().x(now) > plot.width() - 3);
}

void TestTimeline::anotherBoxStartsANewTimeline()
{
    SessionFixture fixture;
    ManualClock clock;
    auto session = fixture.session(clock.function());
    SignalTimelineModel model;
    model.setTimings(std::chrono::milliseconds(10), std::chrono::hours(1));
    model.setClock(clock.function());
    model.setPlotSize(plot);
    model.setSession(session.get());
    for (int i = 0; i < 20; ++i) {
        clock.advance(second);
        session->receive("dev=LN-A rssi=-" + QByteArray::number(60 + i) + "\n" +
                         dropLine(8, "ASSOC_LEAVE", -70));
    }
    QTRY_COMPARE(model.frame().drops.size(), 20);
    // The gap sets the new box's start clearly apart from the old readings. The clock then stands
    // still, so the new window must begin at exactly this time.
    clock.advance(minute);
    const qint64 switched = clock.now.toMSecsSinceEpoch();
    session->receive("dev=LN-B rssi=-50\n");
    QTRY_COMPARE(model.frame().from, switched);
    QVERIFY(model.frame().drops.isEmpty());
    // Only the new box's one reading is left, so it is a dot; a line here would join it to
    // readings of the old box.
    QCOMPARE(model.frame().dots.size(), 1);
    QVERIFY(model.frame().line.isEmpty());
}

QTEST_MAIN(TestTimeline)
#include "tst_timeline.moc"
