#include "FlasherRig.h"

#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorotask.h>

// A firmware update and the other senders on the same line: from "UPDATE" to the end of the
// transfer nobody else writes to the box, so the image it receives is exactly the one offered;
// and no update starts while a support report is sending its commands.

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
bool offered(FlasherRig &rig)
{
    BoxConsole::Options boxOptions;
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
            othersSent = session.send(QStringLiteral("info"));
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
    QVERIFY(session.send(QStringLiteral("ver")));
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

QTEST_GUILESS_MAIN(TestFlashLine)
#include "tst_flashline.moc"
