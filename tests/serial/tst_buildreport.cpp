// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandCatalog.h"
#include "SessionFixture.h"
#include "serial/ReportFacts.h"
#include "serial/ReportRun.h"

#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>
#include <QTimeZone>

#include <qcoro/qcorotask.h>

using namespace std::chrono_literals;

// The session's support report: at once without a box, after the report commands with one, and
// the version, host and console lines it takes.
class TestBuildReport : public QObject
{
    Q_OBJECT
private slots:
    void disconnectedBuildsAtOnce();
    void connectedRunsReportCommands();
    void newestLinesOnly();
    void sentMarkerRemoved();
    // Qt Test pairs this with appVersion() by the _data suffix: it runs first, and appVersion()
    // then runs once per row.
    void appVersion_data();
    void appVersion();
    void sessionGoneMidway();
    void cancelEndsThePause();

private:
    // The version the build was configured with, with its build number ("?" when it has none),
    // as CTest hands it over.
    static QString projectVersion() { return qEnvironmentVariable("KITEWELL_EXPECT_VERSION"); }
    // Cuts from the console header to the end of the report. The search needs the newline before
    // the header, and at + 1 then drops it, so the result starts with "==". Without such a section
    // the result is empty, which makes the comparisons fail rather than crash.
    static QString consoleSection(const QString &report)
    {
        const qsizetype at = report.indexOf(QStringLiteral("\n== CONSOLE ("));
        return at < 0 ? QString() : report.mid(at + 1);
    }
};

void TestBuildReport::disconnectedBuildsAtOnce()
{
    SessionFixture fixture;
    ManualClock clock;
    // The starting milliseconds are 7, so the stamps also prove zero padding: the received lines
    // show .007, and after the 250 ms advance the notice and the creation time show .257.
    clock.now = QDateTime(QDate(2024, 5, 1), QTime(9, 5, 3, 7), QTimeZone::utc());
    BoxSession::Options options = fixture.options(clock.function());
    options.timings.reportPacing = 1h; // a wait would never end within the test
    BoxSession session(options);
    session.receive("dev=LN-7F3A21C4 fw=1.4.2\nhello\n");
    clock.advance(250);
    QCOMPARE(session.send(QStringLiteral("info")),
             SendResult::notConnected); // refused and noted in the log
    // Attached after the refused send, so the spy counts only what the report itself causes.
    QSignalSpy busySpy(&session, &BoxSession::busyChanged);
    const QList<LogLine> before = session.lines();

    QCoro::Task<QString> task = session.buildReport(QStringLiteral("{}"));
    // A QCoro task starts running inside the call, so being ready here means the report was built
    // without suspending once. With a pacing of an hour, a single pause would leave the task
    // pending.
    QVERIFY(task.isReady());
    const QString report = QCoro::waitFor(std::move(task));

    QCOMPARE(session.lines(), before); // nothing sent
    // One change to busy and one back, even though the report never waited.
    QCOMPARE(busySpy.count(), 2);
    QVERIFY(!session.busy());
    const QStringList head = report.split(u'\n').mid(0, 4);
    QCOMPARE(head.at(0), QStringLiteral("LARKSPAN KITEWELL REPORT"));
    QCOMPARE(head.at(1), "created: 2024-05-01T09:05:03.257Z");
    QCOMPARE(head.at(2), "app: " + projectVersion() + "  macOS: " + QSysInfo::prettyProductName() +
                             " (kernel " + QSysInfo::kernelVersion() + ")");
    QCOMPARE(head.at(3), QStringLiteral("port: -"));
    QVERIFY(report.contains("\ndev=LN-7F3A21C4\nfw=1.4.2\n"));
    // The string handed to buildReport() appears as it is under this header; passing std::nullopt,
    // as the connected test does, leaves the whole section out.
    QVERIFY(report.contains("\n== LAN /api ==\n{}\n"));
    QCOMPARE(consoleSection(report), "== CONSOLE (3 lines) ==\n"
                                     "2024-05-01T09:05:03.007Z dev=LN-7F3A21C4 fw=1.4.2\n"
                                     "2024-05-01T09:05:03.007Z hello\n"
                                     "2024-05-01T09:05:03.257Z " +
                                         noticeText("log.not_connected") + "\n");
}

