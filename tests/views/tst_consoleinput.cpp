// SPDX-License-Identifier: GPL-3.0-or-later
// One console input for the log page's quick line and the service console: which lines each guard
// refuses or asks about, what becomes of a line and what the note says about it, the redacted
// history and its walk, and when Send is enabled.
#include "PtyPair.h"
#include "Redactor.h"
#include "SessionFixture.h"
#include "common/ConsoleInput.h"
#include "common/DialogAsker.h"
#include "common/Strings.h"

#include <QSignalSpy>
#include <QTest>

#include <optional>

using Guard = ConsoleInput::Guard;

class TestConsoleInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void guards_data();
    void guards();
    void outcomes_data();
    void outcomes();
    void noteStaysUntilALineGoes();
    void history_data();
    void history();
    void historyKeepsThirtyDistinctEntries();
    void canSend_data();
    void canSend();
};

void TestConsoleInput::initTestCase()
{
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
}

// The quick line refuses what begins like a service line as the catalogue stores it ("apix"
// passes, "api" alone does not); the service console asks about every line that begins with
// one of those letters at all.
void TestConsoleInput::guards_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("quickRefuses");
    QTest::addColumn<bool>("serviceAsks");
    QTest::newRow("info") << "info" << false << false;
    QTest::newRow("information") << "information" << false << false;
    QTest::newRow("wifi_ps") << "wifi_ps" << false << false;
    QTest::newRow("hwinfo") << "hwinfo" << true << true;
    QTest::newRow("hw alone") << "hw" << true << true;
    QTest::newRow("api status") << "api status" << true << true;
    QTest::newRow("api alone") << "api" << true << true;
    QTest::newRow("apix") << "apix" << false << true;
    QTest::newRow("token with value") << "token abc" << true << true;
    QTest::newRow("token alone") << "token" << true << true;
    QTest::newRow("token padded") << " \ttoken  " << true << true;
    QTest::newRow("Token capital") << "Token abc" << false << false;
    QTest::newRow("PING") << "PING" << true << true;
    QTest::newRow("ping lower case") << "ping" << false << false;
    QTest::newRow("UPDATE alone") << "UPDATE" << true << true;
    QTest::newRow("UPDATE size") << "UPDATE 1048576" << true << true;
    QTest::newRow("factory reset") << "factory reset" << true << true;
    QTest::newRow("fact alone") << "fact" << true << true;
    QTest::newRow("surrounding spaces and tabs") << " \thw w 1 2\t " << true << true;
    QTest::newRow("blank") << "   " << false << false;
}

void TestConsoleInput::guards()
{
    QFETCH(QString, line);
    QFETCH(bool, quickRefuses);
    QFETCH(bool, serviceAsks);
    QCOMPARE(ConsoleInput::serviceOnly(ConsoleInput::trimmed(line)), quickRefuses);
    QCOMPARE(ConsoleInput::risky(line), serviceAsks);
}

// Every outcome of a send, in words under the field. A line the session logged (sent, failed,
// or noted as not connected) is recorded and the field empties; a refused one stays, unrecorded,
// and the session writes nothing of it to the port.
void TestConsoleInput::outcomes_data()
{
    QTest::addColumn<Guard>("guard");
    QTest::addColumn<QString>("state"); // connected, disconnected, flashing, or closed under it
    QTest::addColumn<QString>("text");
    QTest::addColumn<SendResult>("result");
    QTest::addColumn<bool>("kept"); // the text stays in the field, unrecorded

    const Guard quick = Guard::refuseServiceOnly;
    const Guard service = Guard::askFirst;
    QTest::newRow("sent, trimmed") << quick << "connected"
                                   << "  info\t" << SendResult::sent << false;
    QTest::newRow("sent from the service console") << service << "connected"
                                                   << "info" << SendResult::sent << false;
    QTest::newRow("not connected") << quick << "disconnected"
                                   << "info" << SendResult::notConnected << false;
    QTest::newRow("not connected, service console") << service << "disconnected"
                                                    << "info" << SendResult::notConnected << false;
    QTest::newRow("write failed") << quick << "closed"
                                  << "info" << SendResult::writeFailed << false;
    QTest::newRow("pasted second line") << quick << "connected"
                                        << "info\ntoken SECRET" << SendResult::lineBreak << true;
    QTest::newRow("carriage return") << quick << "connected"
                                     << "info\rtoken SECRET" << SendResult::lineBreak << true;
    QTest::newRow("line break, service console")
        << service << "connected"
        << "info\ntoken SECRET" << SendResult::lineBreak << true;
    QTest::newRow("line break during an update")
        << quick << "flashing"
        << "info\ntoken SECRET" << SendResult::lineBreak << true;
    QTest::newRow("held by an update") << quick << "flashing"
                                       << "info" << SendResult::heldByFlash << true;
    QTest::newRow("held by an update, service console")
        << service << "flashing"
        << "info" << SendResult::heldByFlash << true;
    QTest::newRow("service line in the quick line")
        << quick << "connected"
        << "token abc" << SendResult::serviceOnly << true;
}

