// SPDX-License-Identifier: GPL-3.0-or-later
#include "SessionFixture.h"

#include <QSignalSpy>
#include <QTest>

// A sender's claim on the session's line: its tap sees every received line first, the box's lone
// "OK"s stay out of the log while it asks, nobody else writes while it holds the line, and
// dropping it undoes all of that. What is written is read off a fake link, in order.
class TestLineClaim : public QObject
{
    Q_OBJECT
private slots:
    void suppressedAcks_data();
    void suppressedAcks();
    void lineTapComesFirst();
    void holderAloneWrites();
    void droppingUndoesEverything_data();
    void droppingUndoesEverything();
    void tapMayDropItsClaim();
    void newestTapWins();
};

void TestLineClaim::suppressedAcks_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("logged");
    QTest::newRow("OK") << QByteArray("OK") << false;
    QTest::newRow("OK with spaces") << QByteArray("OK  \t") << false;
    QTest::newRow("OK with CR") << QByteArray("OK\r") << false;
    QTest::newRow("OK!") << QByteArray("OK!") << true;
    QTest::newRow("ok") << QByteArray("ok") << true;
}

void TestLineClaim::suppressedAcks()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, logged);
    SessionFixture fixture;
    ManualClock clock;
    auto session = fixture.session(clock.function());
    QStringList tapped;
    LineClaim claim = session->claimLine([&](const QString &l) { tapped.append(l); });
    claim.setSuppressAcks(true);
    QVERIFY(session->suppressAcks());
    session->receive(line + '\n');
    QCOMPARE(tapped.size(), 1);
    QCOMPARE(session->lines().size(), logged ? 1 : 0);
    QCOMPARE(session->state().lastLineAt.has_value(), logged);
    QCOMPARE(session->lastAnswerAt(), clock.now);

    // Without suppression the same line is an ordinary one.
    claim.setSuppressAcks(false);
    session->receive(line + '\n');
    QCOMPARE(session->lines().size(), logged ? 2 : 1);
    QCOMPARE(tapped.size(), 2);
}

void TestLineClaim::lineTapComesFirst()
{
    SessionFixture fixture;
    auto session = fixture.session();
    QStringList seen;
    BoxSession *s = session.get();
    LineClaim claim = session->claimLine([&](const QString &line) {
        // Called before the line reaches the state and the log.
        seen.append(line + QStringLiteral(" logged=%1 parsed=%2")
                               .arg(s->lines().size())
                               .arg(s->state().value("k").value_or("-")));
    });
    session->receive("a\nk=1\nb\n");
    QCOMPARE(seen,
             (QStringList{"a logged=0 parsed=-", "k=1 logged=1 parsed=-", "b logged=2 parsed=1"}));
    claim.release();
    session->receive("c\n");
    QCOMPARE(seen.size(), 3);
}

void TestLineClaim::holderAloneWrites()
{
    FakeConnected connected;
    auto &session = connected.session;
    QVERIFY(connected.link);
    QSignalSpy owned(session.get(), &BoxSession::flashOwnsLineChanged);
    // The box's answers reach the holder unmerged, and only while it holds the line.
    QVERIFY(!connected.link->prompt);

    {
        BoxSession::LineClaim claim = session->claimLineForFlash();
        QVERIFY(claim.held());
        QVERIFY(session->flashOwnsLine());
        QVERIFY(connected.link->prompt);
        // Only one holder at a time.
        BoxSession::LineClaim second = session->claimLineForFlash();
        QVERIFY(!second.held());
        QCOMPARE(second.send("info"), SendResult::heldByFlash);
        LineClaim listener = session->claimLine();
        QVERIFY(!listener.hold());
        QCOMPARE(listener.send("info"), SendResult::heldByFlash);
        QVERIFY(!listener.writeRaw("junk"));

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
    QVERIFY(!connected.link->prompt);
    QCOMPARE(owned.size(), 2);

    QCOMPARE(session->send("info"), SendResult::sent);
    QCOMPARE(connected.link->written(), QByteArray("UPDATE 3\nabcx\ninfo\n"));
    const QString refused = noticeText("log.line_owned");
    QCOMPARE(texts(session->lines().mid(1)),
             (QStringList{refused, refused, "→ UPDATE 3", "→ x", "→ info"}));

    // Released by hand, the line is free at once.
    BoxSession::LineClaim claim = session->claimLineForFlash();
    claim.release();
    QVERIFY(!session->flashOwnsLine());
    QCOMPARE(session->send("ver"), SendResult::sent);
    QVERIFY(connected.link->written().endsWith("info\nver\n"));

    // Given back while the claim lives on, the line is free and the claim writes no more.
    LineClaim flash = session->claimLine([](const QString &) {});
    QVERIFY(flash.hold());
    flash.unhold();
    QVERIFY(!session->flashOwnsLine());
    QVERIFY(session->hasLineTap());
    QCOMPARE(flash.send("late"), SendResult::heldByFlash);
    QCOMPARE(session->send("free"), SendResult::sent);
    QVERIFY(connected.link->written().endsWith("ver\nfree\n"));
}

// However the claim goes (released, destroyed, its session gone), nothing it changed stays.
void TestLineClaim::droppingUndoesEverything_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("released") << "release";
    QTest::newRow("destroyed") << "destroy";
    QTest::newRow("replaced by another claim") << "assign";
    QTest::newRow("session gone first") << "session";
}

