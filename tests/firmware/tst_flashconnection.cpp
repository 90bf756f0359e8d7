// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlasherRig.h"

#include <QTest>

#include <qcoro/qcorotask.h>

// A flash and the connection it runs over: a box that stops acknowledging is waited for, a
// pulled cable ends the transfer at once, and what the flasher learned and how its run ended
// belong to the connection and the box they came from.

namespace {

const QString goodCode = QStringLiteral("K7M2Q9XA");

} // namespace

class TestFlashConnection : public QObject
{
    Q_OBJECT
private slots:
    void silentBoxThenPulledCable();
    void anotherConnectionMakesHistory_data();
    void anotherConnectionMakesHistory();
};

// A box that stops acknowledging is waited for without a countdown once a block is overdue by
// twice a block's time; pulling the cable then ends the run at once with what the box runs.
void TestFlashConnection::silentBoxThenPulledCable()
{
    FirmwareFlasher::Timings timings = quickTimings();
    timings.ack = 60000ms;
    timings.stallAtLeast = 50ms;
    BoxConsole::Options boxOptions;
    boxOptions.nextVersion = QStringLiteral("2.5.0");
    boxOptions.faults.dropOkAt = 20;
    OfferService::Options offerOptions;
    offerOptions.chip.clear();
    offerOptions.imageSize = 40 * 1024;
    FlasherRig rig;
    QVERIFY(rig.start(boxOptions, offerOptions, timings));
    rig.flasher->setCode(goodCode);
    QCoro::waitFor(rig.flasher->check());
    QCOMPARE(rig.flasher->phase().kind, Phase::Kind::offered);

    auto flash = rig.flasher->flash(*rig.flasher->phase().offer);
    QTRY_COMPARE_WITH_TIMEOUT(rig.flasher->phase(), Phase::sending(20, 40, true), 20000);
    QCOMPARE(rig.box->receivedImage().size(), 21 * 1024);
    rig.box->vanish();
    QTRY_VERIFY_WITH_TIMEOUT(flash.isReady(), 20000);
    QCOMPARE(rig.flasher->phase().description(), failedText("fw.err.cable_pulled", "1.4.2"));
    QVERIFY(!rig.session->flashOwnsLine());
    QVERIFY(!rig.session->hasLineTap());
}

// What the flasher learned and how its run ended belong to one connection and one box: a new
// connection or another box named on the console forgets the box, turns a run that wrote to the
// box into history and drops an offer.
void TestFlashConnection::anotherConnectionMakesHistory_data()
{
    QTest::addColumn<bool>("flash");     // false: only checked, the offer stands
    QTest::addColumn<bool>("keepOld");   // the flash ends "did not take"
    QTest::addColumn<bool>("reconnect"); // false: the console names another box
    QTest::addColumn<QString>("past");   // the history's phase; empty: none
    const QString finished = QStringLiteral(R"(finished(version: "2.5.0"))");
    QTest::newRow("finished, then replugged") << true << false << true << finished;
    QTest::newRow("finished, then another box named") << true << false << false << finished;
    QTest::newRow("did not take, then replugged")
        << true << true << true << failedText("fw.err.not_applied", "1.4.2");
    QTest::newRow("offer, then replugged") << false << false << true << QString();
}

void TestFlashConnection::anotherConnectionMakesHistory()
{
    QFETCH(bool, flash);
    QFETCH(bool, keepOld);
    QFETCH(bool, reconnect);
    QFETCH(QString, past);

    BoxConsole::Options boxOptions;
    boxOptions.nextVersion = QStringLiteral("2.5.0");
    boxOptions.faults.keepOldVersion = keepOld;
    OfferService::Options offerOptions;
    offerOptions.chip.clear();
    FlasherRig rig;
    QVERIFY(rig.start(boxOptions, offerOptions));
    rig.flasher->setCode(goodCode);
    QCoro::waitFor(rig.flasher->check());
    QCOMPARE(rig.flasher->phase().kind, Phase::Kind::offered);
    if (flash)
        QCoro::waitFor(rig.flasher->flash(*rig.flasher->phase().offer));
    const Phase ended = rig.flasher->phase();
    QVERIFY(rig.flasher->current());
    QVERIFY(!rig.flasher->past());

    const QString path = rig.fixture.path(QStringLiteral("ttyACM0"));
    if (reconnect) {
        rig.box->vanish();
        QTRY_COMPARE_WITH_TIMEOUT(rig.session->conn(), ConnState::waitingReturn(path), 5000);
        // Gone is not yet another box: the page keeps the run until one is there.
        QCOMPARE(rig.flasher->phase(), ended);
        QVERIFY(rig.box->reappear());
        QTRY_COMPARE_WITH_TIMEOUT(rig.session->conn(), ConnState::connected(path), 5000);
    } else {
        rig.box->writeLine(QStringLiteral("dev=LN-CCCC0002 fw=1.4.2"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(rig.flasher->phase(), Phase{}, 5000);
    QCOMPARE(rig.flasher->uid(), std::nullopt);
    QCOMPARE(rig.flasher->current(), std::nullopt);
    QCOMPARE(rig.flasher->past() ? rig.flasher->past()->phase.description() : QString(), past);

    // The next check asks the box that is there now; history goes with a new run.
    QCoro::waitFor(rig.flasher->check());
    QCOMPARE(rig.flasher->uid(), QString("LN-SIM0001"));
    QVERIFY(rig.flasher->current());
    QVERIFY(!rig.flasher->past());
}

QTEST_GUILESS_MAIN(TestFlashConnection)
#include "tst_flashconnection.moc"
