// SPDX-License-Identifier: GPL-3.0-or-later
// The firmware page's view model over a real flasher and session: what each phase shows, when
// the inputs are open, the texts of offers and failures, the transfer's speed and time left, and
// the cable notices. Where the flasher has to talk, it talks to the simulated box.
#include "../firmware/FlasherRig.h"
#include "common/DialogAsker.h"
#include "common/Strings.h"
#include "firmware/FirmwareModel.h"

#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorotask.h>

namespace {

using Offer = FirmwareFlash::Offer;

// The rest of the offer is fixed filler, since the tests only put it into a phase by hand and
// start no download from it. Only the channel and the size vary, because the tests compare how
// those two are worded.
Offer offerWith(std::optional<QString> channel, qint64 size)
{
    return {.uid = QStringLiteral("LN-SIM0001"),
            .version = QStringLiteral("2.5.0"),
            .channel = std::move(channel),
            .env = std::nullopt,
            .size = size,
            .md5 = QStringLiteral("00"),
            .url = QStringLiteral("http://127.0.0.1:1/image.bin")};
}

// A model over a flasher whose session is not connected to anything.
struct Unplugged
{
    // The order of these members matters: the session is made from the fixture, the flasher holds
    // the session, and the model is pointed at both. Destruction runs in reverse, so the model
    // goes first while what it points to still exists.
    SessionFixture fixture;
    std::unique_ptr<BoxSession> session = fixture.session();
    FirmwareFlasher flasher{*session};
    FirmwareModel model;
    // Milliseconds, moved by hand. The model reads it through the function set below, so a test
    // can let 48 seconds pass without waiting.
    qint64 clock = 0;

    Unplugged()
    {
        model.setSession(session.get());
        model.setFlasher(&flasher);
        model.setClock([this] { return clock; });
    }
};

} // namespace

// Qt Test pairs slots by name: a slot ending in _data fills a table, and the slot without that
// ending then runs once for each row. Renaming one of a pair without the other leaves the test
// without its rows.
class TestFirmware : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void phaseArea_data();
    void phaseArea();
    void failureText_data();
    void failureText();
    void offerText_data();
    void offerText();
    void progress_data();
    void progress();
    void estimate_data();
    void estimate();
    void timeLeftFollowsTheClock();
    void inputsWhileConnected_data();
    void inputsWhileConnected();
    void codeOfSpacesIsChecked();
    void boxInformation();
    void confirmation();
};

void TestFirmware::initTestCase()
{
    // Many expected values below are written out in English, so the language must be fixed first.
    // If this comparison fails in initTestCase, Qt Test runs none of the test functions.
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
}

// Without a connection: the notice unless a run is busy or has failed; the busy line, its cancel
// button and the cable notices by phase.
void TestFirmware::phaseArea_data()
{
    // The columns are filled by position in the rows below, and QFETCH must name the same type as
    // the column.
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<bool>("notice");
    QTest::addColumn<QString>("busyText");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("keepCable");
    QTest::addColumn<QString>("cableFree");
    QTest::addColumn<QString>("outcome");

    // An empty text in a row means that the model must show nothing there.
    const QString none;
    QTest::newRow("idle") << Phase{} << true << none << false << false << none << none;
    QTest::newRow("identifying") << Phase::of(Phase::Kind::identifying) << false << "fw.identifying"
                                 << true << false << none << none;
    QTest::newRow("downloading: cable still free")
        << Phase::of(Phase::Kind::downloading) << false << "fw.downloading" << true << false << none
        << none;
    QTest::newRow("waiting for READY: cable in")
        << Phase::of(Phase::Kind::waitingReady) << false << "fw.waiting_ready" << true << true
        << none << none;
    // The busy line stays empty here although the phase is busy, because progress has its own
    // display. Cancelling is still possible.
    QTest::newRow("sending: no busy line, its own cancel")
        << Phase::sending(16, 64) << false << none << true << true << none << none;
    QTest::newRow("rebooting: no notice, no cancel")
        << Phase::of(Phase::Kind::rebooting) << false << "fw.rebooting" << false << true << none
        << none;
    QTest::newRow("up to date") << Phase::of(Phase::Kind::upToDate) << true << none << false
                                << false << none << "fw.up_to_date";
    QTest::newRow("finished: the cable may come out")
        << Phase::finished("2.5.0") << true << none << false << false << "fw.cable_free.finished"
        << "fw.finished";
    // This row and the next are both failed phases and differ only in their key, so it is the key
    // that decides whether the page says the cable may come out.
    QTest::newRow("failed in the transfer: no notice, the cable may come out")
        << Phase::failed("fw.fail.write") << false << none << false << false
        << "fw.cable_free.stopped"
        << "fw.fail.write";
    QTest::newRow("failed offer: the cable was never in use")
        << Phase::failed("fw.offer.invalid") << false << none << false << false << none
        << "fw.offer.invalid";
}

