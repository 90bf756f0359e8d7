// SPDX-License-Identifier: GPL-3.0-or-later
// The service console's view model over a session connected to a simulated box: which lines ask
// first, what reaches the box and what the redacted history keeps, the lock, the line mode, and
// the input waiting while a firmware update holds the line.
#include "Redactor.h"
#include "SessionFixture.h"
#include "common/ConsoleInput.h"
#include "common/DialogAsker.h"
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
    void submit_data();
    void submit();
    void startsLockedAndEmpty();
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

    DialogAsker asker;
    ServiceConsoleModel service;
    service.setSession(m_session.get());
    service.setAsker(&asker);
    service.setUnlocked(true);
    ConsoleInput &model = *service.input();
    const qsizetype before = m_box->received().size();
    const qsizetype logBefore = m_session->lines().size();
    const bool oneLine = !line.contains(u'\n');

    model.setText(line);
    model.submit();
    QCOMPARE(model.askSend(), asks);
    QCOMPARE(asker.asking(), asks ? "confirm" : "");
    if (asks) {
        QVERIFY(m_session->lines().size() == logBefore);
        QCOMPARE(asker.message(), model.confirmMessage());
        QVERIFY(asker.message().contains(shown));
        QVERIFY(!asker.message().contains(u"s3cr3t"));
        // The yes button must be clicked: Return does not press it.
        QVERIFY(asker.destructive());
        if (yes)
            asker.yes();
        else
            asker.no();
        QVERIFY(!model.askSend());
    }
    QCOMPARE(model.history(), history);
    QCOMPARE(model.text(), fieldAfter);
    QCOMPARE(model.note(), oneLine ? QString() : Strings::text("log.line_break"));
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
    QVERIFY(model.input()->history().isEmpty());
    QCOMPARE(model.input()->text(), QString());
    QVERIFY(!model.input()->askSend());
}

void TestServiceConsole::lineModeWaitsForTheNextConnect()
{
    ServiceConsoleModel model;
    model.setSession(m_session.get());
    QCOMPARE(model.lineModeLabels(), (QStringList{Strings::text("service.line_mode.untouched"),
                                                  Strings::text("service.line_mode.lowered")}));
    QCOMPARE(model.lineModeIndex(), 0);
    PortLink *open = m_session->port();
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
    // The open connection is left alone: same port, same state, no new note, even after a round
    // trip to the box (the box answers a marker line, so the session has run meanwhile).
    QCOMPARE(m_session->send("info"), SendResult::sent);
    QTRY_VERIFY_WITH_TIMEOUT(!m_session->lines().last().sent, 5000);
    QCOMPARE(m_session->port(), open);
    QCOMPARE(m_session->conn(), conn);
    QCOMPARE(notes(), noted);
}

void TestServiceConsole::waitsWhileAFlashHoldsTheLine()
{
    ServiceConsoleModel model;
    model.setSession(m_session.get());
    ConsoleInput &input = *model.input();
    input.setText("info");
    QVERIFY(input.canSend());
    QSignalSpy owned(&model, &ServiceConsoleModel::lineOwnedChanged);
    {
        BoxSession::LineClaim claim = m_session->claimLineForFlash();
        QVERIFY(model.lineOwned());
        QVERIFY(!input.canSend());
        // Return anyway: the session notes why, and the line waits in the field.
        input.submit();
        QCOMPARE(m_session->lines().last().text, noticeText("log.line_owned"));
        QCOMPARE(input.note(), Strings::text("log.line_owned"));
        QCOMPARE(input.text(), "info");
        QVERIFY(input.history().isEmpty());
    }
    QCOMPARE(owned.size(), 2);
    QVERIFY(!model.lineOwned());
    QVERIFY(input.canSend());
    input.submit();
    QCOMPARE(input.history(), QStringList{"info"});
    QCOMPARE(input.note(), QString());
}

QTEST_MAIN(TestServiceConsole)
#include "tst_serviceconsole.moc"
