// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlasherRig.h"
#include "serial/LearnedUidStore.h"

#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorotask.h>

// A firmware update and the line it goes over: from "UPDATE" to the end of the transfer nobody
// else writes to the box, so the image it receives is exactly the one offered; no update starts
// while a support report is sending its commands; and the image goes only to the box it was
// offered for, not to another box plugged in on the same port since.

namespace {

enum class Sender
{
    report,    // the support report's commands
    refresh,   // the status refresh ("info", then "provision")
    typedLine, // a line typed on a page
    rawBytes   // bytes past the line discipline
};

enum class When
{
    waitingReady, // "UPDATE" is about to go out
    firstBlock,   // the first block is about to go out
    block16       // sixteen blocks acknowledged
};

bool reached(const Phase &phase, When when)
{
    switch (when) {
    case When::waitingReady:
        return phase.kind == Phase::Kind::waitingReady;
    case When::firstBlock:
        return phase.kind == Phase::Kind::sending && phase.done == 0;
    case When::block16:
        return phase.kind == Phase::Kind::sending && phase.done == 16;
    }
    return false;
}

const QString goodCode = QStringLiteral("K7M2Q9XA");

// A started rig whose box is offered version 2.5.0 of an image of 21 blocks.
bool offered(FlasherRig &rig, BoxConsole::Options boxOptions = {})
{
    boxOptions.nextVersion = QStringLiteral("2.5.0");
    OfferService::Options offerOptions;
    offerOptions.chip.clear();
    offerOptions.imageSize = 20 * 1024 + 100;
    if (!rig.start(boxOptions, offerOptions))
        return false;
    rig.flasher->setCode(goodCode);
    QCoro::waitFor(rig.flasher->check());
    return rig.flasher->phase().kind == Phase::Kind::offered;
}

} // namespace

Q_DECLARE_METATYPE(Sender)
Q_DECLARE_METATYPE(When)

class TestFlashLine : public QObject
{
    Q_OBJECT
private slots:
    void othersWaitDuringTransfer_data();
    void othersWaitDuringTransfer();
    void noUpdateDuringReport_data();
    void noUpdateDuringReport();
    void imageOnlyForTheCheckedBox_data();
    void imageOnlyForTheCheckedBox();
    void anotherBoxNamedSinceTheCheck_data();
    void anotherBoxNamedSinceTheCheck();
    void lineTakenBeforeUpdate();
    void secondOpenerDuringTransfer();
};

void TestFlashLine::othersWaitDuringTransfer_data()
{
    QTest::addColumn<Sender>("sender");
    QTest::addColumn<When>("when");
    QTest::addColumn<FlashFaults>("faults");
    QTest::addColumn<QString>("expected"); // the final phase's description

    const QString finished = QStringLiteral(R"(finished(version: "2.5.0"))");
    const FlashFaults none;
    QTest::newRow("report at the first block")
        << Sender::report << When::firstBlock << none << finished;
    QTest::newRow("report after 16 blocks") << Sender::report << When::block16 << none << finished;
    QTest::newRow("status refresh at the first block")
        << Sender::refresh << When::firstBlock << none << finished;
    QTest::newRow("typed line while READY is awaited")
        << Sender::typedLine << When::waitingReady << none << finished;
    QTest::newRow("typed line after 16 blocks")
        << Sender::typedLine << When::block16 << none << finished;
    QTest::newRow("raw bytes at the first block")
        << Sender::rawBytes << When::firstBlock << none << finished;
    FlashFaults refused;
    refused.failAt = FlashFaults::Step::block;
    refused.failBlock = 3;
    QTest::newRow("report, then the box refuses a block")
        << Sender::report << When::firstBlock << refused
        << QStringLiteral("failed(key: fw.fail.write, detail: none)");
    FlashFaults refusedUpdate;
    refusedUpdate.failAt = FlashFaults::Step::update;
    QTest::newRow("typed line, then the box refuses the update")
        << Sender::typedLine << When::waitingReady << refusedUpdate
        << QStringLiteral("failed(key: fw.fail.begin, detail: none)");
}

