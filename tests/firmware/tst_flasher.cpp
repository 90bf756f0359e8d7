// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlasherRig.h"
#include "PtyPair.h"
#include "serial/LearnedUidStore.h"
#include "serial/UsbProbe.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

#include <qcoro/qcorotask.h>

// The flasher against a simulated box on a real pseudo-terminal and the simulated offer service
// over HTTP on loopback: identification, the offer, the transfer and the reboot, with the
// service's answers and the box's faults.

namespace {

// Where a run is cancelled.
enum class CancelAt
{
    never,
    uidWait,   // the box has just been asked for its UID
    flashPing, // the ping before the update
    readyWait, // "UPDATE" sent
    ackWait,   // a block's "OK" is overdue
    doneWait,  // all blocks acknowledged, "DONE" overdue
    rebootWait // "DONE" came, the box does not answer
};

// What the offer service does wrong, besides the answer its mode forces.
enum class OfferFault
{
    none,
    imageMissing,   // the image address answers 404
    wrongMd5,       // the offer names a digest the image does not have
    halfSize,       // the offer names half the image's size: the download stops at the limit
    redirectToFile, // the image address sends the client on to a local file
    slowAnswer      // the offer answer comes long after the request's time-out
};

const QString goodCode = QStringLiteral("K7M2Q9XA");

// The deadline of a wait that no answer will end: long enough for some lines to arrive meanwhile.
constexpr std::chrono::milliseconds silentWait{500};

// What the host wrote to a hand-played box, read while the event loop keeps running.
QByteArray hostBytes(PtyPair &box, qsizetype expected)
{
    QByteArray got;
    QDeadlineTimer deadline(10000);
    while (got.size() < expected && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        got += box.read(1);
    }
    return got;
}

// A phase's description, or a prefix of it followed by "*".
bool matches(const Phase &phase, const QString &expected)
{
    const QString actual = phase.description();
    return expected.endsWith(u'*') ? actual.startsWith(expected.chopped(1)) : actual == expected;
}

// Cancels the flasher at the named wait, from the box's or the flasher's own signals.
void cancelAt(FlasherRig &rig, CancelAt at)
{
    FirmwareFlasher *flasher = rig.flasher.get();
    const auto onLine = [&rig, flasher](auto test) {
        QObject::connect(rig.box, &BoxConsole::lineReceived, flasher,
                         [flasher, test](const QString &line) {
                             if (test(line, flasher->phase().kind))
                                 flasher->cancel();
                         });
    };
    const auto onPhase = [flasher](auto test, std::chrono::milliseconds later) {
        QObject::connect(flasher, &FirmwareFlasher::phaseChanged, flasher, [flasher, test, later] {
            if (test(flasher->phase()))
                QTimer::singleShot(later, flasher, [flasher] { flasher->cancel(); });
        });
    };
    switch (at) {
    case CancelAt::never:
        break;
    case CancelAt::uidWait:
        onLine([](const QString &line, Phase::Kind) { return line == u"UID"; });
        break;
    case CancelAt::flashPing:
        onLine([](const QString &line, Phase::Kind kind) {
            return line == u"PING" && kind == Phase::Kind::downloading;
        });
        break;
    case CancelAt::readyWait:
        onLine([](const QString &line, Phase::Kind) { return line.startsWith(u"UPDATE "); });
        break;
    case CancelAt::ackWait:
        onPhase([](const Phase &p) { return p.kind == Phase::Kind::sending && p.done == 0; },
                300ms);
        break;
    case CancelAt::doneWait:
        onPhase([](const Phase &p) { return p.kind == Phase::Kind::sending && p.done == p.total; },
                300ms);
        break;
    case CancelAt::rebootWait:
        onPhase([](const Phase &p) { return p.kind == Phase::Kind::rebooting; }, 0ms);
        break;
    }
}

FlashFaults faults(std::function<void(FlashFaults &)> set)
{
    FlashFaults f;
    set(f);
    return f;
}

} // namespace

Q_DECLARE_METATYPE(OfferService::Mode)
Q_DECLARE_METATYPE(CancelAt)
Q_DECLARE_METATYPE(OfferFault)

