// SPDX-License-Identifier: GPL-3.0-or-later
// The console log view's model: copy, save and clear of the shown lines, with the brief note that
// says so and undoes a clear.
#include "ConsoleLines.h"
#include "SessionFixture.h"
#include "common/DialogAsker.h"
#include "common/Strings.h"
#include "log/LogModel.h"
#include "log/ReplayLaunch.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace std::chrono_literals;

class TestLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void copyAndSaveTheShownLines();
    void clearEmptiesTheLog();
    void undoClear();
    void undoAtTheCaps();
    void clearedForGoodAfterTheNote();
    void replayInAnotherProgram();
};

void TestLog::initTestCase()
{
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
}

void TestLog::copyAndSaveTheShownLines()
{
    SessionFixture fixture;
    auto session = fixture.session();
    session->receive("from the box\n");
    session->send("info"); // not connected: a notice, nothing sent
    LogModel model;
    model.setSession(session.get());
    QCOMPARE(model.shownCount(), 2);

    model.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), BoxSession::logText(session->lines()));

    // Save asks for the file, then writes; the dialog is answered as the window's would be.
    DialogAsker asker;
    model.setAsker(&asker);
    const auto saveTo = [&](const QUrl &file) {
        QCoro::Task<bool> saved = model.save();
        if (asker.asking() != u"file")
            return false;
        asker.choose(file);
        return QCoro::waitFor(std::move(saved));
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("console.log");
    model.setFilterIndex(int(LogFilters::all().indexOf(LogFilter::events)));
    QCOMPARE(model.shownCount(), 1);
    QVERIFY(saveTo(QUrl::fromLocalFile(path)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A text file: its last line ends with a line feed too.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             BoxSession::logText({session->lines().last()}) + u'\n');
    file.close();
    // A folder that does not exist, or no local file at all: nothing written, and the window is
    // told where.
    QSignalSpy failed(&asker, &DialogAsker::notSaved);
    QVERIFY(!saveTo(QUrl::fromLocalFile(dir.filePath("missing/console.log"))));
    QVERIFY(!saveTo(QUrl("http://example.com/x.log")));
    QCOMPARE(failed.size(), 2);
    QVERIFY(failed.at(0).at(0).toString().contains(dir.filePath("missing/console.log")));
    QVERIFY(failed.at(1).at(0).toString().contains("http://example.com/x.log"));
    model.startSave();
    // The time in the name, to the second: a second save does not offer the first one's file.
    const QString proposed = asker.proposedFile().fileName();
    QVERIFY2(
        QRegularExpression("^larkspan-console-\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.log$")
            .match(proposed)
            .hasMatch(),
        qPrintable(proposed));
    QCOMPARE(asker.title(), Strings::text("log.save_title"));
    asker.no(); // cancelled: nothing written, nothing told
    QCOMPARE(failed.size(), 2);
}

void TestLog::clearEmptiesTheLog()
{
    SessionFixture fixture;
    auto session = fixture.session();
    session->receive("dev=LN-5\nsecond\n");
    const qint64 lastId = session->lines().last().id;
    LogModel model;
    model.setSession(session.get());
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(session->lines().isEmpty());
    QCOMPARE(model.countText(), QString("0 of 0 lines"));
    // The parsed state stays; the next line keeps counting.
    QCOMPARE(session->state().value("dev"), std::optional<QString>("LN-5"));
    session->receive("third\n");
    QTRY_COMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0).data(LogModel::IdRole).toLongLong(), lastId + 1);
    QCOMPARE(model.totalCount(), 1);
}

void TestLog::undoClear()
{
    SessionFixture fixture;
    auto session = fixture.session();
    session->receive("dev=LN-5\nE (1) fault\nthird\n");
    const QList<LogLine> before = session->lines();
    LogModel model;
    model.setSession(session.get());
    model.setTimings({1h, 1h});
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.canUndo());
    QCOMPARE(model.brief(), qtTrId("log.cleared", 3));

    // Lines arrive while Clear can be undone; Undo puts the cleared ones back in front of them,
    // exactly as they were.
    session->receive("fourth\n");
    session->receive("E (2) fifth\n");
    QTRY_COMPARE(model.rowCount(), 2);
    const QList<LogLine> meanwhile = session->lines();
    model.setFilterIndex(int(LogFilters::all().indexOf(LogFilter::errors)));
    model.undoClear();
    QCOMPARE(session->lines(), before + meanwhile);
    QCOMPARE(texts(model.shown()), (QStringList{"E (1) fault", "E (2) fifth"}));
    QCOMPARE(model.totalCount(), 5);
    QVERIFY(!model.canUndo());
    QCOMPARE(model.brief(), QString());
    // Undo once only; the next line follows the newest.
    model.undoClear();
    QCOMPARE(model.totalCount(), 5);
    session->receive("E (3) sixth\n");
    QTRY_COMPARE(model.shownCount(), 3);
    QCOMPARE(session->lines().last().id, meanwhile.last().id + 1);

    // Cleared twice within the note's time: Undo brings back both.
    model.setFilterIndex(0);
    const QList<LogLine> all = session->lines();
    model.clear();
    session->receive("seventh\n");
    QTRY_COMPARE(model.rowCount(), 1);
    const QList<LogLine> seventh = session->lines();
    model.clear();
    QCOMPARE(model.brief(), qtTrId("log.cleared", 7));
    model.undoClear();
    QCOMPARE(session->lines(), all + seventh);
    QCOMPARE(model.rowCount(), 7);
    QCOMPARE(model.index(6).data(LogModel::TextRole).toString(), "seventh");
}