void TestFlashLine::othersWaitDuringTransfer()
{
    QFETCH(Sender, sender);
    QFETCH(When, when);
    QFETCH(FlashFaults, faults);
    QFETCH(QString, expected);

    FlasherRig rig;
    QVERIFY(offered(rig));
    const FirmwareFlash::Offer offer = *rig.flasher->phase().offer;
    rig.box->setFaults(faults);
    BoxSession &session = *rig.session;
    QSignalSpy owned(&session, &BoxSession::flashOwnsLineChanged);

    // The other sender acts from inside the flasher's own step, between two of its writes.
    std::optional<QCoro::Task<QString>> report;
    bool fired = false;
    bool othersSent = false;
    bool ownedWhenFired = false;
    QObject::connect(rig.flasher.get(), &FirmwareFlasher::phaseChanged, rig.flasher.get(), [&] {
        if (fired || !reached(rig.flasher->phase(), when))
            return;
        fired = true;
        ownedWhenFired = session.flashOwnsLine();
        switch (sender) {
        case Sender::report:
            report.emplace(session.buildReport(std::nullopt));
            break;
        case Sender::refresh:
            session.refreshState();
            break;
        case Sender::typedLine:
            othersSent = session.send(QStringLiteral("info")) == SendResult::sent;
            break;
        case Sender::rawBytes:
            othersSent = session.writeRaw("info\n");
            break;
        }
    });

    QCoro::waitFor(rig.flasher->flash(offer));
    QVERIFY(fired);
    QVERIFY(ownedWhenFired);
    QVERIFY(!othersSent);
    QCOMPARE(rig.flasher->phase().description(), expected);
    // Whatever the box took as image is the offered image, up to where it stopped.
    const QByteArray received = rig.box->receivedImage();
    if (rig.flasher->phase().kind == Phase::Kind::finished)
        QCOMPARE(received, rig.offers.image());
    else
        QVERIFY(rig.offers.image().startsWith(received));
    QVERIFY(texts(session.lines()).contains(noticeText("log.line_owned")));
    // Held once and given back, whichever way the update ended.
    QCOMPARE(owned.size(), 2);
    QVERIFY(!session.flashOwnsLine());
    if (report)
        QVERIFY(QCoro::waitFor(std::move(*report)).contains(noticeText("log.line_owned")));
    QCOMPARE(session.send(QStringLiteral("ver")), SendResult::sent);
}

void TestFlashLine::noUpdateDuringReport_data()
{
    QTest::addColumn<bool>("flash"); // false: check
    QTest::newRow("check") << false;
    QTest::newRow("flash") << true;
}

void TestFlashLine::noUpdateDuringReport()
{
    QFETCH(bool, flash);
    FlasherRig rig;
    std::optional<FirmwareFlash::Offer> offer;
    if (flash) {
        QVERIFY(offered(rig));
        offer = rig.flasher->phase().offer;
    } else {
        QVERIFY(rig.start());
        rig.flasher->setCode(goodCode);
    }
    const qsizetype requests = rig.offers.requests().size();
    const qsizetype heard = rig.box->received().size();

    auto report = rig.session->buildReport(std::nullopt);
    QVERIFY(rig.session->busy());
    if (flash)
        QCoro::waitFor(rig.flasher->flash(*offer));
    else
        QCoro::waitFor(rig.flasher->check());
    QCOMPARE(rig.flasher->phase(), Phase::failed(QStringLiteral("fw.err.report_busy")));
    QVERIFY(!QCoro::waitFor(std::move(report)).isEmpty());

    // The box heard only the report; the service was not asked.
    QCOMPARE(rig.offers.requests().size(), requests);
    for (const QString &line : rig.box->received().mid(heard))
        QVERIFY2(line != u"UID" && line != u"PING" && !line.startsWith(u"UPDATE"),
                 qPrintable(line));

    // Once the report is done the same step goes through.
    if (flash)
        QCoro::waitFor(rig.flasher->flash(*offer));
    else
        QCoro::waitFor(rig.flasher->check());
    QCOMPARE(rig.flasher->phase().kind, flash ? Phase::Kind::finished : Phase::Kind::offered);
}

