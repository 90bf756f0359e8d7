// SPDX-License-Identifier: GPL-3.0-or-later
#include "PtyPair.h"
#include "SessionFixture.h"
#include "WithoutCapabilities.h"
#include "serial/LearnedUidStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

#include <qcoro/qcorotask.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// The session's port list over a device directory and a fake sysfs tree: selection, identities,
// orphans, learned UIDs, and replay mode with its pretend port.
class TestSessionPorts : public QObject
{
    Q_OBJECT
private slots:
    void noDevices();
    // Qt Test runs a slot ending in _data first and then its partner once for each row, so
    // selection() runs three times and replay() twice. Each run builds a fixture of its own.
    void selection_data();
    void selection();
    void identitiesAndOrphans();
    void unchangedRefreshIsSilent();
    void learnedUidSurvivesRestart();
    void anotherBoxOnThePort();
    void onePortOneProgram();
    void replay_data();
    void replay();
};

void TestSessionPorts::noDevices()
{
    SessionFixture fixture;
    auto session = fixture.session();
    QCOMPARE(session->ports(), QStringList());
    QCOMPARE(session->identities(), IdentityMap());
    QCOMPARE(session->orphans(), QList<OrphanChip>());
    QCOMPARE(session->selectedPort(), std::nullopt);
    QVERIFY(!session->isReplayMode());
}

// No row begins with its expected device, so a session that took the first name given would fail
// each of them. In the last row ttyUSB1 is created before ttyUSB0, yet ttyUSB0 must be chosen.
void TestSessionPorts::selection_data()
{
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first usbmodem")
        << QStringList{"cu.usbserial-1", "cu.usbmodem2101", "cu.usbmodem1101"} << "cu.usbmodem1101";
    QTest::newRow("ttyACM counts as usbmodem") << QStringList{"ttyUSB0", "ttyACM1"} << "ttyACM1";
    QTest::newRow("else the first") << QStringList{"ttyUSB1", "ttyUSB0"} << "ttyUSB0";
}

void TestSessionPorts::selection()
{
    QFETCH(QStringList, devices);
    QFETCH(QString, expected);
    SessionFixture fixture;
    for (const QString &device : devices)
        fixture.addFile(device);
    auto session = fixture.session();
    QCOMPARE(session->selectedPort(), fixture.path(expected));

    // The user's choice stays while listed; when it goes, the rule chooses again.
    const QString other =
        fixture.path(devices.first() == expected ? devices.last() : devices.first());
    // In the present rows this is the first device, for example cu.usbserial-1 where the rule
    // prefers cu.usbmodem1101. It must differ from the expected one, or the check after the
    // refresh could not tell the user's choice from the rule's.
    session->setSelectedPort(other);
    session->refreshPorts();
    QCOMPARE(session->selectedPort(), other);
    fixture.removeFile(QFileInfo(other).fileName());
    session->refreshPorts();
    QCOMPARE(session->selectedPort(), fixture.path(expected));
    for (const QString &device : devices)
        fixture.removeFile(device);
    // With nothing listed the selection must become empty rather than keep a path that is gone.
    session->refreshPorts();
    QCOMPARE(session->selectedPort(), std::nullopt);
}

