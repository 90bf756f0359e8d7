// SPDX-License-Identifier: GPL-3.0-or-later
// A recorded console shown again: a kept log file and a support report's console part both come
// back as the log showed them live (times, sent lines, notices, classes) and rebuild the state.
#include "ConsoleRecord.h"
#include "SessionFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

class TestReplay : public QObject
{
    Q_OBJECT

private slots:
    void replaysAsShownLive_data();
    void replaysAsShownLive();
    void readsOnlyWhatItKnows();
};

namespace {

// What a test compares of an entry: everything but the id.
struct Shown
{
    QDateTime at;
    QString text;
    LineLevel level;
    bool sent;
    bool operator==(const Shown &) const = default;
};

QList<Shown> shown(const QList<LogLine> &lines)
{
    QList<Shown> out;
    for (const LogLine &line : lines)
        out.append({line.at, line.text, line.level, line.sent});
    return out;
}

// A live session over some time: a boot, the box's UID, a masked sent secret, an error a minute
// later, and the session's own notices. Gives its log, its kept file and its report.
struct Recorded
{
    QList<LogLine> lines;
    QByteArray kept;
    QByteArray report;
};

Recorded record()
{
    ManualClock clock;
    QTemporaryDir keptDir;
    FakeConnected box([&](BoxSession::Options &options) {
        options.clock = clock.function();
        options.keep.folder = keptDir.path();
    });
    BoxSession &session = *box.session;
    session.clearLines(); // the connection's notice, from before keeping
    session.keeper()->setKeeping(true);
    box.link->deliver("ESP-ROM:esp32s3-20210327\ndev=LN-7F3A fw=2.4.1 ip=192.168.1.20\n");
    clock.advance(1500);
    session.send("token S3CRET");
    clock.advance(60000);
    box.link->deliver("E (61000) wifi: disconnected reason=201\n");
    session.disconnect();
    Recorded recorded;
    recorded.lines = session.lines();
    recorded.report = QCoro::waitFor(session.buildReport(std::nullopt)).toUtf8();
    session.keeper()->flush();
    QFile file(session.keeper()->currentFile());
    if (file.open(QIODevice::ReadOnly))
        recorded.kept = file.readAll();
    return recorded;
}

} // namespace

void TestReplay::replaysAsShownLive_data()
{
    QTest::addColumn<bool>("report");
    QTest::newRow("kept log file") << false;
    QTest::newRow("support report") << true;
}

void TestReplay::replaysAsShownLive()
{
    QFETCH(bool, report);
    const Recorded recorded = record();
    QVERIFY(!recorded.kept.isEmpty());
    QVERIFY(!recorded.kept.contains("S3CRET") && !recorded.report.contains("S3CRET"));

    SessionFixture fixture;
    QTemporaryDir dir;
    const QString path = dir.filePath("recorded.txt");
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(report ? recorded.report : recorded.kept);
    out.close();
    qputenv("KITEWELL_REPLAY", path.toUtf8());
    auto session = fixture.session();
    qunsetenv("KITEWELL_REPLAY");

    QCOMPARE(shown(session->lines()), shown(recorded.lines));
    QVERIFY(session->lines().at(2).sent);
    QCOMPARE(session->lines().at(2).text, "→ token ••••");
    QCOMPARE(session->lines().last().level, LineLevel::event); // the disconnect notice
    // The state as the live one had it, at the times the box said it.
    QCOMPARE(session->state().boxName(), "LN-7F3A");
    QCOMPARE(session->state().value("ip"), "192.168.1.20");
    QCOMPARE(session->state().boots.size(), 1);
    QCOMPARE(session->state().boots.first(), recorded.lines.first().at);
    QCOMPARE(session->lastAnswerAt(), recorded.lines.at(3).at);
    const QString pretend = BoxSession::replayPortPath;
    QCOMPARE(session->conn(), ConnState::connected(pretend));
    QCOMPARE(session->identities().value(pretend).learnedUid, "LN-7F3A");
    // What is replayed is not kept again.
    QVERIFY(!session->keeper()->available());
}

// A report's console part only; a plain capture is not a record (it is replayed as bytes).
void TestReplay::readsOnlyWhatItKnows()
{
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 7, 9, 123), Qt::UTC);
    const QByteArray report = "LARKSPAN KITEWELL REPORT\n"
                              "created: 2024-03-05T14:07:10.000Z\n"
                              "== FIELDS ==\n"
                              "2024-03-05T14:07:09.123Z not a console line\n"
                              "\n== CONSOLE (2 lines) ==\n"
                              "2024-03-05T14:07:09.123Z → info\n"
                              "2024-03-05T14:07:09.124Z · Connected\r\n";
    const QList<ConsoleRecord::Line> expected{
        {at, "→ info", ConsoleRecord::Kind::sent},
        {at.addMSecs(1), "· Connected", ConsoleRecord::Kind::notice}};
    QCOMPARE(ConsoleRecord::read(report), expected);
    QCOMPARE(ConsoleRecord::read("LARKSPAN KITEWELL REPORT\ncut short\n"),
             QList<ConsoleRecord::Line>());
    QCOMPARE(
        ConsoleRecord::read(ConsoleRecord::line(at, "I (1) up") + "a line without time\n"),
        (QList<ConsoleRecord::Line>{{at, "I (1) up", ConsoleRecord::Kind::received},
                                    {at, "a line without time", ConsoleRecord::Kind::received}}));
    QCOMPARE(ConsoleRecord::read("ESP-ROM:esp32s3-20210327\n2024-03-05T14:07:09.123Z x\n"),
             std::nullopt);
    QCOMPARE(ConsoleRecord::read(""), std::nullopt);
}

QTEST_GUILESS_MAIN(TestReplay)
#include "tst_replay.moc"