void TestConsoleInput::outcomes()
{
    QFETCH(Guard, guard);
    QFETCH(QString, state);
    QFETCH(QString, text);
    QFETCH(SendResult, result);
    QFETCH(bool, kept);

    SessionFixture fixture;
    PtyPair pty;
    QVERIFY(pty.isValid());
    auto session = fixture.session();
    if (state != "disconnected")
        QVERIFY(connectTo(*session, pty.slavePath()));
    std::optional<BoxSession::LineClaim> claim;
    if (state == "flashing")
        claim = session->claimLineForFlash();
    if (state == "closed")
        session->port()->close(); // the port closed under the session, still "connected"
    ConsoleInput input;
    input.setGuard(guard);
    input.setSession(session.get());
    QSignalSpy refused(&input, &ConsoleInput::refused);
    const qsizetype logged = session->lines().size();

    input.setText(text);
    QCOMPARE(input.sendNow(), std::optional(result));
    const QString key = sendResultKey(result);
    QCOMPARE(input.note(), key.isEmpty() ? QString() : Strings::text(key));
    QCOMPARE(input.text(), kept ? text : QString());
    QCOMPARE(input.history(), kept ? QStringList() : QStringList{ConsoleInput::trimmed(text)});
    QCOMPARE(refused.size(), kept ? 1 : 0);
    // The session notes its own refusals; the quick line's refusal never reaches it.
    if (result == SendResult::serviceOnly)
        QCOMPARE(session->lines().size(), logged);
    else
        QCOMPARE(session->lines().last().text,
                 key.isEmpty() ? "\u2192 info" : noticeText(qPrintable(key)));
    for (const LogLine &line : session->lines())
        QVERIFY(!line.text.contains("SECRET"));
    if (state == "disconnected" || state == "closed")
        return;
    // With the line free, a marker: what the port got before it is what was sent.
    claim.reset();
    QCOMPARE(session->send("ver"), SendResult::sent);
    const QByteArray wire = result == SendResult::sent ? "info\nver\n" : "ver\n";
    QCOMPARE(pty.readAtLeast(wire.size()), wire);
}

// A refusal's note stays through a blank line (which does nothing at all) until a line goes.
void TestConsoleInput::noteStaysUntilALineGoes()
{
    SessionFixture fixture;
    PtyPair pty;
    auto session = fixture.session();
    QVERIFY(connectTo(*session, pty.slavePath()));
    ConsoleInput input;
    input.setSession(session.get());
    input.setText("token abc");
    input.submit();
    QCOMPARE(input.note(), Strings::text("log.service_only"));
    input.setText(" \t ");
    QCOMPARE(input.sendNow(), std::nullopt);
    QCOMPARE(input.note(), Strings::text("log.service_only"));
    QCOMPARE(input.text(), " \t ");
    input.setText("info");
    input.submit();
    QCOMPARE(input.note(), QString());
    QCOMPARE(session->lastCommand(), std::optional<QString>("info"));
}
// Up and Down in the field, as in a terminal. Keys: U up, D down, T the user types "t". `seen` is
// the field after each key.
void TestConsoleInput::history_data()
{
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("seen");
    QTest::newRow("newest first, stopping at the oldest")
        << QStringList{"info", "sd", "evse"} << "prov"
        << "UUUU" << QStringList{"evse", "sd", "info", "info"};
    QTest::newRow("down comes back to the typed line")
        << QStringList{"info", "sd"} << "pr"
        << "UUDDD" << QStringList{"sd", "info", "sd", "pr", "pr"};
    QTest::newRow("typing ends the walk")
        << QStringList{"info", "sd"} << ""
        << "UUTUD" << QStringList{"sd", "info", "infot", "sd", "infot"};
    QTest::newRow("nothing sent yet") << QStringList{} << "x"
                                      << "UD" << QStringList{"x", "x"};
    QTest::newRow("a line sent twice is kept once") << QStringList{"info", "sd", "info"} << ""
                                                    << "UUU" << QStringList{"sd", "info", "info"};
    QTest::newRow("kept as sent, trimmed") << QStringList{"  info\t"} << ""
                                           << "U" << QStringList{"info"};
    QTest::newRow("a secret comes back masked")
        << QStringList{"wifi Home two words", "evse creds admin pa ss"} << ""
        << "UU" << QStringList{"evse creds admin " + Redactor::mask, "wifi Home " + Redactor::mask};
    QTest::newRow("lines not sent are not kept")
        << QStringList{"info", "token abc", "ver\ntoken SECRET", "ver"} << ""
        << "UUU" << QStringList{"ver", "info", "info"};
}

