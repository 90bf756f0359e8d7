#include "PtyPair.h"
#include "SessionFixture.h"

#include <QSignalSpy>
#include <QTest>

// What may reach the box through the session: one call is one console line, and while a
// firmware update holds the line nobody else writes. Checked on a real pseudo-terminal, where a
// marker line sent last shows that nothing went before it.
class TestSessionSend : public QObject
{
    Q_OBJECT
private slots:
    void oneCallIsOneLine_data();
    void oneCallIsOneLine();
    void flashClaimHoldsTheLine();
};

void TestSessionSend::oneCallIsOneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("pasted second line") << "info\ntoken SECRET";
    QTest::newRow("secret first, line feed after") << "token SECRET\n";
    QTest::newRow("carriage return alone") << "info\rtoken SECRET";
    QTest::newRow("CR LF") << "wifi Office SECRET\r\ninfo";
    QTest::newRow("only a line feed") << "\n";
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

void TestSessionSend::flashClaimHoldsTheLine()
{
    SessionFixture fixture;
    PtyPair pty;
    auto session = fixture.session();
    QVERIFY(connectTo(*session, pty.slavePath()));
    QSignalSpy owned(session.get(), &BoxSession::flashOwnsLineChanged);

    {
        BoxSession::LineClaim claim = session->claimLineForFlash();
        QVERIFY(claim.held());
        QVERIFY(session->flashOwnsLine());
        // Only one holder at a time.
        BoxSession::LineClaim second = session->claimLineForFlash();
        QVERIFY(!second.held());
        QCOMPARE(second.send("info"), SendResult::heldByFlash);

        QCOMPARE(session->send("info"), SendResult::heldByFlash);
        QVERIFY(!session->writeRaw("junk"));
        QCOMPARE(claim.send("UPDATE 3"), SendResult::sent);
        QVERIFY(claim.writeRaw("abc"));
        // Moving the claim keeps the line held; the moved-from one holds nothing.
        BoxSession::LineClaim moved = std::move(claim);
        QVERIFY(!claim.held());
        QVERIFY(session->flashOwnsLine());
        QCOMPARE(moved.send("x"), SendResult::sent);
    } // the claim ends with its scope
    QVERIFY(!session->flashOwnsLine());
    QCOMPARE(owned.size(), 2);

    QCOMPARE(session->send("info"), SendResult::sent);
    QCOMPARE(pty.readAtLeast(19), QByteArray("UPDATE 3\nabcx\ninfo\n"));
    const QString refused = noticeText("log.line_owned");
    QCOMPARE(texts(session->lines().mid(1)),
             (QStringList{refused, refused, "→ UPDATE 3", "→ x", "→ info"}));

    // Released by hand, the line is free at once.
    BoxSession::LineClaim claim = session->claimLineForFlash();
    claim.release();
    QVERIFY(!session->flashOwnsLine());
    QCOMPARE(session->send("ver"), SendResult::sent);
    QCOMPARE(pty.readAtLeast(4), QByteArray("ver\n"));
}

QTEST_GUILESS_MAIN(TestSessionSend)
#include "tst_sessionsend.moc"
