// The service console's view model over a session connected to a simulated box: which lines ask
// first, what reaches the box, and what the redacted history keeps.
#include "Redactor.h"
#include "SessionFixture.h"
#include "common/Strings.h"
#include "service/ServiceConsoleModel.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <optional>

class TestServiceConsole : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void risky_data();
    void risky();
    void submit_data();
    void submit();
    void startsLockedAndEmpty();
    void historyKeepsThirtyDistinctEntries();
    void historyWalkLikeATerminal();
    void canSend_data();
    void canSend();
    void lineModeWaitsForTheNextConnect();
    void waitsWhileAFlashHoldsTheLine();

private:
    // Fresh for every test function: a box of its own, with nothing received yet.
    std::optional<SessionFixture> m_fixture;
    BoxConsole *m_box = nullptr;
    std::unique_ptr<BoxSession> m_session;
};

void TestServiceConsole::initTestCase()
{
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
}

void TestServiceConsole::init()
{
    m_fixture.emplace();
    m_box = m_fixture->startBox("ttyACM0");
    QVERIFY(m_box);
    m_session = m_fixture->session();
    m_session->setSelectedPort(m_fixture->path("ttyACM0"));
    m_session->connect();
    QVERIFY(m_session->conn().isConnected());
}

void TestServiceConsole::cleanup()
{
    m_session.reset();
    m_box = nullptr;
    m_fixture.reset();
}

void TestServiceConsole::risky_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("risky");
    QTest::newRow("info") << "info" << false;
    QTest::newRow("information") << "information" << false;
    QTest::newRow("wifi_ps") << "wifi_ps" << false;
    QTest::newRow("hwinfo") << "hwinfo" << true;
    QTest::newRow("hw alone") << "hw" << true;
    QTest::newRow("api status") << "api status" << true;
    // Risky here even where the log page's quick line lets it through.
    QTest::newRow("apix") << "apix" << true;
    QTest::newRow("api alone") << "api" << true;
    QTest::newRow("token with value") << "token abc" << true;
    QTest::newRow("PING") << "PING" << true;
    QTest::newRow("ping lower case") << "ping" << false;
    QTest::newRow("UPDATE alone") << "UPDATE" << true;
    QTest::newRow("UPDATE size") << "UPDATE 1048576" << true;
    QTest::newRow("factory reset") << "factory reset" << true;
    QTest::newRow("fact reset CONFIRM") << "fact reset CONFIRM" << true;
    QTest::newRow("surrounding spaces and tabs") << " \thw w 1 2\t " << true;
    QTest::newRow("Token capital") << "Token abc" << false;
    QTest::newRow("blank") << "   " << false;
}

void TestServiceConsole::risky()
{
    QFETCH(QString, line);
    QFETCH(bool, risky);
    QCOMPARE(ServiceConsoleModel::risky(line), risky);
}

void TestServiceConsole::submit_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("yes");      // the answer, when asked
    QTest::addColumn<QString>("shown"); // the line in the confirmation
    QTest::addColumn<QString>("sent");  // what the box receives; empty: nothing
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QString>("fieldAfter");

    const QString mask = Redactor::mask;
    QTest::newRow("info at once") << "info" << false << false << ""
                                  << "info" << QStringList{"info"} << "";
    QTest::newRow("trimmed") << "  info\t" << false << false << ""
                             << "info" << QStringList{"info"} << "";
    QTest::newRow("hwinfo confirmed") << "hwinfo" << true << true << "hwinfo"
                                      << "hwinfo" << QStringList{"hwinfo"} << "";
    QTest::newRow("factory reset cancelled") << "factory reset" << true << false << "factory reset"
                                             << "" << QStringList{} << "factory reset";
    QTest::newRow("token masked") << "token s3cr3t-T0K" << true << true << "token " + mask
                                  << "token s3cr3t-T0K" << QStringList{"token " + mask} << "";
    QTest::newRow("token cancelled") << "token s3cr3t-T0K" << true << false << "token " + mask << ""
                                     << QStringList{} << "token s3cr3t-T0K";
    QTest::newRow("spaces alone") << "   " << false << false << ""
                                  << "" << QStringList{} << "   ";
    // A pasted line break never sends a second, unchecked line: the session refuses the whole.
    QTest::newRow("line break") << "info\ntoken s3cr3t-T0K" << false << false << ""
                                << "" << QStringList{} << "info\ntoken s3cr3t-T0K";
    QTest::newRow("risky line break") << "token s3cr3t-T0K\ninfo" << true << true << "token"
                                      << "" << QStringList{} << "token s3cr3t-T0K\ninfo";
}