class TestFlasher : public QObject
{
    Q_OBJECT
private slots:
    void scenarios_data();
    void scenarios();
    void silentReadyAndLogLines_data();
    void silentReadyAndLogLines();
    void identityFallback_data();
    void identityFallback();
    void refusedImageAddresses_data();
    void refusedImageAddresses();
    void checkWhileBusyDoesNothing();
    void offerRequestOnTheWire_data();
    void offerRequestOnTheWire();
    void everyHttpAnswerIsAStatus_data();
    void everyHttpAnswerIsAStatus();
};

void TestFlasher::scenarios_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<OfferService::Mode>("mode");
    QTest::addColumn<QString>("server"); // null: the simulated service
    QTest::addColumn<qint64>("imageSize");
    QTest::addColumn<OfferFault>("offerFault");
    QTest::addColumn<QString>("boxUid");
    QTest::addColumn<QString>("boxVersion");
    QTest::addColumn<FlashFaults>("faults"); // from the flash on
    QTest::addColumn<CancelAt>("cancel");
    QTest::addColumn<QString>("expected");       // the final phase's description
    QTest::addColumn<QList<qint64>>("progress"); // published sending counts; empty: none
    QTest::addColumn<QString>("current");        // the flasher's current at the end

    using M = OfferService::Mode;
    const qint64 size = 20 * 1024 + 100; // 21 blocks, the last one short
    const FlashFaults none;
    const QString uid = QStringLiteral("LN-SIM0001");
    const QString old = QStringLiteral("1.4.2");
    const QList<qint64> noProgress;
    const QList<qint64> full{0, 16, 21};
    const auto row = [&](const char *name, const QString &code, M mode, qint64 imageSize,
                         const FlashFaults &f, CancelAt cancel, const QString &expected,
                         const QList<qint64> &progress, const QString &current = QString()) {
        QTest::newRow(name) << code << mode << QString() << imageSize << OfferFault::none << uid
                            << old << f << cancel << expected << progress
                            << (current.isNull() ? old : current);
    };
    const QString finished = QStringLiteral(R"(finished(version: "2.5.0"))");

    row("update", QStringLiteral("k7m2-q9xa"), M::decide, size, none, CancelAt::never, finished,
        full, QStringLiteral("2.5.0"));
    row("update with log lines between replies", goodCode, M::decide, size,
        faults([](FlashFaults &f) { f.interleaveLogs = true; }), CancelAt::never, finished, full,
        QStringLiteral("2.5.0"));
    row("empty image", goodCode, M::decide, 0, none, CancelAt::never, finished, {0},
        QStringLiteral("2.5.0"));
    row("reboot takes the port away and brings it back", goodCode, M::decide, size,
        faults([](FlashFaults &f) {
            f.rebootVanishes = true;
            f.rebootGoneMs = 600;
        }),
        CancelAt::never, finished, full, QStringLiteral("2.5.0"));
    QTest::newRow("up to date") << goodCode << M::decide << QString() << size << OfferFault::none
                                << uid << QStringLiteral("2.5.0") << none << CancelAt::never
                                << QStringLiteral("upToDate") << noProgress
                                << QStringLiteral("2.5.0");

    // The service's answers.
    row("invalid code", goodCode, M::invalidCode, size, none, CancelAt::never,
        failedText("fw.offer.invalid"), noProgress);
    row("too many attempts, 90 s", goodCode, M::tooManyAttempts, size, none, CancelAt::never,
        failedText("fw.offer.too_many", "1"), noProgress);
    row("too many attempts, no time given", goodCode, M::tooManyNoRetry, size, none,
        CancelAt::never, failedText("fw.offer.too_many", "60"), noProgress);
    row("chip mismatch", goodCode, M::chipMismatch, size, none, CancelAt::never,
        failedText("fw.offer.chip", "box-classic"), noProgress);
    row("not for cable", goodCode, M::notForCable, size, none, CancelAt::never,
        failedText("fw.offer.not_for_cable", "2.5.0"), noProgress);
    row("server error", goodCode, M::serverError, size, none, CancelAt::never,
        failedText("fw.offer.server", "HTTP 500"), noProgress);
    row("connection dropped", goodCode, M::drop, size, none, CancelAt::never,
        QStringLiteral("failed(key: fw.err.network, detail: \"*"), noProgress);
    QTest::newRow("address with a space")
        << goodCode << M::decide << QStringLiteral("http://fw host") << size << OfferFault::none
        << uid << old << none << CancelAt::never
        << failedText("fw.err.server_address", "http://fw host") << noProgress << old;
    QTest::newRow("address of a file")
        << goodCode << M::decide << QStringLiteral("file:///etc") << size << OfferFault::none << uid
        << old << none << CancelAt::never << failedText("fw.err.server_address", "file:///etc")
        << noProgress << old;
    // Set but empty is still the setting: the path alone is no address.
    QTest::newRow("empty address")
        << goodCode << M::decide << QStringLiteral("") << size << OfferFault::none << uid << old
        << none << CancelAt::never << failedText("fw.err.server_address", QStringLiteral(""))
        << noProgress << old;

    // Codes refused before asking.
    row("seven characters", QStringLiteral("K7M2Q9X"), M::decide, size, none, CancelAt::never,
        failedText("fw.err.code_format"), noProgress);
    row("a letter outside the alphabet", QStringLiteral("K7M2-Q9XB"), M::decide, size, none,
        CancelAt::never, failedText("fw.err.code_format"), noProgress);
    row("only spaces", QStringLiteral("   "), M::decide, size, none, CancelAt::never,
        failedText("fw.err.code_format"), noProgress);
    QTest::newRow("a piece of the box's UID")
        << QStringLiteral("c3d4-e6f7") << M::decide << QString() << size << OfferFault::none
        << QStringLiteral("LN-A9C3D4E6F7A9") << old << none << CancelAt::never
        << failedText("fw.err.code_is_uid") << noProgress << old;

    // The image.
    const auto offerRow = [&](const char *name, OfferFault fault, const QString &expected) {
        QTest::newRow(name) << goodCode << M::decide << QString() << size << fault << uid << old
                            << none << CancelAt::never << expected << noProgress << old;
    };
    offerRow("offer answer too slow", OfferFault::slowAnswer,
             failedText("fw.err.network", "Socket operation timed out"));
    offerRow("image missing", OfferFault::imageMissing, failedText("fw.err.download", "HTTP 404"));
    offerRow("MD5 mismatch", OfferFault::wrongMd5, failedText("fw.err.verify"));
    offerRow("image longer than the offer says", OfferFault::halfSize, failedText("fw.err.verify"));
    // Not "HTTP 0", which a file read would give: the redirect is not followed, and its answer
    // is what the download got.
    offerRow("image address redirected to a local file", OfferFault::redirectToFile,
             failedText("fw.err.download", "HTTP 302"));

    // The box's refusals, mapped by their reason.
    row("ping refused before the update", goodCode, M::decide, size,
        faults([](FlashFaults &f) { f.failAt = FlashFaults::Step::ping; }), CancelAt::never,
        failedText("fw.err.no_pong"), noProgress);
    row("update refused", goodCode, M::decide, size,
        faults([](FlashFaults &f) { f.failAt = FlashFaults::Step::update; }), CancelAt::never,
        failedText("fw.fail.begin"), noProgress);
    row("block refused, unknown reason", goodCode, M::decide, size, faults([](FlashFaults &f) {
            f.failAt = FlashFaults::Step::block;
            f.failBlock = 17;
            f.failReason = QStringLiteral("crc mismatch");
        }),
        CancelAt::never, failedText("fw.fail.other", "crc mismatch"), QList<qint64>{0, 16});
    row("block refused, write", goodCode, M::decide, size, faults([](FlashFaults &f) {
            f.failAt = FlashFaults::Step::block;
            f.failBlock = 3;
        }),
        CancelAt::never, failedText("fw.fail.write"), QList<qint64>{0});
    row("block refused, timeout", goodCode, M::decide, size, faults([](FlashFaults &f) {
            f.failAt = FlashFaults::Step::block;
            f.failReason = QStringLiteral("timeout waiting for data");
        }),
        CancelAt::never, failedText("fw.fail.timeout"), QList<qint64>{0});
    row("image refused at the end", goodCode, M::decide, size,
        faults([](FlashFaults &f) { f.failAt = FlashFaults::Step::done; }), CancelAt::never,
        failedText("fw.fail.end"), full);

    // Silence and a lost cable.
    row("no OK while connected", goodCode, M::decide, size,
        faults([](FlashFaults &f) { f.dropOkAt = 5; }), CancelAt::never,
        failedText("fw.err.no_ack"), QList<qint64>{0});
    // A pulled cable ends the transfer by itself, whether or not the box is back already.
    row("cable pulled during the transfer", goodCode, M::decide, size,
        faults([](FlashFaults &f) { f.vanishAtBlock = 5; }), CancelAt::never,
        failedText("fw.err.cable_pulled", "1.4.2"), QList<qint64>{0});
    row("cable pulled and put back at once", goodCode, M::decide, size, faults([](FlashFaults &f) {
            f.vanishAtBlock = 5;
            f.vanishReturnMs = 100;
        }),
        CancelAt::never, failedText("fw.err.cable_pulled", "1.4.2"), QList<qint64>{0});
    row("no DONE", goodCode, M::decide, size, faults([](FlashFaults &f) { f.noDone = true; }),
        CancelAt::never, failedText("fw.err.no_done"), full);
    row("reboot timeout", goodCode, M::decide, size,
        faults([](FlashFaults &f) { f.rebootSilent = true; }), CancelAt::never,
        failedText("fw.err.reboot_timeout"), full);
    row("old version after the reboot", goodCode, M::decide, size,
        faults([](FlashFaults &f) { f.keepOldVersion = true; }), CancelAt::never,
        failedText("fw.err.not_applied", "1.4.2"), full);

    // Cancelling at each wait.
    // The ping that follows is cut short too: nothing is learnt.
    row("cancel while asking for the UID", goodCode, M::decide, size, none, CancelAt::uidWait,
        failedText("fw.err.no_uid"), noProgress, QStringLiteral(""));
    row("cancel at the ping before the update", goodCode, M::decide, size, none,
        CancelAt::flashPing, failedText("fw.err.cancelled"), noProgress);
    row("cancel while waiting for READY", goodCode, M::decide, size, none, CancelAt::readyWait,
        failedText("fw.err.cancelled"), noProgress);
    row("cancel while waiting for OK", goodCode, M::decide, size,
        faults([](FlashFaults &f) { f.dropOkAt = 0; }), CancelAt::ackWait,
        failedText("fw.err.cancelled"), QList<qint64>{0});
    row("cancel while waiting for DONE", goodCode, M::decide, size,
        faults([](FlashFaults &f) { f.noDone = true; }), CancelAt::doneWait,
        failedText("fw.err.no_done"), full);
    row("cancel while the box reboots", goodCode, M::decide, size,
        faults([](FlashFaults &f) { f.rebootSilent = true; }), CancelAt::rebootWait,
        failedText("fw.err.cancelled"), full);
}