void TestSessionPorts::identitiesAndOrphans()
{
    SessionFixture fixture;
    FakeSysfs &sys = fixture.sysfs();
    const QString native = sys.addUsb({1, "1", 0x303a, 0x1001, "7c:df:a1:0b:22:3e", 0xef});
    sys.addTty("ttyACM0", native);
    // This chip gets no tty yet, which is what makes it an orphan. Its location is built from the
    // same 1 and "2" in the comparison further down.
    const QString bridge = sys.addUsb({1, "2", 0x10c4, 0xea60, "0001", 0});
    fixture.addFile("ttyACM0");
    // The variable is needed only while the session is built. It is cleared before the first check
    // because a failing QCOMPARE returns at once and would leave it set for the tests that follow.
    qputenv("KITEWELL_EXTRA_PORT", "/dev/ttyExtra");
    auto session = fixture.session();
    qunsetenv("KITEWELL_EXTRA_PORT");

    const QString acm = fixture.path("ttyACM0");
    QCOMPARE(session->ports(), (QStringList{acm, "/dev/ttyExtra"}));
    const PortIdentity identity = session->identities().value(acm);
    QCOMPARE(identity, (PortIdentity{acm, UsbChip::espNative, "7c:df:a1:0b:22:3e", std::nullopt}));
    // With no learned UID the box's UID comes from the USB serial: 7c:df:a1:0b:22:3e loses its
    // colons, is put in capitals and gets the prefix, giving LN-7CDFA10B223E.
    QCOMPARE(identity.boxUid(), QString("LN-7CDFA10B223E"));
    // The extra port has no entry in the fake sysfs tree, so it is listed with an unknown chip and
    // no serial.
    QCOMPARE(session->identities().value("/dev/ttyExtra"),
             (PortIdentity{"/dev/ttyExtra", UsbChip::unknown, std::nullopt, std::nullopt}));
    QCOMPARE(session->orphans(),
             (QList<OrphanChip>{{*UsbProbe::locationId(1, u"2"), UsbChip::cp210x}}));

    // The bridge's driver binds: the port appears and the orphan goes, at the next refresh.
    QSignalSpy orphanSpy(session.get(), &BoxSession::orphansChanged);
    // No events are handled between these two steps, so the port watch's timer cannot fire while
    // only one of them is done.
    sys.addTty("ttyUSB0", bridge);
    fixture.addFile("ttyUSB0");
    QTRY_COMPARE_WITH_TIMEOUT(session->orphans(), QList<OrphanChip>(), 5000);
    QCOMPARE(orphanSpy.count(), 1);
    QCOMPARE(session->identities().value(fixture.path("ttyUSB0")).chip, UsbChip::cp210x);
    // A newly listed port does not take the selection away from one that is still there.
    QCOMPARE(session->selectedPort(), acm);
}

void TestSessionPorts::unchangedRefreshIsSilent()
{
    SessionFixture fixture;
    const QString usb = fixture.sysfs().addUsb({1, "1", 0x1a86, 0x7523, std::nullopt, 0});
    // This second chip has no tty and so is an orphan. With it the ports, identities and orphans
    // all hold something that a refresh could wrongly report as changed.
    fixture.sysfs().addUsb({1, "3", 0x0403, 0x6001, std::nullopt, 0});
    fixture.sysfs().addTty("ttyUSB0", usb);
    fixture.addFile("ttyUSB0");
    auto session = fixture.session();
    // The spies are made after the session, so signals from its first fill of the lists are not
    // counted.
    QList<QSignalSpy *> spies;
    for (auto signal : {&BoxSession::portsChanged, &BoxSession::identitiesChanged,
                        &BoxSession::orphansChanged, &BoxSession::selectedPortChanged})
        spies.append(new QSignalSpy(session.get(), signal));
    session->refreshPorts();
    session->tick(); // and a couple of port-watch ticks
    session->tick();
    for (QSignalSpy *spy : spies)
        QCOMPARE(spy->count(), 0);
    qDeleteAll(spies);
}

void TestSessionPorts::learnedUidSurvivesRestart()
{
    SessionFixture fixture;
    PtyPair pty;
    const QString path = fixture.path("ttyACM0");
    // The link puts a real terminal into the fixture's device directory. The session knows the
    // port by the link's path, and the UID is stored under that path, not the terminal's own.
    QVERIFY(QFile::link(pty.slavePath(), path));
    {
        // The block destroys this session before the next one is built, so the UID can reach the
        // second only through LearnedUidStore.
        auto session = fixture.session();
        session->connect();
        QVERIFY(session->conn().isConnected());
        // "uid" counts only while there is no "dev"; values without the prefix are not learned.
        QVERIFY(pty.write("uid=SIM-1\ndev=box7\n"));
        // Lines arrive in order, so once the second one is logged both have been handled and the
        // empty store is a real result, not an early look.
        QTRY_COMPARE_WITH_TIMEOUT(session->lines().last().text, QString("dev=box7"), 5000);
        QCOMPARE(LearnedUidStore::all(), (QHash<QString, QString>()));
        // Both values have the prefix here, so this line shows that "dev" wins over "uid".
        QVERIFY(pty.write("dev=LN-0123456789AB uid=LN-OTHER\n"));
        QTRY_COMPARE_WITH_TIMEOUT(session->identities().value(path).learnedUid,
                                  QString("LN-0123456789AB"), 5000);
        // Hearing the same UID again must not announce a change.
        QSignalSpy spy(session.get(), &BoxSession::identitiesChanged);
        QVERIFY(pty.write("dev=LN-0123456789AB\n"));
        QTRY_COMPARE_WITH_TIMEOUT(session->lines().last().text, QString("dev=LN-0123456789AB"),
                                  5000);
        QCOMPARE(spy.count(), 0);
    }
    // Another run of the program, before it connects.
    auto restarted = fixture.session();
    QCOMPARE(restarted->identities().value(path).learnedUid, QString("LN-0123456789AB"));
    // This fixture has no USB entry for the port, so there is no serial to build a UID from and
    // the learned one is used.
    QCOMPARE(restarted->identities().value(path).boxUid(), QString("LN-0123456789AB"));
}