void TestConsoleInput::history()
{
    QFETCH(QStringList, sent);
    QFETCH(QString, typed);
    QFETCH(QString, keys);
    QFETCH(QStringList, seen);
    // Not connected: the session notes each line in the log, and the field still keeps it.
    SessionFixture fixture;
    auto session = fixture.session();
    ConsoleInput model;
    model.setSession(session.get());
    for (const QString &line : sent) {
        model.setText(line);
        model.submit();
    }
    model.setText(typed);
    QStringList shown;
    for (const QChar key : keys) {
        if (key == u'U')
            model.historyUp();
        else if (key == u'D')
            model.historyDown();
        else
            model.setText(model.text() + u't');
        shown.append(model.text());
    }
    QCOMPARE(shown, seen);
    for (const QString &entry : model.history())
        QVERIFY(!entry.contains("SECRET") && !entry.contains("words") && !entry.contains("ss"));
}

void TestConsoleInput::historyKeepsThirtyDistinctEntries()
{
    // Not connected: the session refuses each line with its note, and the history still
    // records it.
    SessionFixture fixture;
    auto session = fixture.session();
    DialogAsker asker;
    ConsoleInput input;
    input.setGuard(Guard::askFirst);
    input.setSession(session.get());
    input.setAsker(&asker);
    QSignalSpy changed(&input, &ConsoleInput::historyChanged);

    for (const char *line : {"info", "sd", "info"}) {
        input.setText(line);
        input.submit();
    }
    QCOMPARE(input.history(), (QStringList{"sd", "info"}));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(session->lines().last().text, noticeText("log.not_connected"));

    for (int i = 1; i <= 29; ++i) {
        input.setText(QStringLiteral("wifi_ps %1").arg(i));
        input.submit();
    }
    // 31 distinct lines were sent: the first one ("info") is gone.
    QCOMPARE(input.history().size(), 30);
    QCOMPARE(input.entries().first(), "sd");
    QCOMPARE(input.history().first(), "wifi_ps 29");

    // A masked entry goes back into the field masked.
    input.setText("token abc");
    input.submit();
    asker.yes();
    QCOMPARE(input.history().first(), "token " + Redactor::mask);
    input.chooseHistory(0);
    QCOMPARE(input.text(), "token " + Redactor::mask);
    input.chooseHistory(29);
    QCOMPARE(input.text(), "wifi_ps 1");
    input.chooseHistory(30);
    QCOMPARE(input.text(), "wifi_ps 1");
}

void TestConsoleInput::canSend_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("canSend");
    QTest::newRow("connected with a line") << "connected"
                                           << "info" << true;
    QTest::newRow("connected, service line") << "connected"
                                             << "token x" << true;
    QTest::newRow("connected, spaces and tabs") << "connected"
                                                << " \t " << false;
    QTest::newRow("connected, empty") << "connected"
                                      << "" << false;
    QTest::newRow("disconnected") << "disconnected"
                                  << "info" << false;
    QTest::newRow("held by an update") << "flashing"
                                       << "info" << false;
}

void TestConsoleInput::canSend()
{
    QFETCH(QString, state);
    QFETCH(QString, line);
    QFETCH(bool, canSend);
    SessionFixture fixture;
    PtyPair pty;
    auto session = fixture.session();
    if (state != "disconnected")
        QVERIFY(connectTo(*session, pty.slavePath()));
    std::optional<BoxSession::LineClaim> claim;
    if (state == "flashing")
        claim = session->claimLineForFlash();
    ConsoleInput input;
    input.setSession(session.get());
    QSignalSpy changed(&input, &ConsoleInput::canSendChanged);
    input.setText(line);
    QCOMPARE(input.canSend(), canSend);
    // The button follows every change.
    QCOMPARE(changed.size(), canSend ? 1 : 0);
    // The line free again, or the port gone: the button follows the session too.
    if (claim) {
        claim.reset();
        QVERIFY(input.canSend());
    } else if (canSend) {
        session->disconnect();
        QVERIFY(!input.canSend());
    }
}

QTEST_MAIN(TestConsoleInput)
#include "tst_consoleinput.moc"
