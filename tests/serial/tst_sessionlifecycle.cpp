// SPDX-License-Identifier: GPL-3.0-or-later
#include "PtyPair.h"
#include "SessionFixture.h"
#include "WithoutCapabilities.h"
#include "serial/LearnedUidStore.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <qcoro/qcorotask.h>

using namespace std::chrono_literals;

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// Connecting, a port that vanishes and returns, failed opens and the user's disconnect, with
// simulated boxes on real pseudo-terminals.
class TestSessionLifecycle : public QObject
{
    Q_OBJECT
private slots:
    void connectRefreshesAndLearnsUid();
    void vanishedPortReturns();
    void returningBoxBesideAnother_data();
    void returningBoxBesideAnother();
    void failedReconnectStops();
    void returningPortRefusesAtFirst_data();
    void returningPortRefusesAtFirst();
    void disconnectBeforeVanishIsQuiet();
    void connectWithoutSelection();
    void switchingPortsIsSilent();
    void openFailureNotice();
    void deniedOpenExplained();
    void busyOpenNamesHolder();
    void staleAdviceDropped_data();
    void staleAdviceDropped();
    void partialLineStandsAlone_data();
    void partialLineStandsAlone();

private:
    static qsizetype count(const BoxSession &session, const QString &text)
    {
        return texts(session.lines()).count(text);
    }
    // A few steps of the port watch, as its timer would make them.
    static void ticks(BoxSession &session)
    {
        for (int i = 0; i < 3; ++i)
            session.tick();
    }
};