void TestFirmware::phaseArea()
{
    QFETCH(Phase, phase);
    QFETCH(bool, notice);
    QFETCH(QString, busyText);
    QFETCH(bool, cancel);
    QFETCH(bool, keepCable);
    QFETCH(QString, cableFree);
    QFETCH(QString, outcome);
    Unplugged u;
    // The phase is set directly, without any exchange with a box, so each row tests only how the
    // model presents it.
    u.flasher.setPhase(phase);
    QCOMPARE(u.model.phase(), rawValue(phase.kind));
    QCOMPARE(u.model.showConnectionNotice(), notice);
    // Check stays shut in every row because there is no connection. The code field follows another
    // rule: it is closed only while the phase is busy, so a code can be typed before the box is
    // plugged in.
    QVERIFY(!u.model.canCheck());
    QCOMPARE(u.model.codeEnabled(), !phase.busy());
    QCOMPARE(u.model.busyText(), busyText.isEmpty() ? QString() : Strings::text(busyText));
    QCOMPARE(u.model.canCancel(), cancel);
    QCOMPARE(u.model.keepCable(), keepCable);
    QCOMPARE(u.model.cableFreeText(), cableFree.isEmpty() ? QString() : Strings::text(cableFree));
    QCOMPARE(u.model.hasOutcome(), !outcome.isEmpty());
    // The outcome is read only where the row expects one. The phase's version is put into the
    // text, so the finished row must name 2.5.0.
    if (!outcome.isEmpty())
        QCOMPARE(u.model.outcome().text,
                 Strings::substitute(Strings::text(outcome), {phase.version}));
}

void TestFirmware::failureText_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<std::optional<QString>>("detail");
    QTest::addColumn<QString>("shown");

    QTest::newRow("no detail") << "fw.err.no_ack" << std::optional<QString>()
                               << "The box stopped acknowledging the data.";
    QTest::newRow("detail in parentheses")
        << "fw.offer.server" << std::optional<QString>("HTTP 503")
        << "The update service failed (HTTP 503)";
    // This text has a place for the detail, so the 1 goes into the sentence and is not repeated in
    // parentheses.
    QTest::newRow("detail in the placeholder") << "fw.offer.too_many" << std::optional<QString>("1")
                                               << "Too many attempts. Try again in 1 min.";
    QTest::newRow("the box's own reason")
        << "fw.fail.other" << std::optional<QString>("crc mismatch")
        << "The box refused the update (crc mismatch)";
    // A missing text must not hide the failure: the key stands in for it and the detail is still
    // appended.
    QTest::newRow("a key without a text shows the key")
        << "fw.err.unknown" << std::optional<QString>("x") << "fw.err.unknown (x)";
}