void TestFlashLine::imageOnlyForTheCheckedBox_data()
{
    QTest::addColumn<bool>("boxSaysUid"); // false: the box refuses "UID", the port tells
    QTest::addColumn<bool>("sameBox");    // false: another box comes back on the port
    QTest::addColumn<QString>("expected");
    const QString changed =
        QStringLiteral(R"(failed(key: fw.err.box_changed, detail: "LN-SIM0002"))");
    const QString finished = QStringLiteral(R"(finished(version: "2.5.0"))");
    QTest::newRow("another box that says its UID") << true << false << changed;
    QTest::newRow("another box the port knows") << false << false << changed;
    QTest::newRow("the same box back") << true << true << finished;
    QTest::newRow("the same box back, known by the port") << false << true << finished;
}

void TestFlashLine::imageOnlyForTheCheckedBox()
{
    QFETCH(bool, boxSaysUid);
    QFETCH(bool, sameBox);
    QFETCH(QString, expected);

    FlasherRig rig;
    const QString path = rig.fixture.path(QStringLiteral("ttyACM0"));
    BoxConsole::Options first;
    if (!boxSaysUid) {
        first.faults.failAt = FlashFaults::Step::uid;
        LearnedUidStore::remember(QStringLiteral("LN-SIM0001"), path);
    }
    QVERIFY(offered(rig, first));
    QCOMPARE(rig.flasher->uid(), QString("LN-SIM0001"));
    const FirmwareFlash::Offer offer = *rig.flasher->phase().offer;

    // Unplugged, and a box comes back on the same port.
    rig.box->vanish();
    QTRY_COMPARE_WITH_TIMEOUT(rig.session->conn(), ConnState::waitingReturn(path), 5000);
    BoxConsole *box = rig.box;
    if (sameBox) {
        QVERIFY(box->reappear());
    } else {
        BoxConsole::Options second = first;
        second.uid = QStringLiteral("LN-SIM0002");
        second.bootBanner = false;
        second.nextVersion = QStringLiteral("2.5.0");
        box = rig.fixture.startBox(QStringLiteral("ttyACM0"), second);
        QVERIFY(box);
    }
    QTRY_COMPARE_WITH_TIMEOUT(rig.session->conn(), ConnState::connected(path), 5000);
    const QString uid = sameBox ? QStringLiteral("LN-SIM0001") : QStringLiteral("LN-SIM0002");
    if (!boxSaysUid) {
        // The box's status line tells the port who is there now.
        box->writeLine(QStringLiteral("dev=%1 fw=1.4.2").arg(uid));
        QTRY_COMPARE_WITH_TIMEOUT(rig.session->identities().value(path).learnedUid, uid, 5000);
    }

    QCoro::waitFor(rig.flasher->flash(offer));
    QCOMPARE(rig.flasher->phase().description(), expected);
    if (sameBox) {
        QCOMPARE(box->receivedImage(), rig.offers.image());
        return;
    }
    for (const QString &line : box->received())
        QVERIFY2(line != u"PING" && !line.startsWith(u"UPDATE"), qPrintable(line));
    QVERIFY(box->receivedImage().isEmpty());
    QVERIFY(!rig.session->flashOwnsLine());

    // The next check asks the box that is there now, and the offer is asked for it.
    QCoro::waitFor(rig.flasher->check());
    QCOMPARE(rig.flasher->phase().kind, Phase::Kind::offered);
    QCOMPARE(rig.flasher->uid(), uid);
    QVERIFY(rig.offers.requests().last().body.contains(uid.toUtf8()));
}

// Whatever box the console named since the check counts, also one whose name the port's record
// does not show (written since by somebody else) and one that is gone again.
void TestFlashLine::anotherBoxNamedSinceTheCheck_data()
{
    QTest::addColumn<bool>("swapped");   // true: a box that does not answer "UID" is swapped in
    QTest::addColumn<bool>("namedBack"); // the checked box's name follows the other's
    QTest::newRow("swapped box, the port's record stale") << true << false;
    QTest::newRow("another box named, then the checked one again") << false << true;
}