void TestFlasher::scenarios()
{
    QFETCH(QString, code);
    QFETCH(OfferService::Mode, mode);
    QFETCH(QString, server);
    QFETCH(qint64, imageSize);
    QFETCH(OfferFault, offerFault);
    QFETCH(QString, boxUid);
    QFETCH(QString, boxVersion);
    QFETCH(FlashFaults, faults);
    QFETCH(CancelAt, cancel);
    QFETCH(QString, expected);
    QFETCH(QList<qint64>, progress);
    QFETCH(QString, current);

    BoxConsole::Options boxOptions;
    boxOptions.uid = boxUid;
    boxOptions.version = boxVersion;
    boxOptions.nextVersion = QStringLiteral("2.5.0");
    OfferService::Options offerOptions;
    offerOptions.chip.clear(); // the box's bridge is unknown here: no chip hint is sent
    offerOptions.imageSize = imageSize;
    offerOptions.imageMissing = offerFault == OfferFault::imageMissing;
    offerOptions.wrongMd5 = offerFault == OfferFault::wrongMd5;
    offerOptions.halfSize = offerFault == OfferFault::halfSize;
    if (offerFault == OfferFault::redirectToFile)
        offerOptions.imageRedirect = QStringLiteral("file:///etc/passwd");
    FirmwareFlasher::Timings timings = quickTimings();
    if (offerFault == OfferFault::slowAnswer) {
        offerOptions.delayMs = 5000;
        timings.offer = 300ms;
    }
    // The wait the box leaves unanswered ends by its deadline alone, however long that is; the
    // waits before it keep theirs.
    if (faults.dropOkAt >= 0)
        timings.ack = silentWait;
    // A pulled cable must end the transfer by the port going, long before any deadline.
    if (faults.vanishAtBlock >= 0)
        timings.ack = 60000ms;
    if (faults.noDone)
        timings.done = silentWait;
    if (faults.rebootSilent)
        timings.reboot = silentWait;
    // A cancelled run must end by the cancel, not by a deadline.
    if (cancel != CancelAt::never)
        timings.ping = timings.ready = timings.ack = timings.done = timings.reboot = 60000ms;

    FlasherRig rig;
    QVERIFY(rig.start(boxOptions, offerOptions, timings));
    rig.offers.setMode(mode);
    if (!server.isNull())
        qputenv("KITEWELL_SERVER", server.toUtf8());
    cancelAt(rig, cancel);
    rig.flasher->setCode(code);

    QCoro::waitFor(rig.flasher->check());
    rig.box->setFaults(faults);
    if (rig.flasher->phase().kind == Phase::Kind::offered)
        QCoro::waitFor(rig.flasher->flash(*rig.flasher->phase().offer));

    const Phase end = rig.flasher->phase();
    QVERIFY2(matches(end, expected), qPrintable(end.description()));
    QCOMPARE(rig.sendingProgress(), progress);
    QCOMPARE(rig.flasher->current().value_or(QString()), current);
    QVERIFY(!rig.session->suppressAcks());
    QVERIFY(!rig.session->hasLineTap());
    if (end.kind == Phase::Kind::finished) {
        QCOMPARE(rig.box->receivedImage(), rig.offers.image());
        // The box's log never saw the acknowledgements; the rest of its lines it did.
        for (const LogLine &line : rig.session->lines())
            QVERIFY(line.text != u"OK");
    }
    // The stream of phases never repeats one: only real changes are published.
    for (qsizetype i = 1; i < rig.phases.size(); ++i)
        QVERIFY(rig.phases[i] != rig.phases[i - 1]);
}