void TestFirmware::failureText()
{
    QFETCH(QString, key);
    QFETCH(std::optional<QString>, detail);
    QFETCH(QString, shown);
    // The wording is checked twice, first from the static function alone and then through a failed
    // phase, so that the page's outcome cannot drift away from it.
    QCOMPARE(FirmwareModel::failureText(key, detail), shown);
    Unplugged u;
    u.flasher.setPhase(Phase::failed(key, detail));
    QCOMPARE(u.model.outcome().text, shown);
    QCOMPARE(u.model.outcome().icon, "xmark.octagon");
}

void TestFirmware::offerText_data()
{
    QTest::addColumn<std::optional<QString>>("channel");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("shown");

    // Sizes use decimal units: 1234567 bytes are 1.23 million, shown as 1.2 MB.
    QTest::newRow("beta") << std::optional<QString>("beta") << qint64(1234567)
                          << "Firmware 2.5.0 (beta), 1.2 MB";
    // The channel is compared with its case, so only the lowercase spelling is shown as beta.
    QTest::newRow("Beta is the stable channel")
        << std::optional<QString>("Beta") << qint64(1234567) << "Firmware 2.5.0 (stable), 1.2 MB";
    // 65536 / 1000 gives 65.5 kB; with units of 1024 it would read 64.
    QTest::newRow("no channel") << std::optional<QString>() << qint64(65536)
                                << "Firmware 2.5.0 (stable), 65.5 kB";
}

void TestFirmware::offerText()
{
    QFETCH(std::optional<QString>, channel);
    QFETCH(qint64, size);
    QFETCH(QString, shown);
    // The expected sizes have a decimal point, which the machine's own locale might write as a
    // comma. The default is process-wide and stays set for the tests that follow.
    QLocale::setDefault(QLocale::c());
    Unplugged u;
    u.flasher.setPhase(Phase::offered(offerWith(channel, size)));
    QCOMPARE(u.model.offerText(), shown);
    // Not connected: nothing to install on.
    QVERIFY(!u.model.canFlash());
    // Asking while Install is shut must do nothing, so no confirmation may be open afterwards.
    u.model.askToFlash();
    QVERIFY(!u.model.confirming());
}

void TestFirmware::progress_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("barTotal");
    QTest::addColumn<QString>("percent");

    // With a total of 0 the bar still gets a total of 1, so it has a range to draw, and the
    // percentage is 0 instead of a division by zero.
    QTest::newRow("empty image") << qint64(0) << qint64(0) << qint64(1) << "Sending: 0 %";
    QTest::newRow("one block, sent") << qint64(1) << qint64(1) << qint64(1) << "Sending: 100 %";
    QTest::newRow("rounded down") << qint64(37) << qint64(99) << qint64(99) << "Sending: 37 %";
    QTest::newRow("last report") << qint64(20) << qint64(20) << qint64(20) << "Sending: 100 %";
}

void TestFirmware::progress()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(qint64, barTotal);
    QFETCH(QString, percent);
    Unplugged u;
    u.flasher.setPhase(Phase::sending(done, total));
    QCOMPARE(u.model.done(), done);
    QCOMPARE(u.model.progressTotal(), barTotal);
    QCOMPARE(u.model.percentText(), percent);
}