void TestServiceConsole::submit()
{
    QFETCH(QString, line);
    QFETCH(bool, asks);
    QFETCH(bool, yes);
    QFETCH(QString, shown);
    QFETCH(QString, sent);
    QFETCH(QStringList, history);
    QFETCH(QString, fieldAfter);

    ServiceConsoleModel model;
    model.setSession(m_session.get());
    model.setUnlocked(true);
    const qsizetype before = m_box->received().size();
    const qsizetype logBefore = m_session->lines().size();
    const bool oneLine = !line.contains(u'\n');

    model.setLine(line);
    model.submit();
    QCOMPARE(model.askSend(), asks);
    if (asks) {
        QVERIFY(m_session->lines().size() == logBefore);
        QVERIFY(model.confirmMessage().contains(shown));
        QVERIFY(!model.confirmMessage().contains(u"s3cr3t"));
        if (yes)
            model.confirmSend();
        else
            model.cancelSend();
        QVERIFY(!model.askSend());
    }
    QCOMPARE(model.history(), history);
    QCOMPARE(model.line(), fieldAfter);
    for (const LogLine &entry : m_session->lines())
        QVERIFY(!entry.text.contains(u"s3cr3t"));
    // Only a refused line break leaves a note in the log, when nothing was sent.
    if (sent.isEmpty() && oneLine)
        QCOMPARE(m_session->lines().size(), logBefore);
    if (!oneLine)
        QCOMPARE(m_session->lines().last().text, noticeText("log.line_break"));
    // A marker after it: once the box has it, whatever was sent before has arrived too.
    m_session->send("sd");
    QTRY_VERIFY_WITH_TIMEOUT(m_box->received().size() > before && m_box->received().last() == u"sd",
                             5000);
    QStringList arrived = m_box->received().mid(before);
    arrived.removeLast();
    QCOMPARE(arrived, sent.isEmpty() ? QStringList() : QStringList{sent});
}

// The page's state lives in its model, which the page makes afresh each time it is shown.
void TestServiceConsole::startsLockedAndEmpty()
{
    ServiceConsoleModel model;
    model.setSession(m_session.get());
    QVERIFY(!model.unlocked());
    QVERIFY(model.history().isEmpty());
    QCOMPARE(model.line(), QString());
    QVERIFY(!model.askSend());
}

void TestServiceConsole::historyKeepsThirtyDistinctEntries()
{
    // Not connected: the session refuses each line with its note, and the history still
    // records it.
    auto session = m_fixture->session();
    ServiceConsoleModel model;
    model.setSession(session.get());
    QSignalSpy changed(&model, &ServiceConsoleModel::historyChanged);

    for (const char *line : {"info", "sd", "info"}) {
        model.setLine(line);
        model.submit();
    }
    QCOMPARE(model.history(), (QStringList{"sd", "info"}));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(session->lines().last().text, noticeText("log.not_connected"));

    for (int i = 1; i <= 29; ++i) {
        model.setLine(QStringLiteral("wifi_ps %1").arg(i));
        model.submit();
    }
    // 31 distinct lines were sent: the first one ("info") is gone.
    QCOMPARE(model.history().size(), 30);
    QCOMPARE(model.entries().first(), "sd");
    QCOMPARE(model.history().first(), "wifi_ps 29");

    // A masked entry goes back into the field masked.
    model.setLine("token abc");
    model.submit();
    model.confirmSend();
    QCOMPARE(model.history().first(), "token " + Redactor::mask);
    model.chooseHistory(0);
    QCOMPARE(model.line(), "token " + Redactor::mask);
    model.chooseHistory(29);
    QCOMPARE(model.line(), "wifi_ps 1");
    model.chooseHistory(30);
    QCOMPARE(model.line(), "wifi_ps 1");
}