// A box played by hand on a pseudo-terminal: lines that are no reply are skipped, and the READY
// deadline counts from the "UPDATE" however much chatter arrives.
void TestFlasher::silentReadyAndLogLines_data()
{
    QTest::addColumn<bool>("ready");
    QTest::addColumn<QString>("expected");
    QTest::newRow("READY after log lines")
        << true << QStringLiteral(R"(finished(version: "2.5.0"))");
    QTest::newRow("no READY, endless chatter") << false << failedText("fw.err.no_ready");
}

void TestFlasher::silentReadyAndLogLines()
{
    QFETCH(bool, ready);
    QFETCH(QString, expected);

    SessionFixture fixture;
    OfferService offers(OfferService::Options{.imageSize = 100});
    QVERIFY(offers.listen());
    PtyPair box;
    QVERIFY(box.isValid());
    auto session = fixture.session();
    session->setSelectedPort(box.slavePath());
    session->connect();
    QVERIFY(session->conn().isConnected());
    FirmwareFlasher::Timings timings = quickTimings();
    if (!ready)
        timings.ready = silentWait;
    FirmwareFlasher flasher(*session, {timings, noBus()});
    const FirmwareFlash::Offer offer{
        QStringLiteral("LN-HAND01"), QStringLiteral("2.5.0"),     {}, {}, 100,
        offers.imageMd5(),           offers.imageUrl().toString()};
    const QByteArray chatter("I (2) ota: erasing\nFLUSH 3\nOKAY\nPONG\nFAILED\n");

    auto task = flasher.flash(offer);
    QCOMPARE(hostBytes(box, 5), QByteArray("PING\n"));
    QVERIFY(box.write("I (1) cli: busy\nPONG 1.4.2\n"));
    QCOMPARE(hostBytes(box, 11), QByteArray("UPDATE 100\n"));
    if (ready) {
        QVERIFY(box.write(chatter + "READY\n"));
        QCOMPARE(hostBytes(box, 100), offers.image());
        QVERIFY(box.write(chatter + "OK\n" + chatter + "DONE\n"));
        QCOMPARE(hostBytes(box, 5), QByteArray("PING\n"));
        QVERIFY(box.write(chatter + "PONG 2.5.0\n"));
    } else {
        // Were the deadline restarted by every line, this chatter would keep the wait alive.
        // Each round of chatter goes once the session has taken the last one.
        QDeadlineTimer giveUp(20000);
        while (!flasher.phase().key.size() && !giveUp.hasExpired()) {
            const qint64 before = session->nextLineId();
            QVERIFY(box.write(chatter));
            QTRY_VERIFY_WITH_TIMEOUT(session->nextLineId() >= before + 5, 5000);
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(!flasher.phase().busy(), 10000);
    QVERIFY2(matches(flasher.phase(), expected), qPrintable(flasher.phase().description()));
    QVERIFY(!session->hasLineTap());
    QVERIFY(!session->suppressAcks());
}

// When the box will not say its UID, the port's identity stands in for it.
void TestFlasher::identityFallback_data()
{
    QTest::addColumn<QString>("learned");
    QTest::addColumn<QString>("usbSerial"); // of the box's native USB port; empty: not on USB
    QTest::addColumn<QString>("named");     // a box the console names first; empty: none
    QTest::addColumn<QString>("uid");       // what the flasher ends up with; empty: none
    QTest::addColumn<QString>("expected");
    const QString mac = QStringLiteral("7c:df:a1:0b:22:3e");
    const QString none;
    QTest::newRow("UID learned on the port") << QStringLiteral("LN-LEARNED01") << none << none
                                             << QStringLiteral("LN-LEARNED01") << "idle";
    QTest::newRow("learned UID before the serial number")
        << QStringLiteral("LN-LEARNED01") << mac << none << QStringLiteral("LN-LEARNED01")
        << "idle";
    QTest::newRow("UID from the USB serial number")
        << none << mac << none << QStringLiteral("LN-7CDFA10B223E") << "idle";
    // The port's record is older than what the console said on this connection.
    QTest::newRow("the console's word before the port's record")
        << QStringLiteral("LN-LEARNED01") << mac << QStringLiteral("LN-NAMED0001")
        << QStringLiteral("LN-NAMED0001") << "idle";
    QTest::newRow("serial number that is no MAC address")
        << none << QStringLiteral("0001") << none << none << failedText("fw.err.no_uid");
    QTest::newRow("nothing known") << none << none << none << none << failedText("fw.err.no_uid");
}

void TestFlasher::identityFallback()
{
    QFETCH(QString, learned);
    QFETCH(QString, usbSerial);
    QFETCH(QString, named);
    QFETCH(QString, uid);
    QFETCH(QString, expected);

    FlasherRig rig;
    if (!learned.isEmpty())
        LearnedUidStore::remember(learned, rig.fixture.path(QStringLiteral("ttyACM0")));
    if (!usbSerial.isEmpty()) {
        FakeSysfs &sysfs = rig.fixture.sysfs();
        sysfs.addTty(QStringLiteral("ttyACM0"),
                     sysfs.addUsb({1, "1", 0x303a, 0x1001, usbSerial, 0xef}));
    }
    BoxConsole::Options boxOptions;
    boxOptions.faults.failAt = FlashFaults::Step::uid;
    QVERIFY(rig.start(boxOptions));
    if (!named.isEmpty()) {
        const QString path = rig.fixture.path(QStringLiteral("ttyACM0"));
        rig.box->writeLine(QStringLiteral("dev=%1 fw=1.4.2").arg(named));
        QTRY_COMPARE_WITH_TIMEOUT(rig.session->state().boxName(), named, 5000);
        // The port's record written since by somebody else names the box it learned before
        // (the record of the device on the port).
        const PortUsb usb =
            UsbProbe::ports(rig.fixture.sysfs().root(), rig.fixture.devDir()).value(path);
        LearnedUidStore::remember(learned, UsbProbe::memoryKey(path, usb));
        rig.session->refreshPorts();
        QCOMPARE(rig.session->identities().value(path).learnedUid, learned);
    }

    QCoro::waitFor(rig.flasher->identify());
    QCOMPARE(rig.flasher->phase().description(), expected);
    QCOMPARE(rig.flasher->uid(), uid.isEmpty() ? std::nullopt : std::optional(uid));
    QCOMPARE(rig.flasher->current(), QString("1.4.2"));
    QCOMPARE(rig.box->received(), (QStringList{"UID", "PING"}));
    QVERIFY(!rig.session->hasLineTap());
}

// The image address comes from outside: only http and https are fetched.
void TestFlasher::refusedImageAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd");
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/fw.bin");
    QTest::newRow("no host") << QStringLiteral("http:///fw.bin");
    QTest::newRow("not an address") << QStringLiteral("fw image.bin");
    QTest::newRow("empty") << QString();
}

void TestFlasher::refusedImageAddresses()
{
    QFETCH(QString, url);
    FlasherRig rig;
    QVERIFY(rig.start());
    const FirmwareFlash::Offer offer{QStringLiteral("LN-SIM0001"),
                                     QStringLiteral("2.5.0"),
                                     {},
                                     {},
                                     4,
                                     QStringLiteral("00"),
                                     url};
    QCoro::waitFor(rig.flasher->flash(offer));
    QCOMPARE(rig.flasher->phase(), Phase::failed(QStringLiteral("fw.err.download")));
    QVERIFY(rig.offers.requests().isEmpty());
    QVERIFY(rig.box->received().isEmpty());
    QVERIFY(!rig.session->hasLineTap());
    QVERIFY(!rig.session->suppressAcks());
}

// A second check while a flash runs changes nothing; once the box is known, check does not talk
// to it again.
void TestFlasher::checkWhileBusyDoesNothing()
{
    FlasherRig rig;
    OfferService::Options offerOptions;
    offerOptions.chip.clear();
    offerOptions.imageSize = 256 * 1024;
    BoxConsole::Options boxOptions;
    boxOptions.nextVersion = QStringLiteral("2.5.0");
    QVERIFY(rig.start(boxOptions, offerOptions));
    rig.flasher->setCode(goodCode);
    QCoro::waitFor(rig.flasher->check());
    QCOMPARE(rig.flasher->phase().kind, Phase::Kind::offered);
    const FirmwareFlash::Offer offer = *rig.flasher->phase().offer;

    auto flash = rig.flasher->flash(offer);
    QTRY_COMPARE_WITH_TIMEOUT(rig.flasher->phase().kind, Phase::Kind::sending, 10000);
    const qsizetype requests = rig.offers.requests().size();
    const QStringList heard = rig.box->received();
    const Phase before = rig.flasher->phase();
    auto second = rig.flasher->check();
    QVERIFY(second.isReady());
    QCOMPARE(rig.flasher->phase().kind, Phase::Kind::sending);
    QCOMPARE(rig.flasher->phase().total, before.total);
    QCOMPARE(rig.offers.requests().size(), requests);
    QCOMPARE(rig.box->received(), heard);
    QTRY_COMPARE_WITH_TIMEOUT(rig.flasher->phase(), Phase::finished(QStringLiteral("2.5.0")),
                              20000);

    // Known box: the next check goes straight to the service.
    const qsizetype lines = rig.box->received().size();
    QCoro::waitFor(rig.flasher->check());
    QCOMPARE(rig.flasher->phase(), Phase::of(Phase::Kind::upToDate));
    QCOMPARE(rig.box->received().size(), lines);
}

// The offer request as the service receives it; the chip hint comes from the USB device behind
// the port.
void TestFlasher::offerRequestOnTheWire_data()
{
    QTest::addColumn<int>("vendorId"); // 0: the port is not on USB
    QTest::addColumn<QByteArray>("chip");
    QTest::newRow("not on USB") << 0 << QByteArray();
    QTest::newRow("native USB") << 0x303a << QByteArray(R"("chip":"s3",)");
    QTest::newRow("CP210x bridge") << 0x10c4 << QByteArray(R"("chip":"classic",)");
    QTest::newRow("unknown bridge maker") << 0x1234 << QByteArray();
}

void TestFlasher::offerRequestOnTheWire()
{
    QFETCH(int, vendorId);
    QFETCH(QByteArray, chip);

    FlasherRig rig;
    if (vendorId != 0) {
        FakeSysfs &sysfs = rig.fixture.sysfs();
        sysfs.addTty(QStringLiteral("ttyACM0"), sysfs.addUsb({1, "1", vendorId, 0x1001, {}, 0}));
    }
    OfferService::Options offerOptions;
    offerOptions.chip.clear(); // any chip gets the offer
    QVERIFY(rig.start({}, offerOptions));
    rig.flasher->setCode(QStringLiteral("k7m2 q9-xa"));
    QCoro::waitFor(rig.flasher->check());
    QCOMPARE(rig.flasher->phase().kind, Phase::Kind::offered);
    const QList<SimRequest> requests = rig.offers.requests();
    QCOMPARE(requests.size(), 1);
    const SimRequest &request = requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QStringLiteral("/api/v1/tools/firmware/offer"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    QCOMPARE(request.header("Accept"), QByteArray("application/json"));
    QCOMPARE(request.header("User-Agent"),
             "Larkspan-Diagnostics-macOS/" + qgetenv("KITEWELL_EXPECT_VERSION").split(' ').first());
    QCOMPARE(request.body,
             "{" + chip + R"("code":"K7M2Q9XA","current":"1.4.2","uid":"LN-SIM0001"})");
    QCOMPARE(rig.flasher->phase().offer->url, rig.offers.imageUrl().toString());

    // The setting is read for every request and joined as text: a trailing slash stays.
    qputenv("KITEWELL_SERVER", rig.offers.baseUrl().toString().toUtf8() + '/');
    QCoro::waitFor(rig.flasher->check());
    QCOMPARE(rig.offers.requests().size(), 2);
    QCOMPARE(OfferClient::offerUrl(rig.offers.baseUrl().toString() + u'/')->path(),
             QStringLiteral("//api/v1/tools/firmware/offer"));
}

// Statuses that Qt reports as errors are answers all the same: the offer's fail with
// "fw.offer.server", the image's with "fw.err.download", both with the status. A request that
// times out says so.
void TestFlasher::everyHttpAnswerIsAStatus_data()
{
    QTest::addColumn<bool>("atImage"); // the offer is made and the image answers
    QTest::addColumn<int>("status");   // 0: the answer comes long after the time-out
    QTest::addColumn<QString>("expected");
    // 302: a redirect without a place to go.
    for (const int status : {400, 407, 418, 302}) {
        const QString http = QStringLiteral("HTTP %1").arg(status);
        QTest::addRow("offer %d", status) << false << status << failedText("fw.offer.server", http);
        QTest::addRow("image %d", status) << true << status << failedText("fw.err.download", http);
    }
    const QString timedOut = QStringLiteral("Socket operation timed out");
    QTest::newRow("offer time-out") << false << 0 << failedText("fw.err.network", timedOut);
    QTest::newRow("image time-out") << true << 0 << failedText("fw.err.download", timedOut);
}

void TestFlasher::everyHttpAnswerIsAStatus()
{
    QFETCH(bool, atImage);
    QFETCH(int, status);
    QFETCH(QString, expected);
    FirmwareFlasher::Timings timings = quickTimings();
    timings.offer = timings.image = 500ms;
    OfferService::Options answer;
    answer.chip.clear();
    answer.forcedStatus = status;
    answer.delayMs = status == 0 ? 5000 : 0;
    FlasherRig rig;
    QVERIFY(rig.start({}, atImage ? OfferService::Options{.chip = {}} : answer, timings));
    rig.flasher->setCode(goodCode);
    QCoro::waitFor(rig.flasher->check());
    if (atImage) {
        QCOMPARE(rig.flasher->phase().kind, Phase::Kind::offered);
        rig.offers.setOptions(answer);
        QCoro::waitFor(rig.flasher->flash(*rig.flasher->phase().offer));
    }
    QVERIFY2(matches(rig.flasher->phase(), expected),
             qPrintable(rig.flasher->phase().description()));
    QVERIFY(rig.box->received().size() <= 2); // "UID" and "PING" of the identification only
}

QTEST_GUILESS_MAIN(TestFlasher)
#include "tst_flasher.moc"