// A second box plugged in on the same port: its status never shows beside the first box's
// network, address, token and drops; the log keeps both and says that another box answered.
void TestSessionPorts::anotherBoxOnThePort()
{
    BoxConsole::Options first;
    first.uid = "LN-AAA";
    first.bootBanner = false;
    ConnectedBox connected(first, [](BoxSession::Timings &t) { t.reportPacing = 50ms; });
    auto &[fixture, boxA, sessionPtr, path] = connected;
    QVERIFY(boxA);
    BoxSession &session = *sessionPtr;
    QVERIFY(session.conn().isConnected());
    boxA->writeLine("dev=LN-AAA мережа=OfficeOfBoxA ip=192.168.1.20 токен=є");
    boxA->writeLine("!! STA відвалився: причина 15 (4WAY_HANDSHAKE_TIMEOUT)");
    // The drop line counts as an error and as a Wi-Fi drop. Waiting for it also ensures that the
    // status line before it has been handled.
    QTRY_COMPARE_WITH_TIMEOUT(session.state().errors, 1, 5000);
    QCOMPARE(session.state().wifiDrops.size(), 1);

    boxA->vanish();
    // Both boxes use the same path, so this state must be seen first. Otherwise the later wait for
    // connected(path) could be met by the first box's connection.
    QTRY_COMPARE_WITH_TIMEOUT(session.conn(), ConnState::waitingReturn(path), 5000);
    BoxConsole::Options second = first;
    second.uid = "LN-BBB";
    BoxConsole *boxB = fixture.startBox("ttyACM0", second);
    QVERIFY(boxB);
    QTRY_COMPARE_WITH_TIMEOUT(session.conn(), ConnState::connected(path), 5000);
    boxB->writeLine("dev=LN-BBB fw=2.5.0");
    QTRY_COMPARE_WITH_TIMEOUT(session.lines().last().text, QString("dev=LN-BBB fw=2.5.0"), 5000);

    const BoxState &state = session.state();
    QCOMPARE(state.fieldOrder, (QStringList{"dev", "fw"}));
    QCOMPARE(state.lanIP(), std::nullopt);
    QVERIFY(state.wifiDrops.isEmpty());
    QCOMPARE(state.errors, 0);
    const QStringList log = texts(session.lines());
    QVERIFY(log.contains("dev=LN-AAA мережа=OfficeOfBoxA ip=192.168.1.20 токен=є"));
    // The notice stands directly before the line that gave the other box away: that line is at
    // size - 1, the notice at size - 2.
    QCOMPARE(log.at(log.size() - 2), "· " + qtTrId("log.other_box").arg("LN-BBB"));
    QCOMPARE(log.count("· " + qtTrId("log.other_box").arg("LN-BBB")), 1);
    QTRY_COMPARE_WITH_TIMEOUT(session.identities().value(path).learnedUid, QString("LN-BBB"), 5000);

    // The report's state is the second box's alone; its log part still shows both.
    const QString report = QCoro::waitFor(session.buildReport(std::nullopt));
    // The line breaks on both sides match a field on a line of its own, as the state part prints
    // it. The first box's fields share one line in the log part, so they do not match.
    QVERIFY(report.contains("\ndev=LN-BBB\n"));
    QVERIFY(!report.contains("\nмережа=OfficeOfBoxA\n"));
    QVERIFY(!report.contains("\nip=192.168.1.20\n"));
    QVERIFY(report.contains("dev=LN-AAA мережа=OfficeOfBoxA"));
}