void TestSessionLifecycle::connectRefreshesAndLearnsUid()
{
    SessionFixture fixture;
    BoxConsole::Options boxOptions;
    boxOptions.uid = "LN-0123456789AB";
    BoxConsole *box = fixture.startBox("ttyACM0", boxOptions);
    QVERIFY(box);
    BoxSession::Options options = fixture.options();
    options.timings.refreshAfterConnect = std::chrono::milliseconds(20);
    options.timings.provisionDelay = std::chrono::milliseconds(300);
    BoxSession session(options);
    const QString path = fixture.path("ttyACM0");
    QCOMPARE(session.selectedPort(), path);
    QCOMPARE(session.identities().value(path).learnedUid, std::nullopt);

    QSignalSpy connSpy(&session, &BoxSession::connChanged);
    session.connect();
    QCOMPARE(session.conn(), ConnState::connected(path));
    QCOMPARE(connSpy.count(), 1);
    QVERIFY(session.port() && session.port()->isOpen());
    QCOMPARE(session.lines().last().text, noticeText("log.connected", path));

    // "info" after the short refresh delay, "provision" after the provision delay.
    QTRY_COMPARE_WITH_TIMEOUT(box->received(), (QStringList{"info", "provision"}), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(session.identities().value(path).learnedUid,
                              QString("LN-0123456789AB"), 5000);
    QCOMPARE(LearnedUidStore::all().value(path), QString("LN-0123456789AB"));
    QTRY_VERIFY_WITH_TIMEOUT(session.lastAnswerAt() > session.lastCommandAt(), 5000);

    // Two refreshes in a row: the second one comes while the first waits to send "provision",
    // and is skipped whole rather than taking the first one's "provision" away.
    session.refreshState();
    session.refreshState();
    QTRY_COMPARE_WITH_TIMEOUT(box->received(),
                              (QStringList{"info", "provision", "info", "provision"}), 5000);
}

void TestSessionLifecycle::vanishedPortReturns()
{
    ConnectedBox connected;
    auto &[fixture, box, session, path] = connected;
    QVERIFY(box);
    const QDateTime firstConnect = *session->connectedAt();
    QList<ConnState> states;
    QObject::connect(session.get(), &BoxSession::connChanged,
                     [&] { states.append(session->conn()); });

    box->vanish();
    QTRY_COMPARE_WITH_TIMEOUT(session->conn(), ConnState::waitingReturn(path), 5000);
    QCOMPARE(session->port(), nullptr);
    QCOMPARE(count(*session, noticeText("log.port_vanished")), 1);
    ticks(*session); // while the path is gone they change nothing
    QCOMPARE(states, QList<ConnState>{ConnState::waitingReturn(path)});

    // The reconnection is told apart from the first connection by its time.
    QTRY_VERIFY(QDateTime::currentDateTimeUtc() > firstConnect);
    QVERIFY(box->reappear());
    QTRY_COMPARE_WITH_TIMEOUT(session->conn(), ConnState::connected(path), 5000);
    QCOMPARE(count(*session, noticeText("log.connected", path)), 2);
    QVERIFY(*session->connectedAt() > firstConnect);
    QCOMPARE(count(*session, noticeText("log.port_vanished")), 1);
    QCOMPARE(session->send("PING"), SendResult::sent);
    QTRY_COMPARE_WITH_TIMEOUT(box->received(), QStringList{"PING"}, 5000);
}

// Two boxes on two ports: while the connected one is away the user turns to the other. Only the
// port that vanished is reopened when it returns, and the selection then names it again; a box
// the user connected in the meantime keeps the connection.
void TestSessionLifecycle::returningBoxBesideAnother_data()
{
    QTest::addColumn<bool>("connectOther"); // the user also presses Connect on the other port
    QTest::addColumn<QString>("expected");  // the device the session ends on
    QTest::newRow("other port only selected") << false << "ttyACM0";
    QTest::newRow("other port connected") << true << "ttyACM1";
}

void TestSessionLifecycle::returningBoxBesideAnother()
{
    QFETCH(bool, connectOther);
    QFETCH(QString, expected);
    SessionFixture fixture;
    BoxConsole::Options options;
    options.bootBanner = false;
    options.uid = "LN-AAA";
    BoxConsole *boxA = fixture.startBox("ttyACM0", options);
    options.uid = "LN-BBB";
    BoxConsole *boxB = fixture.startBox("ttyACM1", options);
    QVERIFY(boxA && boxB);
    const QString pathA = fixture.path("ttyACM0");
    const QString pathB = fixture.path("ttyACM1");
    BoxSession::Options sessionOptions = fixture.options();
    sessionOptions.timings.reportPacing = 10ms;
    BoxSession session(sessionOptions);
    QVERIFY(connectTo(session, pathA));

    boxA->vanish();
    QTRY_COMPARE_WITH_TIMEOUT(session.conn(), ConnState::waitingReturn(pathA), 5000);
    session.setSelectedPort(pathB);
    if (connectOther) {
        session.connect();
        QCOMPARE(session.conn(), ConnState::connected(pathB));
    }
    QVERIFY(boxA->reappear());
    QTRY_VERIFY_WITH_TIMEOUT(session.ports().contains(pathA), 5000);
    ticks(session); // with both ports listed
    const QString path = fixture.path(expected);
    QCOMPARE(session.conn(), ConnState::connected(path));
    QCOMPARE(session.selectedPort().value_or("none"), path);

    QCOMPARE(session.send("PING"), SendResult::sent);
    BoxConsole *connected = connectOther ? boxB : boxA;
    BoxConsole *other = connectOther ? boxA : boxB;
    QTRY_COMPARE_WITH_TIMEOUT(connected->received(), QStringList{"PING"}, 5000);
    QCOMPARE(other->received(), QStringList());

    const QString report = QCoro::waitFor(session.buildReport(std::nullopt));
    QVERIFY2(report.contains("\nport: " + path + "\n"), qPrintable(report.left(200)));
    QCOMPARE(other->received(), QStringList());
}

void TestSessionLifecycle::failedReconnectStops()
{
    ConnectedBox connected;
    auto &[fixture, box, session, path] = connected;
    QVERIFY(box);
    box->vanish();
    QTRY_COMPARE_WITH_TIMEOUT(session->conn(), ConnState::waitingReturn(path), 5000);

    // The path is listed again but cannot be opened as a terminal: tried on the next ticks for
    // the grace the fixture gives, then given up.
    fixture.addFile("ttyACM0");
    QTRY_COMPARE_WITH_TIMEOUT(session->conn(), ConnState::failed(path), 5000);
    QCOMPARE(session->port(), nullptr);
    ticks(*session);
    QCOMPARE(count(*session, noticeText("log.reopen_retry", path)), 1);
    QCOMPARE(count(*session, noticeText("log.open_failed", path)), 1);
    QCOMPARE(session->conn(), ConnState::failed(path));

    // Only the user's connect leaves failed.
    fixture.removeFile("ttyACM0");
    QVERIFY(box->reappear());
    ticks(*session);
    QCOMPARE(session->conn(), ConnState::failed(path));
    session->connect();
    QCOMPARE(session->conn(), ConnState::connected(path));
}

void TestSessionLifecycle::disconnectBeforeVanishIsQuiet()
{
    ConnectedBox connected;
    auto &[fixture, box, session, path] = connected;
    QVERIFY(box);
    session->disconnect();
    QCOMPARE(session->conn(), ConnState::disconnected());
    QCOMPARE(session->port(), nullptr);
    QCOMPARE(session->lines().last().text, noticeText("log.disconnected"));
    const qsizetype entries = session->lines().size();

    box->vanish();
    ticks(*session);
    QVERIFY(box->reappear());
    ticks(*session);
    QCOMPARE(session->conn(), ConnState::disconnected());
    QCOMPARE(session->lines().size(), entries);

    // A second disconnect logs a second notice.
    session->disconnect();
    QCOMPARE(count(*session, noticeText("log.disconnected")), 2);
}

void TestSessionLifecycle::connectWithoutSelection()
{
    SessionFixture fixture;
    auto session = fixture.session();
    QCOMPARE(session->selectedPort(), std::nullopt);
    QSignalSpy spy(session.get(), &BoxSession::connChanged);
    session->connect();
    QCOMPARE(session->conn(), ConnState::disconnected());
    QCOMPARE(session->lines().size(), 0);
    QCOMPARE(spy.count(), 0);
}

void TestSessionLifecycle::switchingPortsIsSilent()
{
    SessionFixture fixture;
    BoxConsole *first = fixture.startBox("ttyACM0");
    BoxConsole::Options secondOptions;
    secondOptions.uid = "LN-SIM0002";
    BoxConsole *second = fixture.startBox("ttyACM1", secondOptions);
    QVERIFY(first && second);
    auto session = fixture.session();
    session->connect();
    PortLink *old = session->port();
    QVERIFY(old);
    session->setSelectedPort(fixture.path("ttyACM1"));
    session->connect();
    QCOMPARE(session->conn(), ConnState::connected(fixture.path("ttyACM1")));
    const auto notices = [&] { return texts(session->lines()).filter(QRegularExpression("^· ")); };
    QCOMPARE(notices(), (QStringList{noticeText("log.connected", fixture.path("ttyACM0")),
                                     noticeText("log.connected", fixture.path("ttyACM1"))}));
    // The first box going away later is none of the session's business.
    first->vanish();
    ticks(*session);
    QCOMPARE(session->conn(), ConnState::connected(fixture.path("ttyACM1")));
    QCOMPARE(notices().size(), 2);
}

void TestSessionLifecycle::openFailureNotice()
{
    SessionFixture fixture;
    auto session = fixture.session();
    const QString missing = fixture.path("ttyACM7");
    session->setSelectedPort(missing);
    session->connect();
    QCOMPARE(session->conn(), ConnState::failed(missing));
    QCOMPARE(texts(session->lines()), QStringList{noticeText("log.open_failed", missing)});
    QCOMPARE(session->lines().first().level, LineLevel::event);
}

// A device of the group "dialout" that the user joined after logging in: the log and the
// session's advice say to log in again. Once the refusal is gone, so is the advice.
void TestSessionLifecycle::deniedOpenExplained()
{
    if (::geteuid() != 0)
        QSKIP("only the superuser can give a file to another owner and group");
    SessionFixture fixture;
    fixture.addFile("ttyUSB0");
    const QString path = fixture.path("ttyUSB0");
    const QByteArray native = QFile::encodeName(path);
    QCOMPARE(::chown(native.constData(), 4241, 4242), 0);
    QCOMPARE(::chmod(native.constData(), 0660), 0);
    QTemporaryDir etc;
    QFile groups(etc.filePath("group"));
    QVERIFY(groups.open(QIODevice::WriteOnly));
    groups.write("root:x:0:\ndialout:x:4242:tech\n");
    groups.close();

    BoxSession::Options options = fixture.options();
    options.trouble.groupFile = groups.fileName();
    options.trouble.account = PortTrouble::Account{"tech", 1000, {1000}};
    BoxSession session(options);
    WithoutCapabilities plainUser{CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};
    if (!plainUser.ok())
        QSKIP("cannot give up the file permission override of the superuser");
    session.setSelectedPort(path);
    session.connect();
    QCOMPARE(session.conn(), ConnState::failed(path));
    const Advice relogin{"trouble.denied.relogin", {"dialout"}};
    // The advice follows from a worker.
    QTRY_COMPARE_WITH_TIMEOUT(session.openAdvice(), QList<Advice>{relogin}, 10000);
    QCOMPARE(texts(session.lines()),
             (QStringList{noticeText("log.open_failed", path), "· " + adviceText(relogin)}));

    // Now it opens, but is no terminal: a failure that needs no advice, and the old one is gone.
    QCOMPARE(::chmod(native.constData(), 0666), 0);
    QSignalSpy adviceChanged(&session, &BoxSession::openAdviceChanged);
    session.connect();
    QCOMPARE(session.conn(), ConnState::failed(path));
    QTRY_COMPARE_WITH_TIMEOUT(adviceChanged.size(), 1, 10000);
    QCOMPARE(session.openAdvice(), QList<Advice>());
}

// A terminal that another program holds exclusively (as serial terminals do) refuses with
// EBUSY; the advice names that program, found through the real /proc.
void TestSessionLifecycle::busyOpenNamesHolder()
{
    PtyPair pty;
    QVERIFY(pty.isValid());
    TerminalHolder holder(pty.slavePath());
    QVERIFY(holder.isRunning());
    const int fd = ::open(QFile::encodeName(pty.slavePath()).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    QCOMPARE(::ioctl(fd, TIOCEXCL), 0);
    ::close(fd);

    SessionFixture fixture;
    auto session = fixture.session();
    WithoutCapabilities plainUser{CAP_SYS_ADMIN};
    if (!plainUser.ok())
        QSKIP("cannot give up the superuser's right to open exclusive terminals");
    session->setSelectedPort(pty.slavePath());
    session->connect();
    QCOMPARE(session->conn(), ConnState::failed(pty.slavePath()));
    const Advice named{"trouble.busy.program", {"sleep", QString::number(holder.pid())}};
    // The walk through /proc runs on a worker; the window's thread goes on meanwhile.
    QTRY_COMPARE_WITH_TIMEOUT(session->openAdvice(), QList<Advice>{named}, 10000);
    QCOMPARE(texts(session->lines()), (QStringList{noticeText("log.open_failed", pty.slavePath()),
                                                   "· " + adviceText(named)}));
}

// The advice on a failed open comes from a worker. When the session has moved on before it comes
// (another port connected, the user disconnected, the session closed), it is dropped; otherwise
// it follows the failure notice.
void TestSessionLifecycle::staleAdviceDropped_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("nothing else: the advice comes") << QString();
    QTest::newRow("connected elsewhere") << "connect";
    QTest::newRow("disconnected") << "disconnect";
    QTest::newRow("session closed") << "close";
}

void TestSessionLifecycle::staleAdviceDropped()
{
    QFETCH(QString, then);
    SessionFixture fixture;
    fixture.addFile("ttyUSB0");
    const QString refused = fixture.path("ttyUSB0");
    QVERIFY(QFile::setPermissions(refused, QFileDevice::Permissions()));
    PtyPair other;
    QVERIFY(other.isValid());
    auto session = fixture.session();
    QSignalSpy adviceChanged(session.get(), &BoxSession::openAdviceChanged);
    {
        WithoutCapabilities plainUser{CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};
        if (!plainUser.ok())
            QSKIP("cannot give up the file permission override of the superuser");
        session->setSelectedPort(refused);
        session->connect();
    }
    QCOMPARE(session->conn(), ConnState::failed(refused));
    // No event has been handled since the failure, so the advice cannot have been taken yet.
    QCOMPARE(adviceChanged.size(), 0);
    QStringList expected{noticeText("log.open_failed", refused)};
    if (then == u"connect") {
        session->setSelectedPort(other.slavePath());
        session->connect();
        QCOMPARE(session->conn(), ConnState::connected(other.slavePath()));
        expected << noticeText("log.connected", other.slavePath());
    } else if (then == u"disconnect") {
        session->disconnect();
        expected << noticeText("log.disconnected");
    } else if (then == u"close") {
        session.reset();
    }
    // The worker is done and its result waits in the event queue: the session handles it now.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    QCoreApplication::sendPostedEvents();
    if (!session)
        return;
    if (then.isEmpty()) {
        QCOMPARE(adviceChanged.size(), 1);
        const Advice mode{"trouble.denied.mode", {refused}};
        QCOMPARE(session->openAdvice(), QList<Advice>{mode});
        expected << "· " + adviceText(mode);
    } else {
        QCOMPARE(adviceChanged.size(), 0);
        QCOMPARE(session->openAdvice(), QList<Advice>());
    }
    QCOMPARE(texts(session->lines()), expected);
}

// A returning device may refuse for a moment: it is tried again on later ticks, and the first
// open that works connects without a failure notice.
void TestSessionLifecycle::returningPortRefusesAtFirst_data()
{
    QTest::addColumn<bool>("denied"); // false: the path is a plain file at first
    QTest::newRow("not a terminal yet") << false;
    QTest::newRow("permissions not applied yet") << true;
}

void TestSessionLifecycle::returningPortRefusesAtFirst()
{
    QFETCH(bool, denied);
    BoxConsole::Options quiet;
    quiet.bootBanner = false;
    ConnectedBox connected(quiet, [](BoxSession::Timings &t) { t.reopenGrace = 1min; });
    auto &[fixture, box, sessionPtr, path] = connected;
    QVERIFY(box);
    BoxSession &session = *sessionPtr;
    QCOMPARE(session.conn(), ConnState::connected(path));
    box->vanish();
    QTRY_COMPARE_WITH_TIMEOUT(session.conn(), ConnState::waitingReturn(path), 5000);

    // Back under its path but refusing; no tick runs before the refusal is in place.
    std::optional<WithoutCapabilities> plainUser;
    if (denied) {
        QVERIFY(box->reappear());
        QVERIFY(QFile::setPermissions(box->slavePath(), QFileDevice::Permissions()));
        plainUser.emplace(std::initializer_list<int>{CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH});
        if (!plainUser->ok())
            QSKIP("cannot give up the file permission override of the superuser");
    } else {
        fixture.addFile("ttyACM0");
    }
    const QString retry = noticeText("log.reopen_retry", path);
    QTRY_COMPARE_WITH_TIMEOUT(count(session, retry), 1, 5000);
    ticks(session); // refused on later ticks too: still waiting, nothing more said
    QCOMPARE(session.conn(), ConnState::waitingReturn(path));
    QCOMPARE(count(session, retry), 1);
    // The user presses Connect meanwhile: the box is not back yet, and the wait goes on.
    session.setSelectedPort(path);
    session.connect();
    QCOMPARE(session.conn(), ConnState::waitingReturn(path));
    QCOMPARE(session.lines().last().text, noticeText("log.not_back_yet"));

    if (denied) {
        QVERIFY(QFile::setPermissions(box->slavePath(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    } else {
        fixture.removeFile("ttyACM0");
        QVERIFY(box->reappear());
    }
    QTRY_COMPARE_WITH_TIMEOUT(session.conn(), ConnState::connected(path), 5000);
    QCOMPARE(count(session, noticeText("log.open_failed", path)), 0);
    QCOMPARE(count(session, noticeText("log.connected", path)), 2);
    box->writeLine("hello");
    QTRY_COMPARE_WITH_TIMEOUT(session.lines().last().text, QString("hello"), 5000);
}

// The bytes of a line left when a port closes are a line of their own: the next connection's
// first line (here a boot banner) is never glued to them.
void TestSessionLifecycle::partialLineStandsAlone_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("notice"); // the notice the partial line comes before
    QTest::newRow("the port vanishes") << "vanish"
                                       << "log.port_vanished";
    QTest::newRow("the user disconnects") << "disconnect"
                                          << "log.disconnected";
    QTest::newRow("the user connects anew") << "reconnect"
                                            << "log.connected";
}

void TestSessionLifecycle::partialLineStandsAlone()
{
    QFETCH(QString, how);
    QFETCH(QString, notice);
    // Port timer out of the way: the watch steps only when the test ticks.
    FakeConnected connected([](BoxSession::Options &o) { o.timings.portWatch = 1h; });
    auto &session = connected.session;
    const QString &path = connected.path;
    QVERIFY(connected.link);
    connected.link->deliver("first\nI (5) poll id=1 o");
    QCOMPARE(session->lines().last().text, QString("first"));

    if (how == u"vanish") {
        connected.link->vanish();
        QCOMPARE(session->conn(), ConnState::waitingReturn(path));
        session->tick();
        QCOMPARE(session->conn(), ConnState::connected(path));
    } else {
        if (how == u"disconnect")
            session->disconnect();
        session->connect();
        QCOMPARE(session->conn(), ConnState::connected(path));
    }
    const QString banner = QStringLiteral("ets Jun  8 2016 00:22:57");
    QVERIFY(connected.links.last());
    connected.links.last()->deliver(banner.toUtf8() + '\n');
    QCOMPARE(session->lines().last().text, banner);

    const QStringList log = texts(session->lines());
    const qsizetype partial = log.indexOf("I (5) poll id=1 o");
    QVERIFY2(partial > 0, qPrintable(log.join(u'|')));
    QCOMPARE(log.at(partial + 1),
             noticeText(qPrintable(notice), notice == u"log.connected" ? path : QString()));
    QCOMPARE(session->lines().at(partial).level, LineLevel::plain);
    QCOMPARE(session->lines().last().level, LineLevel::boot);
}

QTEST_GUILESS_MAIN(TestSessionLifecycle)
#include "tst_sessionlifecycle.moc"
