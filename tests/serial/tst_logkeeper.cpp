// SPDX-License-Identifier: GPL-3.0-or-later
// The kept log files: what the session's log shows goes to a file per box and day, held at most
// the flush interval, in files of bounded size of which the newest few stay; a failed write is
// undone to the last whole line and told.
#include "ConsoleRecord.h"
#include "FileSizeLimit.h"
#include "SessionFixture.h"
#include "serial/LogKeeper.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

class TestLogKeeper : public QObject
{
    Q_OBJECT

private slots:
    void keepsWhatTheLogShows();
    void heldUntilFlushed();
    void filePerBoxAndDay();
    void rotatesPastTheSize();
    void failuresAreTold();
    void folderFollowsXdg();
};

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList logFiles(const QString &folder)
{
    return QDir(folder).entryList({"*.log"}, QDir::Files, QDir::Name);
}

QByteArray recordOf(const QList<LogLine> &lines)
{
    QByteArray bytes;
    for (const LogLine &line : lines)
        bytes += ConsoleRecord::line(line.at, line.text);
    return bytes;
}

// A session whose keeper writes into its own folder.
struct Kept
{
    QTemporaryDir folder;
    ManualClock clock;
    FakeConnected box;

    explicit Kept(LogKeeper::Options keep = {})
        : box([&](BoxSession::Options &options) {
              keep.folder = folder.path();
              options.keep = keep;
              options.clock = clock.function();
          })
    {
    }
    LogKeeper *keeper() const { return box.session->keeper(); }
};

} // namespace

// Every entry from the moment keeping is on, as the log shows it: a sent secret masked, what the
// box prints back of it hidden; the choice is remembered.
void TestLogKeeper::keepsWhatTheLogShows()
{
    Kept kept({.flushEvery = 10ms});
    BoxSession &session = *kept.box.session;
    session.receive("before keeping\n");
    QVERIFY(!kept.keeper()->keeping());
    kept.keeper()->setKeeping(true);
    QVERIFY(QSettings().value("keepLogFile").toBool());
    const qsizetype first = session.lines().size();

    QCOMPARE(session.send("token S3CRET-TOKEN"), SendResult::sent);
    kept.box.link->deliver("I (5) token set to S3CRET-TOKEN\nE (6) failed\n");
    QTRY_VERIFY(!kept.keeper()->currentFile().isEmpty());
    const QString file = kept.keeper()->currentFile();
    const QByteArray expected = recordOf(session.lines().mid(first));
    QTRY_COMPARE(contents(file), expected);
    QVERIFY(!expected.contains("S3CRET"));
    QVERIFY(expected.contains("→ token ••••"));
    QCOMPARE(ConsoleRecord::read(expected)->size(), 3);

    // Off: nothing more is written.
    kept.keeper()->setKeeping(false);
    session.receive("not kept\n");
    QVERIFY(!QSettings().value("keepLogFile").toBool());
    QCOMPARE(contents(file), expected);
}

// Lines wait for the flush interval, or for the session's end, which writes them at once.
void TestLogKeeper::heldUntilFlushed()
{
    Kept kept({.flushEvery = 1h});
    kept.keeper()->setKeeping(true);
    kept.box.session->receive("held a while\n");
    QVERIFY(kept.keeper()->currentFile().isEmpty());
    QVERIFY(logFiles(kept.folder.path()).isEmpty());
    kept.box.session.reset();
    const QStringList files = logFiles(kept.folder.path());
    QCOMPARE(files.size(), 1);
    QVERIFY(contents(kept.folder.filePath(files.first())).endsWith(" held a while\n"));
}

// The box's UID and the local day name the file; a new day or another box starts another one,
// and a new start on the same day goes on in that day's file.
void TestLogKeeper::filePerBoxAndDay()
{
    {
        Kept kept({.flushEvery = 1h});
        kept.keeper()->setKeeping(true);
        BoxSession &session = *kept.box.session;
        const QDate day = kept.clock.now.toLocalTime().date();
        session.receive("no uid yet\n");
        session.receive("dev=LN-7F3A fw=2.4.1\n");
        kept.clock.advance(24 * 3600 * 1000);
        session.receive("next day\n");
        kept.box.session.reset();
        const QStringList expected{LogKeeper::fileName("LN-7F3A", day, 1),
                                   LogKeeper::fileName("LN-7F3A", day.addDays(1), 1),
                                   LogKeeper::fileName(std::nullopt, day, 1)};
        QCOMPARE(logFiles(kept.folder.path()), expected);
        QVERIFY(contents(kept.folder.filePath(expected.at(2))).endsWith(" no uid yet\n"));
        QVERIFY(contents(kept.folder.filePath(expected.at(1))).endsWith(" next day\n"));

        // The same day again, in a new session that remembers keeping: appended.
        BoxSession::Options options = kept.box.fixture.options(kept.clock.function());
        options.keep.folder = kept.folder.path();
        BoxSession again(options);
        QVERIFY(again.keeper()->keeping());
        again.receive("dev=LN-7F3A again\n");
        again.keeper()->flush();
        const QList<ConsoleRecord::Line> lines =
            *ConsoleRecord::read(contents(kept.folder.filePath(expected.at(1))));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.last().text, "dev=LN-7F3A again");
        QCOMPARE(logFiles(kept.folder.path()).size(), 3);
    }
    // A UID is only a name: nothing in it leaves the folder.
    QCOMPARE(LogKeeper::fileName("../LN-x/y", QDate(2024, 5, 1), 12),
             "_._LN-x_y_2024-05-01_12.log");
}