// Two readers of one port would split the box's output between them. A second session is
// refused and told who holds the port (this process here: both sessions live in the test); a
// program that does not lock is kept out as well, but for the superuser's override; a program
// that locks keeps the session out in turn. Letting go frees the port.
void TestSessionPorts::onePortOneProgram()
{
    SessionFixture fixture;
    PtyPair pty;
    QVERIFY(pty.isValid());
    const QString port = fixture.path("ttyACM0");
    QVERIFY(QFile::link(pty.slavePath(), port));
    // The plain opens below use the terminal's own path while the sessions use the link. Both lead
    // to the same device, so they compete for it.
    const QByteArray device = QFile::encodeName(pty.slavePath());
    QFile comm("/proc/self/comm");
    QVERIFY(comm.open(QIODevice::ReadOnly));
    // The kernel ends the name in comm with a line break, hence the trim. Both sessions and the
    // locking descriptor below belong to this process, so one expected advice serves both
    // refusals.
    const QList<Advice> heldByUs{{"trouble.busy.program",
                                  {QString::fromLocal8Bit(comm.readAll().trimmed()),
                                   QString::number(QCoreApplication::applicationPid())}}};

    auto first = fixture.session();
    auto second = fixture.session();
    QVERIFY(connectTo(*first, port));
    QVERIFY(!connectTo(*second, port));
    QCOMPARE(second->conn(), ConnState::failed(port));
    QTRY_COMPARE(second->openAdvice(), heldByUs);
    // The refused attempt must not disturb the holder: the first session still gets the box's
    // output.
    QVERIFY(pty.write("dev=LN-AAA\n"));
    QTRY_VERIFY(texts(first->lines()).contains("dev=LN-AAA"));
    {
        WithoutCapabilities plainUser{CAP_SYS_ADMIN};
        QVERIFY(plainUser.ok());
        const int fd = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        // errno is saved at once because a later call may overwrite it. If the open succeeds, the
        // comparison gets 0 instead of EBUSY and fails.
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        QCOMPARE(fd < 0 ? error : 0, EBUSY);
    }

    first->disconnect();
    QVERIFY(connectTo(*second, port));
    // The second session has to let go too, or the lock below could not be taken.
    second->disconnect();

    const int locker = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(locker >= 0);
    // A flock lock belongs to the open file description, not to the process, so it shuts out a
    // session even in this same process.
    QCOMPARE(::flock(locker, LOCK_EX | LOCK_NB), 0);
    QVERIFY(!connectTo(*first, port));
    QTRY_COMPARE(first->openAdvice(), heldByUs);
    ::close(locker);
    // Closing the only descriptor of that open dropped its lock, so the port can be taken again.
    QVERIFY(connectTo(*first, port));
}

void TestSessionPorts::replay_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("recorded console") << true;
    QTest::newRow("missing file") << false;
}

void TestSessionPorts::replay()
{
    QFETCH(bool, fileExists);
    SessionFixture fixture;
    fixture.addFile("ttyACM0"); // a real-looking port that replay mode ignores
    QTemporaryDir dir;
    const QString file = dir.filePath("console.txt");
    if (fileExists) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The first line ends in CR LF and the last has no line break at all. The log must show
        // the one without its CR and the other as a full line.
        out.write("ESP-ROM:esp32s3-20210327\r\nuid=LN-0123456789AB fw=1.4.2\nlast line");
    }
    qputenv("KITEWELL_REPLAY", file.toUtf8());
    auto session = fixture.session();
    qunsetenv("KITEWELL_REPLAY");

    const QString pretend = BoxSession::replayPortPath;
    QVERIFY(session->isReplayMode());
    QCOMPARE(session->ports(), QStringList{pretend});
    QCOMPARE(session->selectedPort(), pretend);
    QCOMPARE(session->orphans(), QList<OrphanChip>());
    // No device is opened in replay mode, so port() is null even where conn() says connected. Code
    // that needs the link must test port() itself.
    QCOMPARE(session->port(), nullptr);
    if (fileExists) {
        QCOMPARE(session->conn(), ConnState::connected(pretend));
        QCOMPARE(
            texts(session->lines()),
            (QStringList{"ESP-ROM:esp32s3-20210327", "uid=LN-0123456789AB fw=1.4.2", "last line"}));
        // The recorded lines all carry one time, since the file is played in at once rather than
        // paced.
        QCOMPARE(session->lines().first().at, session->lines().last().at);
        QCOMPARE(session->identities().value(pretend),
                 (PortIdentity{pretend, UsbChip::espNative, std::nullopt, "LN-0123456789AB"}));
        // A pretend connection sends nothing.
        QCOMPARE(session->send("info"), SendResult::notConnected);
        QCOMPARE(session->lines().last().text, noticeText("log.not_connected"));
    } else {
        QCOMPARE(session->conn(), ConnState::disconnected());
        QCOMPARE(session->lines(), QList<LogLine>());
        QCOMPARE(session->identities().value(pretend).learnedUid, std::nullopt);
    }
    // Ticks only refresh the pretend port; nothing is learned into the store.
    session->tick();
    session->tick();
    QCOMPARE(session->ports(), QStringList{pretend});
    // The UID from the recording shows in the identities only. Storing it would leave a learned
    // UID for a port that does not exist.
    QCOMPARE(LearnedUidStore::all(), (QHash<QString, QString>()));
}

QTEST_GUILESS_MAIN(TestSessionPorts)
#include "tst_sessionports.moc"