// Progress reports as (done, total, ms) and the estimate at a moment: blocks a second and the
// time left, -1 for none.
void TestFirmware::estimate_data()
{
    // Each inner list is one report in the order done, total, milliseconds, which the test passes
    // on by index.
    QTest::addColumn<QList<QList<qint64>>>("reports");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<double>("pace");
    QTest::addColumn<qint64>("left");

    using Reports = QList<QList<qint64>>;
    // One report gives no interval to measure, so there is neither a speed nor a time left.
    QTest::newRow("the first report is only the start")
        << Reports{{0, 100, 0}} << qint64(0) << -1.0 << qint64(-1);
    // 3 blocks in 300 ms would already work out to 10 a second, but so small a sample is held
    // back. The next row, with 16 blocks, is enough.
    QTest::newRow("too few blocks measured")
        << Reports{{0, 100, 0}, {3, 100, 300}} << qint64(300) << -1.0 << qint64(-1);
    // 16 blocks in 1.6 s make 10 a second; the 84 blocks left then take 8400 ms.
    QTest::newRow("steady pace") << Reports{{0, 100, 0}, {16, 100, 1600}} << qint64(1600) << 10.0
                                 << qint64(8400);
    // No report has come for 1000 ms, so that time is taken off the last estimate: 8400 - 1000 =
    // 7400.
    QTest::newRow("counted down between reports")
        << Reports{{0, 100, 0}, {16, 100, 1600}} << qint64(2600) << 10.0 << qint64(7400);
    QTest::newRow("never below zero")
        << Reports{{0, 100, 0}, {16, 100, 1600}} << qint64(60000) << 10.0 << qint64(0);
    // 32 blocks in 4 s make 8 a second, and the 68 left take 8500 ms. The last step alone, 16
    // blocks in 3 s, would give about 5.3.
    QTest::newRow("the average since the start, not the last step")
        << Reports{{0, 100, 0}, {16, 100, 1000}, {32, 100, 4000}} << qint64(4000) << 8.0
        << qint64(8500);
    // Only the 16 blocks since the first report seen count, over 1600 ms; the 36 left at 10 a
    // second take 3600 ms.
    QTest::newRow("seen from the middle: the time before is not counted")
        << Reports{{48, 100, 7000}, {64, 100, 8600}} << qint64(8600) << 10.0 << qint64(3600);
    // The count falling from 16 back to 0 begins a new measurement: 16 blocks in 1 s, then 24 left
    // at 16 a second make 1500 ms.
    QTest::newRow("a new transfer starts over")
        << Reports{{0, 100, 0}, {16, 100, 1600}, {0, 40, 9000}, {16, 40, 10000}} << qint64(10000)
        << 16.0 << qint64(1500);
    // With no block left there is no time left at all, which differs from the 0 of an overdue
    // estimate. The speed remains known.
    QTest::newRow("every block acknowledged")
        << Reports{{0, 16, 0}, {16, 16, 1000}} << qint64(1000) << 16.0 << qint64(-1);
}

void TestFirmware::estimate()
{
    QFETCH(QList<QList<qint64>>, reports);
    QFETCH(qint64, now);
    QFETCH(double, pace);
    QFETCH(qint64, left);
    TransferEstimate estimate;
    for (const QList<qint64> &r : reports)
        estimate.observe(r[0], r[1], r[2]);
    const std::optional<double> measured = estimate.blocksPerSecond();
    // Real speeds and times are not negative, so -1 can stand for a missing value without being
    // mistaken for one.
    QCOMPARE(measured.value_or(-1.0), pace);
    QCOMPARE(estimate.msLeft(now).value_or(-1), left);
}

