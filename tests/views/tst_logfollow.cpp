// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the log list keeps its newest line in view: new lines and a new filter move a
// following list to its end; the user's own scrolling pauses and resumes following.
#include "SessionFixture.h"
#include "log/LogFollow.h"
#include "log/LogRows.h"

#include <QSignalSpy>
#include <QTest>

class TestLogFollow : public QObject
{
    Q_OBJECT

private slots:
    void followsWhatArrives();
    void userScrolling();
};

// While following, every frame with new lines asks for the end once, shown or filtered out, and
// so does a new filter; paused, nothing moves the list.
void TestLogFollow::followsWhatArrives()
{
    SessionFixture fixture;
    auto session = fixture.session();
    LogRows rows;
    rows.setSession(session.get());
    LogFollow follow;
    follow.watch(&rows);
    QVERIFY(follow.follow());
    QSignalSpy toEnd(&follow, &LogFollow::toEnd);
    QSignalSpy arrived(&rows, &LogRows::linesArrived);

    session->receive("first\n");
    session->receive("E (1) second\n");
    QTRY_COMPARE(arrived.size(), 1);
    QCOMPARE(toEnd.size(), 1);
    rows.setFilter(LogFilter::errors);
    QCOMPARE(toEnd.size(), 2);
    session->receive("plain, not shown\n");
    QTRY_COMPARE(arrived.size(), 2);
    QCOMPARE(toEnd.size(), 3);

    follow.setFollow(false);
    session->receive("E (2) third\n");
    QTRY_COMPARE(arrived.size(), 3);
    rows.setQuery("third");
    QCOMPARE(rows.shownCount(), 1);
    QCOMPARE(toEnd.size(), 3);
}

void TestLogFollow::userScrolling()
{
    LogFollow follow;
    QSignalSpy changed(&follow, &LogFollow::followChanged);
    QSignalSpy toEnd(&follow, &LogFollow::toEnd);
    // Stopped away from the end: paused. Back at the end: following again, where the list is.
    follow.userScrolled(false);
    QVERIFY(!follow.follow());
    follow.userScrolled(false);
    follow.userScrolled(true);
    QVERIFY(follow.follow());
    QCOMPARE(changed.size(), 2);
    QCOMPARE(toEnd.size(), 0);
    // The toggle: switched on, the list goes to its end at once; switched off, it stays.
    follow.toggle(false);
    QVERIFY(!follow.follow());
    QCOMPARE(toEnd.size(), 0);
    follow.toggle(true);
    QVERIFY(follow.follow());
    QCOMPARE(toEnd.size(), 1);
}

QTEST_MAIN(TestLogFollow)
#include "tst_logfollow.moc"
