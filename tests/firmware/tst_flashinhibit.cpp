// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbusMock.h"
#include "FlasherRig.h"

#include <QDBusArgument>
#include <QTest>

#include <qcoro/qcorotask.h>

// The sleep lock: logind (python3-dbusmock's template on a private bus) holds a "block" lock on
// "sleep:idle" while a flash runs, and drops it however the flash ends.

namespace {

// logind's inhibitors as "what who why mode" rows.
QStringList inhibitors(const DbusMock &mock)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("ListInhibitors"));
    // A failed call comes back as one "error: ..." row, not an empty list, so the checks for no
    // lock cannot pass on a bus error.
    const QDBusMessage reply = mock.bus().call(call);
    QStringList rows;
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {QStringLiteral("error: ") + reply.errorMessage()};
    // Each entry is a struct of four strings and two unsigned integers, read in exactly that
    // order. The uid and pid must be extracted too, but stay out of the row since they differ from
    // run to run.
    const auto array = qvariant_cast<QDBusArgument>(reply.arguments().value(0));
    array.beginArray();
    while (!array.atEnd()) {
        QString what, who, why, mode;
        uint uid = 0, pid = 0;
        array.beginStructure();
        array >> what >> who >> why >> mode >> uid >> pid;
        array.endStructure();
        rows << QStringList{what, who, why, mode}.join(u' ');
    }
    array.endArray();
    return rows;
}

} // namespace

class TestFlashInhibit : public QObject
{
    Q_OBJECT
private slots:
    void heldWhileFlashing_data();
    void heldWhileFlashing();
};

void TestFlashInhibit::heldWhileFlashing_data()
{
    QTest::addColumn<FlashFaults>("faults");
    QTest::addColumn<QString>("expected");
    QTest::newRow("finished") << FlashFaults{} << QStringLiteral("finished");
    FlashFaults refused;
    // The fault has to strike after sending has begun, because the test samples the lock at that
    // phase.
    refused.failAt = FlashFaults::Step::block;
    refused.failBlock = 2;
    QTest::newRow("refused block") << refused << QStringLiteral("failed");
    FlashFaults gone;
    gone.vanishAtBlock = 1;
    QTest::newRow("box gone") << gone << QStringLiteral("failed");
}

// Reads the inhibitor list at three points: after the check, as sending starts, and after the
// flash has ended.
void TestFlashInhibit::heldWhileFlashing()
{
    QFETCH(FlashFaults, faults);
    QFETCH(QString, expected);

    // Declared before the rig, so it is destroyed after it and the bus outlives the flasher.
    DbusMock mock;
    QVERIFY2(mock.start(QStringLiteral("logind")), qPrintable(mock.error()));
    FlasherRig rig;
    BoxConsole::Options boxOptions;
    boxOptions.nextVersion = QStringLiteral("2.5.0");
    boxOptions.faults = faults;
    OfferService::Options offerOptions;
    offerOptions.chip.clear();
    // The flasher gets the same bus that inhibitors() queries.
    QVERIFY(rig.start(boxOptions, offerOptions, quickTimings(), mock.bus()));
    QStringList during;
    QObject::connect(rig.flasher.get(), &FirmwareFlasher::phaseChanged, rig.flasher.get(), [&] {
        // Matches only the phase with nothing sent yet. If the default image stopped giving a
        // total of 64, during would stay empty and the comparison below would fail.
        if (rig.flasher->phase() == Phase::sending(0, 64))
            during = inhibitors(mock);
    });

    rig.flasher->setCode(QStringLiteral("K7M2Q9XA"));
    QCoro::waitFor(rig.flasher->check());
    // Checking for an offer must not take the lock; only flashing does.
    QVERIFY(inhibitors(mock).isEmpty());
    QCOMPARE(rig.flasher->phase().kind, Phase::Kind::offered);
    QCoro::waitFor(rig.flasher->flash(*rig.flasher->phase().offer));

    QCOMPARE(rawValue(rig.flasher->phase().kind), expected);
    // Comparing the whole list also catches a second lock, not just a missing one.
    QCOMPARE(during, QStringList{"sleep:idle Kitewell Прошивка коробки кабелем block"});
    // logind drops the lock when its descriptor closes.
    QTRY_COMPARE_WITH_TIMEOUT(inhibitors(mock), QStringList(), 10000);
}

QTEST_GUILESS_MAIN(TestFlashInhibit)
#include "tst_flashinhibit.moc"