// The page takes the time of each report as it arrives and counts down in between; it tells the
// speed in bytes.
void TestFirmware::timeLeftFollowsTheClock()
{
    QLocale::setDefault(QLocale::c());
    Unplugged u;
    QSignalSpy ticks(&u.model, &FirmwareModel::transferChanged);
    // This report arrives at clock 0 and only starts the measurement, so the page has no speed to
    // show yet.
    u.flasher.setPhase(Phase::sending(0, 1000));
    QCOMPARE(u.model.timeLeftText(), "Measuring the speed…");
    QCOMPARE(u.model.rateText(), QString());
    // The clock must move before the phase is set, because the model stamps the report as it
    // arrives. In the other order, 16 blocks would seem to have taken no time.
    u.clock = 1600;
    u.flasher.setPhase(Phase::sending(16, 1000));
    // 16 blocks in 1.6 s are 10 a second, and at 1024 bytes a block that is 10240 bytes a second.
    // The 984 blocks left take 98.4 s, hence 1 min 38 s.
    QCOMPARE(u.model.rateText(), "10.2 kB/s");
    QCOMPARE(u.model.timeLeftText(), "About 1 min 38 s left");
    u.clock = 50000;
    // No new report came: 48.4 s have passed since the last one, and 98.4 - 48.4 leaves 50 s.
    QCOMPARE(u.model.timeLeftText(), "About 50 s left");
    // The page redraws the time left every second, by itself.
    const qsizetype before = ticks.size();
    // The test's clock stands still here; the signal comes from a real timer, so the event loop
    // has to run, which this macro does while it waits.
    QTRY_VERIFY(ticks.size() > before);
    // A box that stops acknowledging is waited for: no speed, no countdown; its next "OK" brings
    // both back.
    u.flasher.setPhase(Phase::sending(20, 1000, true));
    QCOMPARE(u.model.timeLeftText(), "Waiting for the box…");
    QCOMPARE(u.model.rateText(), QString());
    u.clock = 52000;
    u.flasher.setPhase(Phase::sending(21, 1000));
    // Only the presence of both texts is checked, not the figures after the pause.
    QVERIFY(u.model.timeLeftText().startsWith("About "));
    QVERIFY(!u.model.rateText().isEmpty());
    // With the last block acknowledged there is nothing to count down, and once the phase leaves
    // sending the speed goes too.
    u.flasher.setPhase(Phase::sending(1000, 1000));
    QCOMPARE(u.model.timeLeftText(), QString());
    u.flasher.setPhase(Phase::of(Phase::Kind::rebooting));
    QCOMPARE(u.model.rateText(), QString());
    // Durations round to the nearest second, so 59.5 s becomes a full minute. The smallest text is
    // 1 s, even for 0.
    QCOMPARE(FirmwareModel::durationText(59499), "59 s");
    QCOMPARE(FirmwareModel::durationText(59500), "1 min 0 s");
    QCOMPARE(FirmwareModel::durationText(0), "1 s");
}

// Connected: Check needs a code and a free session; a support report being built keeps both
// Check and Install shut.
void TestFirmware::inputsWhileConnected_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("reportRunning");
    QTest::addColumn<bool>("canCheck");

    QTest::newRow("no code") << "" << false << false;
    QTest::newRow("a code") << "K7M2-Q9XA" << false << true;
    QTest::newRow("a report is being built") << "K7M2-Q9XA" << true << false;
}

void TestFirmware::inputsWhileConnected()
{
    QFETCH(QString, code);
    QFETCH(bool, reportRunning);
    QFETCH(bool, canCheck);
    FlasherRig rig;
    QVERIFY(rig.start());
    // Declared after the rig, so the model is destroyed before the session and flasher it points
    // to.
    FirmwareModel model;
    model.setSession(rig.session.get());
    model.setFlasher(rig.flasher.get());
    QVERIFY(!model.showConnectionNotice());
    model.setCode(code);
    // The code is passed on to the flasher, not just kept by the page.
    QCOMPARE(rig.flasher->code(), code);
    rig.session->setBusy(reportRunning);
    QCOMPARE(model.canCheck(), canCheck);
    rig.flasher->setPhase(Phase::offered(offerWith(std::nullopt, 1024)));
    // Install does not ask for a code: in the row without one it is open as long as the session is
    // free.
    QCOMPARE(model.canFlash(), !reportRunning);
    // A busy phase shuts Check and the code field whatever the row says about code and session.
    rig.flasher->setPhase(Phase::of(Phase::Kind::checking));
    QVERIFY(!model.canCheck());
    QVERIFY(!model.codeEnabled());
}

