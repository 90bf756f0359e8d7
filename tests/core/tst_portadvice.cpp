// SPDX-License-Identifier: GPL-3.0-or-later
#include "PortAdvice.h"
#include "PortIdentity.h"

#include <QCoreApplication>
#include <QHash>
#include <QTest>
#include <QTranslator>

using Holders = QList<PortHolder>;
using AdviceList = QList<Advice>;
// QFETCH and addColumn carry values by metatype, so the types used as columns are declared to Qt.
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
    void orphan_data();
    void orphan();
    void placeholdersInArguments();
    void textInTheUsersLanguage();
};

void TestPortAdvice::denied_data()
{
    QTest::addColumn<DeniedFacts>("facts");
    QTest::addColumn<Advice>("expected");

    // The cases build on each other: each copy changes one fact, so a change of advice comes from
    // that fact. The membership flags keep their defaults here.
    DeniedFacts outsider;
    outsider.path = "/dev/ttyUSB0";
    outsider.group = "dialout";
    QTest::newRow("not a member: join") << outsider << Advice{"log.open_denied", {"dialout"}};

    // The user is in the group but the running process is not. A process gets its groups from the
    // login, so a new login is the cure.
    DeniedFacts joined = outsider;
    joined.userInGroup = true;
    QTest::newRow("member since the login: log in again")
        << joined << Advice{"trouble.denied.relogin", {"dialout"}};

    // With the group in the process, membership cannot be the cause any more, and the advice names
    // the device as well.
    DeniedFacts running = joined;
    running.processHasGroup = true;
    QTest::newRow("the login has the group: something else refuses")
        << running << Advice{"trouble.denied.policy", {"dialout", "/dev/ttyUSB0"}};

    // Joining helps nobody when the group may not use the device, whatever the membership.
    for (const DeniedFacts &base : {outsider, joined, running}) {
        DeniedFacts closed = base;
        closed.groupMayReadWrite = false;
        // The two flags add up to 0, 1 or 2 for the three bases, which gives each row its own
        // name.
        QTest::addRow("group shut out, member %d", int(base.userInGroup + base.processHasGroup))
            << closed << Advice{"trouble.denied.mode", {"/dev/ttyUSB0"}};
    }
    // groupMayReadWrite keeps its default, yet the advice is the one about the mode: joining the
    // superuser's group is not proposed.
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
    // The last value of a holder is true when it was seen and false when it is just suspected.
    QTest::newRow("a terminal") << Holders{{4711, "screen", true}}
                                << AdviceList{{"trouble.busy.program", {"screen", "4711"}}};
    // This service has a text of its own, so the pid is the one argument; other programs are named
    // by argument too.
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
    // The module is not always named like the chip: ch340 is served by ch341 and ftdi by ftdi_sio.
    QCOMPARE(kernelModule(UsbChip::espNative), "cdc_acm");
    QCOMPARE(kernelModule(UsbChip::cp210x), "cp210x");
    QCOMPARE(kernelModule(UsbChip::ch340), "ch341");
    QCOMPARE(kernelModule(UsbChip::ftdi), "ftdi_sio");
    // An unknown chip gives an empty name, and the advice for it in orphan_data names no module.
    QCOMPARE(kernelModule(UsbChip::unknown), QString());
}

void TestPortAdvice::orphan_data()
{
    QTest::addColumn<UsbChip>("chip");
    QTest::addColumn<bool>("driverLoaded");
    QTest::addColumn<Advice>("expected");
    // The last list holds the positions of arguments that are text keys themselves. Argument 0 is
    // to be translated, while the module name is shown as it is.
    QTest::newRow("driver missing")
        << UsbChip::cp210x << false
        << Advice{"port.orphan.driver", {"port.chip.cp210x", "cp210x"}, {0}};
    QTest::newRow("taken in spite of its driver")
        << UsbChip::ch340 << true
        << Advice{"port.orphan.claimed", {"port.chip.ch340", "ch341"}, {0}};
    // Without a known driver there is no cure to name.
    QTest::newRow("unknown kind") << UsbChip::unknown << false
                                  << Advice{"port.orphan", {"port.chip.unknown"}, {0}};
}

void TestPortAdvice::orphan()
{
    QFETCH(UsbChip, chip);
    QFETCH(bool, driverLoaded);
    QFETCH(Advice, expected);
    QCOMPARE(PortAdvice::orphanCause(chip, driverLoaded), expected);
    // orphan takes no driver state: it names the kind of adapter and leaves the cause to
    // orphanCause.
    QCOMPARE(PortAdvice::orphan(chip), (Advice{"port.orphan", {labelKey(chip)}, {0}}));
}

// A program name or path may hold a placeholder of its own; it is not filled in again.
void TestPortAdvice::placeholdersInArguments()
{
    // The arguments go in with a single pass: both %2 of the pattern become 7, while the one
    // inside tool%2 stays. A chain of QString::arg calls would replace that one too.
    QCOMPARE(substitutePlaceholders("“%1” (pid %2), kill %2", {"tool%2", "7"}),
             "“tool%2” (pid 7), kill 7");
    // A placeholder without an argument is left standing.
    QCOMPARE(substitutePlaceholders("%1 and %3", {"a"}), "a and %3");
}

namespace {

// A catalogue of a few texts, as an installed one answers qtTrId.
class Catalogue : public QTranslator
{
public:
    explicit Catalogue(QHash<QByteArray, QString> texts) : m_texts(std::move(texts)) {}
    QString translate(const char *, const char *id, const char *, int) const override
    {
        // An unknown id gives a null string, which Qt takes as no translation, so qtTrId falls
        // back to the id.
        return m_texts.value(id);
    }
    // No file is loaded, so the base class would call this translator empty although m_texts has
    // entries.
    bool isEmpty() const override { return false; }

private:
    QHash<QByteArray, QString> m_texts;
};

} // namespace

// The adapter's kind is a word of the user's language too; a path is shown as it is.
void TestPortAdvice::textInTheUsersLanguage()
{
    // The text for the adapter holds a %2 of its own, to show that a translated argument is not
    // filled in again.
    Catalogue catalogue({{"port.orphan.driver", "Адаптер (%1): модуль %2"},
                         {"port.chip.ch340", "CH34x %2"},
                         {"trouble.denied.mode", "%1 — ls -l %1"}});
    QCoreApplication::installTranslator(&catalogue);
    // Argument 0 is marked as a key and becomes "CH34x %2"; ch341 then fills just the %2 of the
    // outer text.
    QCOMPARE(adviceText(PortAdvice::orphanCause(UsbChip::ch340, false)),
             "Адаптер (CH34x %2): модуль ch341");
    // The same key without a marked position stays as it is, and it fills both %1.
    QCOMPARE(adviceText({"trouble.denied.mode", {"port.chip.ch340"}}),
             "port.chip.ch340 — ls -l port.chip.ch340");
    // A key without a text shows the key.
    QCOMPARE(adviceText({"trouble.busy.unseen", {}}), "trouble.busy.unseen");
    // The translator serves the whole application, so it is taken out before the next test looks
    // up a text.
    QCoreApplication::removeTranslator(&catalogue);
}

// An application object is needed here, unlike in an appless test, because a translator is
// installed on it.
QTEST_MAIN(TestPortAdvice)
#include "tst_portadvice.moc"