void TestBuildReport::connectedRunsReportCommands()
{
    SessionFixture fixture;
    QVERIFY(fixture.startBox());
    BoxSession::Options options = fixture.options();
    options.timings.reportPacing = 250ms;
    BoxSession session(options);
    session.setSelectedPort(fixture.path("ttyACM0"));
    session.connect();
    QTRY_VERIFY_WITH_TIMEOUT(session.conn().isConnected(), 10000);
    QSignalSpy busySpy(&session, &BoxSession::busyChanged);

    QCoro::Task<QString> task = session.buildReport(std::nullopt);
    // The task has already run up to its first wait, so busy is set before the event loop turns
    // again.
    QVERIFY(session.busy());
    const QString report = QCoro::waitFor(std::move(task));
    QVERIFY(!session.busy());
    QCOMPARE(busySpy.count(), 2);

    QStringList sent;
    // Kept in step with sent, index for index, so the gap check below can name the command that
    // came too early.
    QList<QDateTime> sentAt;
    for (const LogLine &line : session.lines()) {
        if (line.sent) {
            sent.append(line.text);
            sentAt.append(line.at);
        }
    }
    // Built from the catalog, so the comparison covers order and count and follows changes to the
    // sequence. The literal "wifi ps" check beneath it pins the sixth command independently of the
    // catalog.
    QStringList expected;
    for (const QString &id : CommandCatalog::reportSequence())
        expected.append("→ " + CommandCatalog::command(id)->lineTemplate);
    QCOMPARE(sent, expected);
    QCOMPARE(sent.at(5), QStringLiteral("→ wifi ps"));
    // Starts at 1 because each stamp is compared with the one before it. The floor of 240 ms
    // leaves 10 ms of slack below the 250 ms pacing.
    for (qsizetype i = 1; i < sentAt.size(); ++i)
        QVERIFY2(sentAt.at(i - 1).msecsTo(sentAt.at(i)) >= 240, qPrintable(sent.at(i)));

    // The answers came in while the report waited: in the console section and in the fields.
    const QString console = consoleSection(report);
    // Each stamp ends in Z, so "Z " ties the match to the start of a line's text, and the newline
    // to its end. The arrow is expected here although consoleLines() strips it from sent entries:
    // the report shows it again.
    for (const QString &line : expected)
        QVERIFY2(console.contains("Z " + line + "\n"), qPrintable(line));
    QVERIFY(console.contains("Z sd=ok "));
    QVERIFY(console.contains("Z wifi ps="));
    QVERIFY(report.contains("\ndev=LN-SIM0001\n"));
    QVERIFY(report.contains("\nport: " + fixture.path("ttyACM0") + "\n"));
    QVERIFY(!report.contains("== LAN /api =="));
}

void TestBuildReport::newestLinesOnly()
{
    SessionFixture fixture;
    BoxSession session(fixture.options());
    QByteArray chunk;
    for (int i = 0; i < 6000; ++i)
        chunk += "line " + QByteArray::number(i) + '\n';
    session.receive(chunk);
    QCOMPARE(session.lines().size(), 6000);

    const QString console = consoleSection(QCoro::waitFor(session.buildReport(std::nullopt)));
    const QStringList rows = console.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(rows.first(), QStringLiteral("== CONSOLE (5000 lines) =="));
    QCOMPARE(rows.size(), 5001);
    QVERIFY(rows.at(1).endsWith("Z line 1000"));
    QVERIFY(rows.last().endsWith("Z line 5999"));
}