// No file passes the size; whole lines only; the newest files stay, the oldest go.
void TestLogKeeper::rotatesPastTheSize()
{
    Kept kept({.flushEvery = 1h, .maxFileBytes = 300, .maxFiles = 3});
    kept.keeper()->setKeeping(true);
    BoxSession &session = *kept.box.session;
    QByteArray all;
    for (int i = 0; i < 40; ++i) {
        session.receive(QByteArray("I (") + QByteArray::number(i) + ") line number " +
                        QByteArray::number(i) + '\n');
        all += ConsoleRecord::line(session.lines().last().at, session.lines().last().text);
        // Now and then a flush, so files fill across several writes too.
        if (i % 7 == 0)
            kept.keeper()->flush();
    }
    // More than a whole file at once: split at line ends.
    QByteArray burst;
    for (int i = 0; i < 12; ++i)
        burst += "burst " + QByteArray::number(i) + '\n';
    session.receive(burst);
    for (qsizetype i = session.lines().size() - 12; i < session.lines().size(); ++i)
        all += ConsoleRecord::line(session.lines().at(i).at, session.lines().at(i).text);
    kept.keeper()->flush();

    const QStringList files = logFiles(kept.folder.path());
    QCOMPARE(files.size(), 3);
    QByteArray kept3;
    for (const QString &name : files) {
        const QByteArray bytes = contents(kept.folder.filePath(name));
        QVERIFY2(bytes.size() <= 300, qPrintable(name));
        QVERIFY(bytes.endsWith('\n'));
        kept3 += bytes;
    }
    QVERIFY(all.endsWith(kept3));
    QVERIFY(kept3.size() > 600);
}

void TestLogKeeper::failuresAreTold()
{
    // The folder cannot be made: told, in the property and once in the log.
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath("logs"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        FakeConnected box([&](BoxSession::Options &options) {
            options.keep.folder = dir.filePath("logs");
            options.keep.flushEvery = 1h;
        });
        LogKeeper *keeper = box.session->keeper();
        keeper->setKeeping(true);
        box.session->receive("one\n");
        keeper->flush();
        QVERIFY(keeper->problem().contains(dir.filePath("logs")));
        box.session->receive("two\n");
        keeper->flush();
        QTRY_COMPARE(box.session->lines().last().text, "· " + keeper->problem());
        keeper->flush();
        int told = 0;
        for (const LogLine &line : box.session->lines())
            told += line.text == "· " + keeper->problem();
        QCOMPARE(told, 1);
    }
    // The disk fills during a write: the half line is taken back, then the next write works.
    {
        Kept kept({.flushEvery = 1h});
        kept.keeper()->setKeeping(true);
        BoxSession &session = *kept.box.session;
        session.receive("a whole first line\n");
        kept.keeper()->flush();
        const QString file = kept.keeper()->currentFile();
        const QByteArray whole = contents(file);
        QSignalSpy problem(kept.keeper(), &LogKeeper::problemChanged);
        {
            FileSizeLimit limit(whole.size() + 10);
            QVERIFY(limit.ok());
            session.receive("a second line that does not fit\n");
            kept.keeper()->flush();
        }
        QVERIFY(!kept.keeper()->problem().isEmpty());
        QCOMPARE(contents(file), whole);
        session.receive("after the disk has room\n");
        kept.keeper()->flush();
        QVERIFY(kept.keeper()->problem().isEmpty());
        QCOMPARE(problem.size(), 2);
        const QList<ConsoleRecord::Line> lines = *ConsoleRecord::read(contents(file));
        QCOMPARE(lines.last().text, "after the disk has room");
        for (const ConsoleRecord::Line &line : lines)
            QVERIFY(!line.text.startsWith("a second"));
    }
}

void TestLogKeeper::folderFollowsXdg()
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/var/tmp/state");
    QCOMPARE(LogKeeper::defaultFolder(), "/var/tmp/state/kitewell/logs");
    qputenv("XDG_STATE_HOME", "relative/state");
    QCOMPARE(LogKeeper::defaultFolder(), QDir::homePath() + "/.local/state/kitewell/logs");
    qunsetenv("XDG_STATE_HOME");
    QCOMPARE(LogKeeper::defaultFolder(), QDir::homePath() + "/.local/state/kitewell/logs");
    if (!saved.isNull())
        qputenv("XDG_STATE_HOME", saved);
}

QTEST_GUILESS_MAIN(TestLogKeeper)
#include "tst_logkeeper.moc"