void TestFlashLine::anotherBoxNamedSinceTheCheck()
{
    QFETCH(bool, swapped);
    QFETCH(bool, namedBack);

    FlasherRig rig;
    const QString path = rig.fixture.path(QStringLiteral("ttyACM0"));
    const QString first = QStringLiteral("LN-SIM0001");
    const QString other = QStringLiteral("LN-CCCC0002");
    QVERIFY(offered(rig));
    const FirmwareFlash::Offer offer = *rig.flasher->phase().offer;

    BoxConsole *box = rig.box;
    if (swapped) {
        rig.box->vanish();
        QTRY_COMPARE_WITH_TIMEOUT(rig.session->conn(), ConnState::waitingReturn(path), 5000);
        BoxConsole::Options swappedIn;
        swappedIn.uid = other;
        swappedIn.bootBanner = false;
        swappedIn.nextVersion = QStringLiteral("2.5.0");
        swappedIn.faults.failAt = FlashFaults::Step::uid;
        box = rig.fixture.startBox(QStringLiteral("ttyACM0"), swappedIn);
        QVERIFY(box);
        QTRY_COMPARE_WITH_TIMEOUT(rig.session->conn(), ConnState::connected(path), 5000);
    }
    box->writeLine(QStringLiteral("dev=%1 fw=1.4.2").arg(other));
    QTRY_COMPARE_WITH_TIMEOUT(rig.session->state().boxName(), other, 5000);
    if (namedBack) {
        box->writeLine(QStringLiteral("dev=%1 fw=1.4.2").arg(first));
        QTRY_COMPARE_WITH_TIMEOUT(rig.session->state().boxName(), first, 5000);
    } else {
        LearnedUidStore::remember(first, path);
        rig.session->refreshPorts();
        QCOMPARE(rig.session->identities().value(path).learnedUid, first);
    }

    QCoro::waitFor(rig.flasher->flash(offer));
    QCOMPARE(rig.flasher->phase(), Phase::failed(QStringLiteral("fw.err.box_changed"), other));
    for (const QString &line : box->received())
        QVERIFY2(!line.startsWith(u"UPDATE"), qPrintable(line));
    QVERIFY(box->receivedImage().isEmpty());
    QVERIFY(!rig.session->flashOwnsLine());
}

// Another claim takes the line while the flasher waits for the box's answer to its last ping:
// the update does not start, and says why.
void TestFlashLine::lineTakenBeforeUpdate()
{
    FlasherRig rig;
    QVERIFY(offered(rig));
    const FirmwareFlash::Offer offer = *rig.flasher->phase().offer;
    BoxSession &session = *rig.session;
    BoxSession::LineClaim other;
    QObject::connect(&session, &BoxSession::lastCommandChanged, rig.flasher.get(), [&] {
        if (session.lastCommand() == u"PING" &&
            rig.flasher->phase().kind == Phase::Kind::downloading && !other.active())
            other = session.claimLineForFlash();
    });

    QCoro::waitFor(rig.flasher->flash(offer));
    QVERIFY(other.held());
    QCOMPARE(rig.flasher->phase(), Phase::failed(QStringLiteral("fw.err.line_taken")));
    for (const QString &line : rig.box->received())
        QVERIFY2(!line.startsWith(u"UPDATE"), qPrintable(line));
    QVERIFY(!session.hasLineTap());
    other.release();
    QVERIFY(!session.flashOwnsLine());
}

// Another program opening the port halfway through would read part of what the box prints (its
// acknowledgements among it): it is refused, and the box gets the image whole.
void TestFlashLine::secondOpenerDuringTransfer()
{
    FlasherRig rig;
    QVERIFY(offered(rig));
    const FirmwareFlash::Offer offer = *rig.flasher->phase().offer;
    const QString path = rig.fixture.path(QStringLiteral("ttyACM0"));
    auto other = rig.fixture.session();
    bool otherConnected = false;
    int tries = 0;
    QObject::connect(rig.flasher.get(), &FirmwareFlasher::phaseChanged, rig.flasher.get(), [&] {
        if (rig.flasher->phase().kind != Phase::Kind::sending || rig.flasher->phase().done < 4)
            return;
        ++tries;
        otherConnected = otherConnected || connectTo(*other, path);
    });

    QCoro::waitFor(rig.flasher->flash(offer));
    QVERIFY(tries > 0);
    QCOMPARE(rig.flasher->phase().description(), QStringLiteral(R"(finished(version: "2.5.0"))"));
    QCOMPARE(rig.box->receivedImage(), rig.offers.image());
    QVERIFY(!otherConnected);
}

QTEST_GUILESS_MAIN(TestFlashLine)
#include "tst_flashline.moc"
