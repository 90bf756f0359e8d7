// SPDX-License-Identifier: GPL-3.0-or-later
#include "SessionFixture.h"
#include "serial/LearnedUidStore.h"
#include "serial/PortWatch.h"

#include <QSettings>
#include <QTest>

#include <cerrno>

using namespace std::chrono_literals;

// The port watch on its own, stepped by tick(): a vanished port is reopened only while the
// session waits for it and only once its device is there again; a returning port that refuses
// is tried again for the grace period, said once, then given up.
class TestPortWatch : public QObject
{
    Q_OBJECT
private slots:
    void reopensOnlyWhatIsAwaited();
    void refusalGrace_data();
    void refusalGrace();
    void uidsFollowTheDevice();
    void uidsOfTtyNamesCarriedOverOnce_data();
    void uidsOfTtyNamesCarriedOverOnce();
};

namespace {

// The hooks a test drives: what is awaited, what reopen answers, and what the watch said.
struct Recorder
{
    std::optional<QString> awaited;
    std::optional<PortError> refusal;
    QStringList reopened;
    QStringList retrying;
    QStringList gaveUp;

    PortWatch::Hooks hooks()
    {
        PortWatch::Hooks h;
        h.awaited = [this] { return awaited; };
        h.reopen = [this](const QString &path) {
            reopened.append(path);
            return refusal;
        };
        h.retrying = [this](const QString &path) { retrying.append(path); };
        h.gaveUp = [this](const QString &path, const PortError &) { gaveUp.append(path); };
        return h;
    }
};

PortWatch::Options options(SessionFixture &fixture, std::chrono::milliseconds grace)
{
    return {fixture.devDir(), fixture.sysfs().root(), 1h, grace, std::nullopt};
}

} // namespace

void TestPortWatch::reopensOnlyWhatIsAwaited()
{
    SessionFixture fixture;
    Recorder recorder;
    PortWatch watch(options(fixture, 1h), recorder.hooks());
    const QString path = fixture.path("ttyACM0");

    watch.tick(); // nothing awaited, nothing listed
    recorder.awaited = path;
    watch.tick(); // awaited but not there
    QCOMPARE(recorder.reopened, QStringList());

    fixture.addFile("ttyACM0");
    recorder.awaited.reset();
    watch.tick(); // there, but nobody waits for it
    QCOMPARE(watch.ports(), QStringList{path});
    QCOMPARE(recorder.reopened, QStringList());

    recorder.awaited = path;
    watch.tick();
    QCOMPARE(recorder.reopened, QStringList{path});
    QCOMPARE(recorder.retrying, QStringList());

    // A listed path whose device is gone (the extra port from the environment) is not tried.
    fixture.removeFile("ttyACM0");
    qputenv("KITEWELL_EXTRA_PORT", path.toUtf8());
    watch.tick();
    qunsetenv("KITEWELL_EXTRA_PORT");
    QCOMPARE(watch.ports(), QStringList{path});
    QCOMPARE(recorder.reopened.size(), 1);
}

void TestPortWatch::refusalGrace_data()
{
    QTest::addColumn<int>("graceMs");
    QTest::addColumn<bool>("resetBetween"); // the session's open or vanish starts the grace anew
    QTest::addColumn<int>("retries");       // "trying again" said
    QTest::addColumn<int>("givenUp");
    QTest::newRow("within the grace") << 3600000 << false << 1 << 0;
    QTest::newRow("grace over") << 0 << false << 1 << 2;
    QTest::newRow("grace over, started anew each time") << 0 << true << 3 << 0;
}

void TestPortWatch::refusalGrace()
{
    QFETCH(int, graceMs);
    QFETCH(bool, resetBetween);
    QFETCH(int, retries);
    QFETCH(int, givenUp);
    SessionFixture fixture;
    fixture.addFile("ttyACM0");
    Recorder recorder;
    recorder.awaited = fixture.path("ttyACM0");
    recorder.refusal = PortError(PortError::Kind::open, EACCES);
    PortWatch watch(options(fixture, std::chrono::milliseconds(graceMs)), recorder.hooks());
    for (int i = 0; i < 3; ++i) {
        watch.tick();
        if (resetBetween)
            watch.resetGrace();
    }
    QCOMPARE(recorder.reopened.size(), 3);
    QCOMPARE(recorder.retrying.size(), retries);
    QCOMPARE(recorder.gaveUp.size(), givenUp);
}

namespace {

// Two boxes as the fake sysfs shows them: one whose USB device has a serial number, one whose
// has none (known by where it is plugged in).
struct TwoBoxes
{
    SessionFixture fixture;
    QString withSerial = fixture.sysfs().addUsb({1, "1", 0x303a, 0x1001, "BOX-A", 0xef});
    QString withoutSerial = fixture.sysfs().addUsb({1, "2", 0x303a, 0x1001, std::nullopt, 0xef});
    QString acm0 = fixture.path("ttyACM0");
    QString acm1 = fixture.path("ttyACM1");

