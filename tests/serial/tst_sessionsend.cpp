// SPDX-License-Identifier: GPL-3.0-or-later
#include "PtyPair.h"
#include "SessionFixture.h"

#include <QTest>

// What may reach the box through the session: one call is one console line. Checked on a real
// pseudo-terminal, where a marker line sent last shows that nothing went before it. (While a
// claim holds the line nobody else writes: see tst_lineclaim.)
class TestSessionSend : public QObject
{
    Q_OBJECT
private slots:
    void oneCallIsOneLine_data();
    void oneCallIsOneLine();
};

void TestSessionSend::oneCallIsOneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("pasted second line") << "info\ntoken SECRET";
    QTest::newRow("secret first, line feed after") << "token SECRET\n";
    QTest::newRow("carriage return alone") << "info\rtoken SECRET";
    QTest::newRow("CR LF") << "wifi Office SECRET\r\ninfo";
    QTest::newRow("only a line feed") << "\n";
    QTest::newRow("next line (U+0085)") << QString("info") + QChar(0x85) + "token SECRET";
    QTest::newRow("line separator") << QString("info") + QChar(0x2028) + "token SECRET";
    QTest::newRow("paragraph separator") << QString("info") + QChar(0x2029) + "token SECRET";
    QTest::newRow("vertical tab") << "info\vtoken SECRET";
    QTest::newRow("escape") << "info\x1b[2Ktoken SECRET";
    QTest::newRow("delete") << "info\x7ftoken SECRET";
}

void TestSessionSend::oneCallIsOneLine()
{
    QFETCH(QString, text);
    SessionFixture fixture;
    PtyPair pty;
    auto session = fixture.session();
    QVERIFY(connectTo(*session, pty.slavePath()));

    QCOMPARE(session->send(text), SendResult::lineBreak);
    QCOMPARE(session->send("marker"), SendResult::sent);
    QCOMPARE(pty.readAtLeast(7), QByteArray("marker\n"));
    QCOMPARE(texts(session->lines().mid(1)),
             (QStringList{noticeText("log.line_break"), "→ marker"}));
    QCOMPARE(session->lastCommand(), QString("marker"));
    for (const LogLine &line : session->lines())
        QVERIFY(!line.text.contains("SECRET"));
}

QTEST_GUILESS_MAIN(TestSessionSend)
#include "tst_sessionsend.moc"