void TestBuildReport::sentMarkerRemoved()
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1700000000000, QTimeZone::utc());
    // The sent flag decides, not the text: the first two entries both begin with the arrow, but
    // only the one flagged as sent loses it. Other markers stay, as the third shows.
    const QList<LogLine> log{
        {1, at, "→ token ••••", LineLevel::plain, true},
        {2, at, "→ nothing follows", LineLevel::plain, false}, // printed by the box: kept
        {3, at, "· notice", LineLevel::plain, false},
    };
    const QList<SupportReport::Line> lines = ReportFacts::consoleLines(log);
    QCOMPARE(lines, (QList<SupportReport::Line>{{at, "token ••••", true},
                                                {at, "→ nothing follows", false},
                                                {at, "· notice", false}}));
    // With a limit of 2 the oldest of the three entries falls away, so the second comes first.
    QCOMPARE(ReportFacts::consoleLines(log, 2).first().text, QStringLiteral("→ nothing follows"));
}

void TestBuildReport::appVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("shown");
    QTest::newRow("both") << "1.4"
                          << "27"
                          << "1.4 (27)";
    QTest::newRow("no build number") << "1.4"
                                     << ""
                                     << "1.4 (?)";
    // The version and the build number are replaced by "?" independently of each other.
    QTest::newRow("neither") << ""
                             << ""
                             << "? (?)";
}

void TestBuildReport::appVersion()
{
    QFETCH(QString, version);
    QFETCH(QString, build);
    QFETCH(QString, shown);
    QCOMPARE(ReportFacts::appVersion(version, build), shown);
    // These two checks don't depend on the row and simply repeat with each. This one needs the
    // variable that CTest sets.
    QCOMPARE(ReportFacts::appVersion(), projectVersion());
    QCOMPARE(ReportFacts::hostSystem(),
             QSysInfo::prettyProductName() + " (kernel " + QSysInfo::kernelVersion() + ")");
}

void TestBuildReport::sessionGoneMidway()
{
    SessionFixture fixture;
    QVERIFY(fixture.startBox());
    BoxSession::Options options = fixture.options();
    options.timings.reportPacing = 200ms;
    // Held by pointer so that the session can be destroyed while its report is still pending.
    auto session = std::make_unique<BoxSession>(options);
    session->setSelectedPort(fixture.path("ttyACM0"));
    session->connect();
    QTRY_VERIFY_WITH_TIMEOUT(session->conn().isConnected(), 10000);

    QCoro::Task<QString> task = session->buildReport(std::nullopt);
    // No event loop has run since buildReport() returned, so the task is still suspended here. It
    // must then finish with an empty string without using the destroyed session.
    session.reset();
    QCOMPARE(QCoro::waitFor(std::move(task)), QString());
}

// A cancel during the pause between two commands ends the pause: the report is over once the
// box has answered the command in flight, not when the pause would have run out.
void TestBuildReport::cancelEndsThePause()
{
    // Ten minutes is far beyond the 60 seconds allowed below, so the task can only finish in time
    // if the cancel cuts the pause short.
    ConnectedBox box({}, [](BoxSession::Timings &t) { t.reportPacing = 10min; });
    BoxSession &session = *box.session;
    QTRY_VERIFY_WITH_TIMEOUT(session.conn().isConnected(), 10000);
    // Declared before the task that holds its address, so it is destroyed after it.
    ReportRun run;
    QCoro::Task<QString> task = session.buildReport(std::nullopt, &run);
    QCOMPARE(run.command(), 1);
    const QString first =
        "→ " + CommandCatalog::command(CommandCatalog::reportSequence().first())->lineTemplate;
    // Waits until the first command is logged and a line that was not sent follows it, so the
    // cancel arrives after the box has begun to answer.
    QTRY_VERIFY_WITH_TIMEOUT(texts(session.lines()).contains(first) && !session.lines().last().sent,
                             10000);

    run.cancel();
    QTRY_VERIFY_WITH_TIMEOUT(task.isReady(), 60000);
    QCOMPARE(QCoro::waitFor(std::move(task)), QString());
    QVERIFY(!session.busy());
    // Still 1: no second command was started after the cancel.
    QCOMPARE(run.command(), 1);
}

// Runs under a QCoreApplication, without a GUI; the timers and waitFor() still get the event loop
// they need.
QTEST_GUILESS_MAIN(TestBuildReport)
#include "tst_buildreport.moc"