void TestServiceConsole::historyWalkLikeATerminal()
{
    ServiceConsoleModel model;
    model.setSession(m_session.get());
    model.historyUp();
    QCOMPARE(model.line(), QString());

    for (const char *line : {"info", "sd", "evse"}) {
        model.setLine(line);
        model.submit();
    }
    model.setLine("prov");
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
        model.historyUp();
        seen.append(model.line());
    }
    // Newest first, and it stops at the oldest.
    QCOMPARE(seen, (QStringList{"evse", "sd", "info", "info"}));
    model.historyDown();
    model.historyDown();
    QCOMPARE(model.line(), "evse");
    // Past the newest entry the typed text comes back.
    model.historyDown();
    QCOMPARE(model.line(), "prov");
    model.historyDown();
    QCOMPARE(model.line(), "prov");

    // Typing ends the walk: Up starts again from the newest entry.
    model.historyUp();
    model.historyUp();
    model.setLine("sd x");
    model.historyUp();
    QCOMPARE(model.line(), "evse");
    model.historyDown();
    QCOMPARE(model.line(), "sd x");
}

void TestServiceConsole::canSend_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("canSend");
    QTest::newRow("connected with a line") << true << "info" << true;
    QTest::newRow("connected, risky line") << true << "token x" << true;
    QTest::newRow("connected, spaces and tabs") << true << " \t " << false;
    QTest::newRow("connected, empty") << true << "" << false;
    QTest::newRow("disconnected") << false << "info" << false;
}

void TestServiceConsole::canSend()
{
    QFETCH(bool, connected);
    QFETCH(QString, line);
    QFETCH(bool, canSend);
    ServiceConsoleModel model;
    model.setSession(m_session.get());
    if (!connected)
        m_session->disconnect();
    QSignalSpy changed(&model, &ServiceConsoleModel::canSendChanged);
    model.setLine(line);
    QCOMPARE(model.canSend(), canSend);
    // The button follows every change.
    QCOMPARE(changed.size(), canSend ? 1 : 0);
}

void TestServiceConsole::lineModeWaitsForTheNextConnect()
{
    ServiceConsoleModel model;
    model.setSession(m_session.get());
    QCOMPARE(model.lineModeLabels(), (QStringList{Strings::text("service.line_mode.untouched"),
                                                  Strings::text("service.line_mode.lowered")}));
    QCOMPARE(model.lineModeIndex(), 0);
    SerialPort *open = m_session->port();
    const ConnState conn = m_session->conn();
    // The session's own notes (connecting, reopening ...) begin with "· ".
    const auto notes = [this] {
        return texts(m_session->lines()).filter(QRegularExpression(QStringLiteral("^\u00B7 ")));
    };
    const QStringList noted = notes();

    model.setLineModeIndex(1);
    QCOMPARE(m_session->lineMode(), LineMode::lowered);
    QCOMPARE(model.lineModeIndex(), 1);
    model.setLineModeIndex(7);
    QCOMPARE(m_session->lineMode(), LineMode::lowered);
    // The open connection is left alone: same port, same state, no new note.
    QTest::qWait(200);
    QCOMPARE(m_session->port(), open);
    QCOMPARE(m_session->conn(), conn);
    QCOMPARE(notes(), noted);
}

void TestServiceConsole::waitsWhileAFlashHoldsTheLine()
{
    ServiceConsoleModel model;
    model.setSession(m_session.get());
    model.setLine("info");
    QVERIFY(model.canSend());
    QSignalSpy owned(&model, &ServiceConsoleModel::lineOwnedChanged);
    {
        BoxSession::LineClaim claim = m_session->claimLineForFlash();
        QVERIFY(model.lineOwned());
        QVERIFY(!model.canSend());
        // Return anyway: the session notes why, and the line waits in the field.
        model.submit();
        QCOMPARE(m_session->lines().last().text, noticeText("log.line_owned"));
        QCOMPARE(model.line(), "info");
        QVERIFY(model.history().isEmpty());
    }
    QCOMPARE(owned.size(), 2);
    QVERIFY(!model.lineOwned());
    QVERIFY(model.canSend());
    model.submit();
    QCOMPARE(model.history(), QStringList{"info"});
}

QTEST_MAIN(TestServiceConsole)
#include "tst_serviceconsole.moc"