void TestLog::undoAtTheCaps()
{
    // Put back in front of a log that filled up again, the oldest cleared lines go first.
    SessionFixture fixture;
    auto session = fixture.session();
    LogModel model;
    model.setSession(session.get());
    model.setTimings({1h, 1h});
    session->receive(numberedLines(0, 20000));
    model.clear();
    session->receive(numberedLines(20000, 15000));
    QTRY_COMPARE(model.rowCount(), 15000);
    model.undoClear();
    QCOMPARE(session->lines().size(), BoxSession::maxLines);
    QCOMPARE(session->lines().first().text, "line 5000");
    QCOMPARE(session->lines().last().text, "line 34999");
    QCOMPARE(model.rowCount(), BoxSession::maxLines);
    QCOMPARE(model.index(0).data(LogModel::TextRole).toString(), "line 5000");
}

void TestLog::clearedForGoodAfterTheNote()
{
    SessionFixture fixture;
    auto session = fixture.session();
    session->receive("first\nsecond\n");
    LogModel model;
    model.setSession(session.get());
    model.setTimings({1h, 20ms});
    QSignalSpy brief(&model, &LogModel::briefChanged);
    model.clear();
    QVERIFY(model.canUndo());
    QTRY_VERIFY(!model.canUndo());
    QCOMPARE(model.brief(), QString());
    model.undoClear();
    QVERIFY(session->lines().isEmpty());
    QCOMPARE(model.rowCount(), 0);

    // Another note takes the place of Undo: the cleared lines are gone then too.
    session->receive("third\n");
    QTRY_COMPARE(model.rowCount(), 1);
    model.setTimings({1h, 1h});
    model.clear();
    model.copy();
    QVERIFY(!model.canUndo());
    model.undoClear();
    QVERIFY(session->lines().isEmpty());
    // Clearing an empty log has nothing to undo and says nothing.
    brief.clear();
    model.clear();
    QCOMPARE(brief.size(), 0);
}

// A file chosen to open starts another program with --replay and KITEWELL_REPLAY, in the kept
// logs' folder; a cancelled choice starts nothing.
void TestLog::replayInAnotherProgram()
{
    SessionFixture fixture;
    auto session = fixture.session();
    LogModel model;
    model.setSession(session.get());
    DialogAsker asker;
    model.setAsker(&asker);
    QTemporaryDir dir;
    const QString started = dir.filePath("started");
    const QString program = dir.filePath("kitewell");
    QFile script(program);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s|%s|%s' \"$1\" \"$2\" \"$KITEWELL_REPLAY\" > \"$0.tmp\"\n"
                 "mv \"$0.tmp\" " +
                 started.toUtf8() + "\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    model.setReplayProgram(program);

    QCoro::Task<bool> cancelled = model.replay();
    QCOMPARE(asker.asking(), "file");
    QVERIFY(asker.opening());
    QCOMPARE(asker.proposedFile().toLocalFile(), session->keeper()->folder());
    asker.choose({});
    QVERIFY(!QCoro::waitFor(std::move(cancelled)));

    const QString kept = dir.filePath("LN-7F3A_2024-05-01_01.log");
    QCoro::Task<bool> replayed = model.replay();
    asker.choose(QUrl::fromLocalFile(kept));
    QVERIFY(QCoro::waitFor(std::move(replayed)));
    QTRY_VERIFY(QFile::exists(started));
    QFile out(started);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), ("--replay|" + kept + '|' + kept).toUtf8());
    QVERIFY(!model.brief().isEmpty());
    model.setReplayProgram(dir.filePath("missing"));
    QVERIFY(!model.launchReplay(kept));

    // Dropped on the window: only a file on this machine opens.
    const ReplayDrop drop;
    QVERIFY(drop.accepts(QUrl::fromLocalFile(program)));
    QVERIFY(!drop.accepts(QUrl::fromLocalFile(dir.path())));
    QVERIFY(!drop.accepts(QUrl::fromLocalFile(kept)));
    QVERIFY(!drop.accepts(QUrl("https://example.org/box.log")));
    QVERIFY(!drop.open(QUrl::fromLocalFile(dir.path())));
}

QTEST_MAIN(TestLog)
#include "tst_log.moc"