    TwoBoxes()
    {
        fixture.addFile("ttyACM0");
        fixture.addFile("ttyACM1");
    }
    // The kernel names the devices in the order they are plugged in.
    void plugIn(const QString &first, const QString &second)
    {
        fixture.sysfs().removeTty("ttyACM0");
        fixture.sysfs().removeTty("ttyACM1");
        fixture.sysfs().addTty("ttyACM0", first);
        fixture.sysfs().addTty("ttyACM1", second);
    }
    std::optional<QString> learned(const PortWatch &watch, const QString &path) const
    {
        return watch.identities().value(path).learnedUid;
    }
};

} // namespace

// Replugged in the other order, two boxes swap tty names; each keeps its own UID, also for the
// next run of the program.
void TestPortWatch::uidsFollowTheDevice()
{
    TwoBoxes boxes;
    boxes.plugIn(boxes.withSerial, boxes.withoutSerial);
    Recorder recorder;
    PortWatch watch(options(boxes.fixture, 1h), recorder.hooks());
    watch.refresh();
    watch.remember("LN-AAA", boxes.acm0);
    watch.remember("LN-BBB", boxes.acm1);
    QCOMPARE(boxes.learned(watch, boxes.acm0), "LN-AAA");
    QCOMPARE(LearnedUidStore::all(), (QHash<QString, QString>{
                                         {"usb-serial:303a:BOX-A", "LN-AAA"},
                                         {"usb-port:0102000000000000", "LN-BBB"},
                                     }));

    boxes.plugIn(boxes.withoutSerial, boxes.withSerial);
    watch.refresh();
    QCOMPARE(boxes.learned(watch, boxes.acm0), "LN-BBB");
    QCOMPARE(boxes.learned(watch, boxes.acm1), "LN-AAA");
    PortWatch restarted(options(boxes.fixture, 1h), recorder.hooks());
    restarted.refresh();
    QCOMPARE(restarted.identities(), watch.identities());

    // A device that is not on USB has nothing but its path.
    boxes.fixture.sysfs().removeTty("ttyACM1");
    boxes.fixture.sysfs().addPlainTty("ttyACM1");
    watch.refresh();
    watch.remember("LN-CCC", boxes.acm1);
    QCOMPARE(LearnedUidStore::all().value(boxes.acm1), "LN-CCC");
}

void TestPortWatch::uidsOfTtyNamesCarriedOverOnce_data()
{
    QTest::addColumn<QString>("keptForTheDevice"); // already stored under the device's key
    QTest::addColumn<QString>("shown");
    QTest::newRow("carried over") << QString() << "LN-OLD";
    QTest::newRow("the device's own stays") << "LN-NEW"
                                            << "LN-NEW";
}

// UIDs an earlier version stored under tty names go to the device first seen on that name, and
// only to it: the box plugged in there next does not inherit them.
void TestPortWatch::uidsOfTtyNamesCarriedOverOnce()
{
    QFETCH(QString, keptForTheDevice);
    QFETCH(QString, shown);
    TwoBoxes boxes;
    const QString elsewhere = boxes.fixture.path("ttyUSB7");
    {
        QVariantMap stored{{boxes.acm0, "LN-OLD"}, {elsewhere, "LN-GONE"}};
        if (!keptForTheDevice.isEmpty())
            stored.insert("usb-serial:303a:BOX-A", keptForTheDevice);
        QSettings raw(QStringLiteral("Larkspan"), QStringLiteral("Kitewell"));
        raw.setValue(LearnedUidStore::key.toString(), stored);
    }
    boxes.plugIn(boxes.withSerial, boxes.withoutSerial);
    Recorder recorder;
    PortWatch watch(options(boxes.fixture, 1h), recorder.hooks());
    watch.refresh();
    QCOMPARE(boxes.learned(watch, boxes.acm0), shown);
    QCOMPARE(boxes.learned(watch, boxes.acm1), std::nullopt);
    QCOMPARE(LearnedUidStore::all(), (QHash<QString, QString>{
                                         {"usb-serial:303a:BOX-A", shown},
                                         {elsewhere, "LN-GONE"},
                                     }));

    boxes.plugIn(boxes.withoutSerial, boxes.withSerial);
    watch.refresh();
    QCOMPARE(boxes.learned(watch, boxes.acm0), std::nullopt);
    QCOMPARE(boxes.learned(watch, boxes.acm1), shown);
}

QTEST_GUILESS_MAIN(TestPortWatch)
#include "tst_portwatch.moc"