void TestLineClaim::droppingUndoesEverything()
{
    QFETCH(QString, how);
    FakeConnected connected;
    auto &session = connected.session;
    QVERIFY(connected.link);
    int tapped = 0;
    auto claim =
        std::make_unique<LineClaim>(session->claimLine([&](const QString &) { ++tapped; }));
    QVERIFY(claim->active());
    QVERIFY(claim->hold());
    claim->setSuppressAcks(true);
    QVERIFY(session->flashOwnsLine());
    QVERIFY(connected.link->prompt);
    QVERIFY(session->hasLineTap());
    QVERIFY(session->suppressAcks());

    if (how == u"session") {
        session.reset();
        QVERIFY(!claim->active());
        QVERIFY(!claim->held());
        QCOMPARE(claim->send("x"), SendResult::heldByFlash);
        QVERIFY(!claim->writeRaw("x"));
        claim.reset(); // nothing left to undo, and nothing breaks
        return;
    }
    if (how == u"release")
        claim->release();
    else if (how == u"destroy")
        claim.reset();
    else
        *claim = session->claimLine();
    QVERIFY(!session->flashOwnsLine());
    QVERIFY(!connected.link->prompt);
    QVERIFY(!session->hasLineTap());
    QVERIFY(!session->suppressAcks());
    session->receive("OK\n");
    QCOMPARE(tapped, 0);
    QCOMPARE(texts(session->lines()).last(), QString("OK"));
    QCOMPARE(session->send("info"), SendResult::sent);
}

// The tap may drop its own claim on the line it is given: the line still goes on to the log.
void TestLineClaim::tapMayDropItsClaim()
{
    SessionFixture fixture;
    auto session = fixture.session();
    QStringList tapped;
    LineClaim claim;
    claim = session->claimLine([&](const QString &line) {
        tapped.append(line);
        if (line == u"DONE")
            claim.release();
    });
    claim.setSuppressAcks(true);
    session->receive("OK\nDONE\nOK\nafter\n");
    QCOMPARE(tapped, (QStringList{"OK", "DONE"}));
    QCOMPARE(texts(session->lines()), (QStringList{"DONE", "OK", "after"}));
}

// A newer claim's tap replaces an older one's; the older claim going later leaves it alone.
void TestLineClaim::newestTapWins()
{
    SessionFixture fixture;
    auto session = fixture.session();
    QStringList first;
    QStringList second;
    LineClaim older = session->claimLine([&](const QString &line) { first.append(line); });
    LineClaim newer = session->claimLine([&](const QString &line) { second.append(line); });
    older.release();
    session->receive("a\n");
    QCOMPARE(first, QStringList());
    QCOMPARE(second, QStringList{"a"});
    QVERIFY(session->hasLineTap());
}

QTEST_GUILESS_MAIN(TestLineClaim)
#include "tst_lineclaim.moc"
