#include "PortAdvice.h"
#include "PortIdentity.h"

#include <QTest>

using Holders = QList<PortHolder>;
using AdviceList = QList<Advice>;
Q_DECLARE_METATYPE(DeniedFacts)
Q_DECLARE_METATYPE(Advice)

// The decisions on a port that cannot be opened: which advice the facts call for.
class TestPortAdvice : public QObject
{
    Q_OBJECT
private slots:
    void denied_data();
    void denied();
    void busy_data();
    void busy();
    void kernelModules();
    void placeholdersInArguments();
};

void TestPortAdvice::denied_data()
{
    QTest::addColumn<DeniedFacts>("facts");
    QTest::addColumn<Advice>("expected");

    DeniedFacts outsider;
    outsider.path = "/dev/ttyUSB0";
    outsider.group = "dialout";
    QTest::newRow("not a member: join") << outsider << Advice{"log.open_denied", {"dialout"}};

    DeniedFacts joined = outsider;
    joined.userInGroup = true;
    QTest::newRow("member since the login: log in again")
        << joined << Advice{"trouble.denied.relogin", {"dialout"}};

    DeniedFacts running = joined;
    running.processHasGroup = true;
    QTest::newRow("the login has the group: something else refuses")
        << running << Advice{"trouble.denied.policy", {"dialout", "/dev/ttyUSB0"}};

    // Joining helps nobody when the group may not use the device, whatever the membership.
    for (const DeniedFacts &base : {outsider, joined, running}) {
        DeniedFacts closed = base;
        closed.groupMayReadWrite = false;
        QTest::addRow("group shut out, member %d", int(base.userInGroup + base.processHasGroup))
            << closed << Advice{"trouble.denied.mode", {"/dev/ttyUSB0"}};
    }
    DeniedFacts root = outsider;
    root.group = "root";
    root.superuserGroup = true;
    QTest::newRow("superuser's group") << root << Advice{"trouble.denied.mode", {"/dev/ttyUSB0"}};
}

void TestPortAdvice::denied()
{
    QFETCH(DeniedFacts, facts);
    QFETCH(Advice, expected);
    QCOMPARE(PortAdvice::denied(facts), expected);
}

void TestPortAdvice::busy_data()
{
    QTest::addColumn<Holders>("holders");
    QTest::addColumn<AdviceList>("expected");

    const Advice unseen{"trouble.busy.unseen", {}};
    QTest::newRow("nobody to name") << Holders{} << AdviceList{unseen};
    QTest::newRow("a terminal") << Holders{{4711, "screen", true}}
                                << AdviceList{{"trouble.busy.program", {"screen", "4711"}}};
    QTest::newRow("ModemManager probing") << Holders{{812, "ModemManager", true}}
                                          << AdviceList{{"trouble.busy.modemmanager", {"812"}}};
    QTest::newRow("two holders, in order")
        << Holders{{990, "brltty", true}, {4711, "minicom", true}}
        << AdviceList{{"trouble.busy.brltty", {"990"}},
                      {"trouble.busy.program", {"minicom", "4711"}}};
    // Only suspected: the unseen holder comes first, then the services that may be it.
    QTest::newRow("suspects") << Holders{{812, "ModemManager", false}, {990, "brltty", false}}
                              << AdviceList{unseen,
                                            {"trouble.busy.modemmanager", {"812"}},
                                            {"trouble.busy.brltty", {"990"}}};
}

void TestPortAdvice::busy()
{
    QFETCH(Holders, holders);
    QFETCH(AdviceList, expected);
    QCOMPARE(PortAdvice::busy(holders), expected);
}

void TestPortAdvice::kernelModules()
{
    QCOMPARE(kernelModule(UsbChip::espNative), "cdc_acm");
    QCOMPARE(kernelModule(UsbChip::cp210x), "cp210x");
    QCOMPARE(kernelModule(UsbChip::ch340), "ch341");
    QCOMPARE(kernelModule(UsbChip::ftdi), "ftdi_sio");
    QCOMPARE(kernelModule(UsbChip::unknown), QString());
}

// A program name or path may hold a placeholder of its own; it is not filled in again.
void TestPortAdvice::placeholdersInArguments()
{
    QCOMPARE(substitutePlaceholders("“%1” (pid %2), kill %2", {"tool%2", "7"}),
             "“tool%2” (pid 7), kill 7");
    QCOMPARE(substitutePlaceholders("%1 and %3", {"a"}), "a and %3");
}

QTEST_MAIN(TestPortAdvice)
#include "tst_portadvice.moc"