void TestFirmware::codeOfSpacesIsChecked()
{
    FlasherRig rig;
    QVERIFY(rig.start());
    FirmwareModel model;
    model.setSession(rig.session.get());
    model.setFlasher(rig.flasher.get());
    model.setCode("        ");
    // Spaces count as a code here, so the button opens and the user gets a message about the
    // format instead of a dead button.
    QVERIFY(model.canCheck());
    model.check();
    // The check runs asynchronously, so the result is awaited with the event loop running.
    QTRY_COMPARE_WITH_TIMEOUT(model.phase(), "failed", 10000);
    QCOMPARE(rig.flasher->phase().key, "fw.err.code_format");
    QCOMPARE(model.outcome().text, Strings::text("fw.err.code_format"));
    model.retry();
    // Retry clears the failure but keeps what was typed, so the user can correct it.
    QCOMPARE(model.phase(), "idle");
    QCOMPARE(model.code(), "        ");
}

// Before any identification the box information comes from the console; afterwards from what
// the box told the flasher.
void TestFirmware::boxInformation()
{
    FlasherRig rig;
    QVERIFY(rig.start());
    FirmwareModel model;
    model.setSession(rig.session.get());
    model.setFlasher(rig.flasher.get());
    // A dash stands for a value not yet known.
    QCOMPARE(model.box(), "\u2014");
    QCOMPARE(model.current(), "\u2014");
    // Text is handed to the session as if the box had printed it; the line break completes the
    // line.
    rig.session->receive("uid=LN-FROMLOG fw=1.0.0\n");
    QCOMPARE(model.box(), "LN-FROMLOG");
    QCOMPARE(model.current(), "1.0.0");
    // A later line with another name replaces the one shown before.
    rig.session->receive("dev=LN-DEVNAME\n");
    QCOMPARE(model.box(), "LN-DEVNAME");
    // Blocks until the identification has finished while events keep running. Its answer must then
    // win over both names read from the console.
    QCoro::waitFor(rig.flasher->identify());
    QCOMPARE(model.box(), "LN-SIM0001");
    QCOMPARE(model.current(), "1.4.2");
}

// Install asks first; yes starts the flash, which runs on after the page has gone.
void TestFirmware::confirmation()
{
    FlasherRig rig;
    BoxConsole::Options box;
    box.nextVersion = QStringLiteral("2.5.0");
    QVERIFY(rig.start(box));
    // The asker is declared before the model so that it outlives it. The model is on the heap so
    // that the test can destroy it in mid-flash.
    DialogAsker asker;
    auto model = std::make_unique<FirmwareModel>();
    model->setSession(rig.session.get());
    model->setFlasher(rig.flasher.get());
    model->setAsker(&asker);
    model->setCode("K7M2Q9XA");
    model->check();
    QTRY_COMPARE_WITH_TIMEOUT(model->phase(), "offered", 10000);
    model->askToFlash();
    QVERIFY(model->confirming());
    QCOMPARE(asker.asking(), "confirm");
    QCOMPARE(asker.title(), Strings::text("fw.confirm.title"));
    // From the version the box runs to the one offered.
    const QString offered = rig.flasher->phase().offer->version;
    QCOMPARE(asker.message(), Strings::format("fw.confirm.versions", {"1.4.2", offered}) + u' ' +
                                  Strings::text("fw.confirm.text"));
    QCOMPARE(asker.yesText(), Strings::text("fw.confirm.yes"));
    // Declining must leave the offer in place, since the test asks again below without a new
    // check.
    asker.no();
    QVERIFY(!model->confirming());
    QCOMPARE(model->phase(), "offered");

    model->askToFlash();
    asker.yes();
    QVERIFY(!model->confirming());
    // No event loop runs between the yes and this line, so the flash must have entered its first
    // phase before the call returned.
    QCOMPARE(model->phase(), "downloading");
    // The flasher belongs to the rig, so destroying the model must not stop the run. The end is
    // therefore read from the flasher itself.
    model.reset();
    QTRY_COMPARE_WITH_TIMEOUT(rawValue(rig.flasher->phase().kind), "finished", 20000);
}

// Supplies main with an application object, which initTestCase needs. The moc include below is
// required because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestFirmware)
#include "tst_firmware.moc"
