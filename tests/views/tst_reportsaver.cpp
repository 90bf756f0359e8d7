// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnsweringAsker.h"
#include "FileSizeLimit.h"
#include "LanApi.h"
#include "LanCatalog.h"
#include "SessionFixture.h"
#include "bar/ReportSaver.h"
#include "common/Strings.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

using namespace std::chrono_literals;

// A save dialog that answers as told and notes what it saw when it was asked.
class AnsweringTarget : public AnsweringAsker
{
public:
    // Path of the file to choose; left empty, askFile returns an empty QUrl, which the run takes
    // as a cancelled dialog.
    std::optional<QString> answer;
    // Has to be set before the run, because askFile uses it unchecked. It cannot come through a
    // constructor: the saver is built with a pointer to this target.
    ReportSaver *saver = nullptr;

    // Copied before an answer is given, so a test can compare it with the clipboard after the run
    // and prove that the copy came before the dialog.
    QString clipboardWhenAsked;
    bool busyWhenAsked = false;
    bool secondRunReturnedAtOnce = false;

    // Holds one name per opened dialog, so its size also tells how often the dialog was asked for.
    QStringList proposed() const
    {
        QStringList names;
        for (const FileQuestion &question : files)
            names.append(question.proposedName);
        return names;
    }

protected:
    QCoro::Task<QUrl> askFile(FileQuestion question) override
    {
        files.append(question);
        clipboardWhenAsked = QGuiApplication::clipboard()->text();
        busyWhenAsked = saver->reportBusy();
        // The button is pressed again while the dialog is open.
        secondRunReturnedAtOnce = saver->save().isReady();
        // Suspends the answer, so the run has to wait through the event loop as it would for a
        // user, instead of getting its URL at once.
        co_await QCoro::sleepFor(20ms);
        co_return answer ? QUrl::fromLocalFile(*answer) : QUrl();
    }
};

// The report button's run: the LAN overview, the clipboard, the proposed name and the file.
class TestReportSaver : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void lanSection_data();
    void lanSection();
    void savesAfterClipboard();
    void cancelWritesNothing();
    void failedWriteKeepsClipboard_data();
    void failedWriteKeepsClipboard();
    void proposedFileName_data();
    void proposedFileName();

private:
    // Runs one save to its end. The wait turns the event loop, which the LAN request and the
    // delayed dialog answer need.
    void run(ReportSaver &saver)
    {
        QSignalSpy busySpy(&saver, &ReportSaver::reportBusyChanged);
        QCoro::waitFor(saver.save());
        // One change to busy and one back. The second press made inside askFile must not add a
        // pair of its own.
        QCOMPARE(busySpy.count(), 2);
        QVERIFY(!saver.reportBusy());
    }
};

void TestReportSaver::initTestCase()
{
    // The expected sections and reasons below are written in English, so the texts must be
    // installed before a row runs.
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
}

void TestReportSaver::init()
{
    // Runs before each data row too, so a report left by the row before cannot pass for a new one.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

void TestReportSaver::lanSection_data()
{
    // "HOST" stands for the simulated box's address and port, "PORT" for its port alone.
    QTest::addColumn<QString>("ip");
    QTest::addColumn<LanApi::Mode>("mode");
    QTest::addColumn<int>("requests"); // -1: not counted
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("simulated"); // a LAN port is set: the box may answer on loopback

    // Rows that join head and console pin the section from its heading to the next one; a row that
    // leaves one out checks just the beginning or the end.
    const QString head = "\n== LAN /api ==\n";
    const QString console = "\n\n== CONSOLE";
    // The message quotes the address as printed. The placeholders in it are filled in by
    // lanSection, the same way as in the input.
    const auto unusable = [&](const QString &printed) {
        return head + "Not asked: the box printed the LAN address \"" + printed +
               "\", which is no address a box can have." + console;
    };
    const QString noAddress = head + "Not asked: the box has printed no LAN address." + console;

    QTest::newRow("answer") << "HOST" << LanApi::Mode::normal << 1
                            << head + "{\n    \"coredump\": false,\n    \"dev\": \"LN-7F3A21C4\","
                            << true;
    // The body of a refusal is kept too, laid out as indented JSON below the status.
    QTest::newRow("401 with JSON") << "HOST" << LanApi::Mode::unauthorized << 1
                                   << head +
                                          "The box refused the request: HTTP 401 Unauthorized.\n"
                                          "{\n    \"error\": \"unauthorized\"\n}\n" +
                                          console
                                   << true;
    QTest::newRow("answer on the LAN port")
        << "127.0.0.1" << LanApi::Mode::normal << 1
        << head + "{\n    \"coredump\": false,\n    \"dev\": \"LN-7F3A21C4\"," << true;
    // The section keeps what the LAN page's preview shows: 1 MB of answer would swamp it.
    QTest::newRow("huge answer")
        << "HOST" << LanApi::Mode::large << 1
        << "xxx\n[... 720.6 KiB of 976.6 KiB left out; the LAN page's Save keeps the whole "
           "answer]" +
               console
        << true;
    // The box waits 3000 ms while the run allows 500 ms of inactivity, so the run gives up first.
    QTest::newRow("time-out") << "HOST" << LanApi::Mode::slow << -1
                              << head +
                                     "No answer: the box did not answer in time (Socket "
                                     "operation timed out)." +
                                     console
                              << true;
    // The address brings its own port, so the request goes there and not to the simulated box,
    // which must count none.
    QTest::newRow("refused")
        << "127.0.0.1:1" << LanApi::Mode::normal << 0
        << head + "No answer: the box refused the connection (Connection refused)." + console
        << true;
    QTest::newRow("no address") << "" << LanApi::Mode::normal << 0 << noAddress << true;
    // A printed dash counts as no address at all, not as an unusable one.
    QTest::newRow("dash") << "-" << LanApi::Mode::normal << 0 << noAddress << true;
    // The value is refused whole, not cut down to its valid start: what the box prints must not
    // choose the path of a request.
    QTest::newRow("path after address") << "HOST/api/errclear?" << LanApi::Mode::normal << 0
                                        << unusable("HOST/api/errclear?") << true;
    QTest::newRow("user before address")
        << "x@HOST" << LanApi::Mode::normal << 0 << unusable("x@HOST") << true;
    // Refused although loopback is allowed in this row: some parsers read leading zeros as octal,
    // so the same text could mean different hosts.
    QTest::newRow("leading zeros")
        << "127.000.000.001" << LanApi::Mode::normal << 0 << unusable("127.000.000.001") << true;
    // Without the simulation's allowance the box may not name this computer: nothing is asked,
    // whether it says 127.0.0.1 or 0.0.0.0 (which reaches this computer too).
    QTest::newRow("loopback, real box")
        << "HOST" << LanApi::Mode::normal << 0 << unusable("HOST") << false;
    QTest::newRow("unspecified address")
        << "0.0.0.0:PORT" << LanApi::Mode::normal << 0 << unusable("0.0.0.0:PORT") << true;
}

void TestReportSaver::lanSection()
{
    QFETCH(QString, ip);
    QFETCH(LanApi::Mode, mode);
    QFETCH(int, requests);
    QFETCH(QString, section);
    QFETCH(bool, simulated);

    LanApi box;
    // Must come before the port is read for the options and before placed() fills in the address.
    QVERIFY(box.listen());
    box.setMode(mode);
    box.setDelay(3000);
    SessionFixture fixture;
    BoxSession::Options options = fixture.options();
    if (simulated)
        options.lanPort = box.port();
    BoxSession session(options);
    const auto placed = [&box](QString text) {
        return text.replace("HOST", box.hostPort()).replace("PORT", QString::number(box.port()));
    };
    if (!ip.isEmpty())
        session.receive(("ip=" + placed(ip) + "\n").toUtf8());
    AnsweringTarget target;
    ReportSaver saver(&session, &target);
    target.saver = &saver;
    // Both limits must stay below the box's delay of 3000 ms, or the time-out row would get an
    // answer.
    saver.setLanTimings({.inactivity = 500ms, .total = 2s});

    run(saver);
    const QString report = QGuiApplication::clipboard()->text();
    QVERIFY(report.startsWith("LARKSPAN KITEWELL REPORT\n"));
    QVERIFY2(report.contains(placed(section)), qPrintable(report.left(2000)));
    QCOMPARE(report.count("\n== LAN /api ==\n"), 1);
    // In the huge row 976.6 KiB less the 720.6 KiB left out keeps 256 KiB of answer; 4096
    // characters are allowed for the rest of the report.
    QVERIFY(report.size() < LanCatalog::previewLimit + 4096);
    if (requests >= 0)
        QCOMPARE(box.requests().size(), requests);
}

void TestReportSaver::savesAfterClipboard()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x')); // longer than the report: nothing of it may remain
    old.close();

    SessionFixture fixture;
    BoxSession session(fixture.options());
    session.receive("uid=LN-7F3A21C4 стан=працює\n");
    AnsweringTarget target;
    target.answer = path;
    target.yes = true; // replace the old report
    ReportSaver saver(&session, &target);
    target.saver = &saver;
    run(saver);
    QCOMPARE(target.confirmations.size(), 1); // asked before replacing it

    const QString report = QGuiApplication::clipboard()->text();
    // Equal texts show that the report was complete before the dialog opened and was not changed
    // or built again afterwards.
    QCOMPARE(target.clipboardWhenAsked, report);
    QVERIFY(target.busyWhenAsked);
    QVERIFY(target.secondRunReturnedAtOnce);
    QCOMPARE(target.proposed().size(), 1); // the second press built nothing
    // The box gave no dev, so its uid names the file. The time is the real one, so just its digits
    // are matched.
    QVERIFY(QRegularExpression("^larkspan-LN-7F3A21C4-\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d\\.txt$")
                .match(target.proposed().first())
                .hasMatch());
    QCOMPARE(target.files.first().title, qtTrId("report.saved_clipboard"));
    // The box sent both values on one line; the report lists them on a line each.
    QVERIFY(report.contains("\nuid=LN-7F3A21C4\nстан=працює\n"));

    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(old.readAll()), report);
    // Hidden files are listed as well, so a temporary file left behind by the save would show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.txt"});
}

void TestReportSaver::cancelWritesNothing()
{
    QTemporaryDir dir;
    SessionFixture fixture;
    BoxSession session(fixture.options());
    AnsweringTarget target; // answers "cancelled"
    ReportSaver saver(&session, &target);
    target.saver = &saver;
    run(saver);

    QVERIFY(QGuiApplication::clipboard()->text().startsWith("LARKSPAN KITEWELL REPORT\n"));
    // This session received nothing, so there is neither dev nor uid and the name falls back to
    // "box".
    QVERIFY(target.proposed().first().startsWith("larkspan-box-"));
    QVERIFY(QDir(dir.path()).isEmpty());
}

// A save that fails keeps the old file and the clipboard copy, and tells the window where, why
// and that the report is still on the clipboard.
void TestReportSaver::failedWriteKeepsClipboard_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<qint64>("limit"); // file-size limit in bytes (a nearly full disk); 0: none
    QTest::addColumn<QString>("reason");
    // The save must not create the missing folders; the old report.txt beside them has to stay
    // untouched.
    QTest::newRow("folder gone") << "missing/folder/report.txt" << 0LL
                                 << "No such file or directory";
    // The report is longer than 100 bytes, so the write starts and then fails part of the way.
    QTest::newRow("short write") << "report.txt" << 100LL << "File too large";
}

void TestReportSaver::failedWriteKeepsClipboard()
{
    QFETCH(QString, target);
    QFETCH(qint64, limit);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QFile old(dir.filePath("report.txt"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the old report\n");
    old.close();
    SessionFixture fixture;
    BoxSession session(fixture.options());
    AnsweringTarget dialog;
    dialog.answer = dir.filePath(target);
    dialog.yes = true; // a file that is there may be replaced
    ReportSaver saver(&session, &dialog);
    dialog.saver = &saver;
    {
        // The inner block ends the limit's life right after the run, so it covers the save and not
        // the checks that follow.
        std::optional<FileSizeLimit> cap;
        if (limit > 0) {
            cap.emplace(rlim_t(limit));
            QVERIFY(cap->ok());
        }
        run(saver);
    }

    QCOMPARE(QGuiApplication::clipboard()->text(), dialog.clipboardWhenAsked);
    QVERIFY(dialog.clipboardWhenAsked.startsWith("LARKSPAN KITEWELL REPORT\n"));
    // Shows a leftover temporary file as well as a "missing" folder made by mistake.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"report.txt"});
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old report\n"));
    QCOMPARE(dialog.told.size(), 1);
    const QString message = dialog.told.first();
    QVERIFY2(message.contains(dir.filePath(target)), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY2(message.endsWith(qtTrId("report.kept_on_clipboard")), qPrintable(message));
}

void TestReportSaver::proposedFileName_data()
{
    QTest::addColumn<QString>("line"); // what the box printed
    QTest::addColumn<QString>("name");
    // With both values printed, dev wins over uid. Letters, digits, "-" and "_" pass unchanged.
    QTest::newRow("dev") << "dev=KW-01_a uid=LN-1"
                         << "larkspan-KW-01_a-2024-03-05_09-07.txt";
    QTest::newRow("uid") << "uid=LN-7F3A"
                         << "larkspan-LN-7F3A-2024-03-05_09-07.txt";
    QTest::newRow("neither") << "fw=1.4"
                             << "larkspan-box-2024-03-05_09-07.txt";
    // Each dot and slash becomes one underscore: "../../" gives six, then "etc", one more for the
    // slash, and "x". No path separator is left to lead out of the folder.
    QTest::newRow("up and away") << "dev=../../etc/x"
                                 << "larkspan-______etc_x-2024-03-05_09-07.txt";
    QTest::newRow("root") << "dev=/"
                          << "larkspan-_-2024-03-05_09-07.txt";
    // Replaced per character, not per byte: the backslash, the colon and the Cyrillic letter give
    // one underscore each, hence "a_b__".
    QTest::newRow("backslash and letters") << "dev=a\\b:ц"
                                           << "larkspan-a_b__-2024-03-05_09-07.txt";
    // The box's part is cut to 64 characters, so a long value cannot push out the date or the
    // ending.
    QTest::newRow("long") << "dev=" + QString(300, u'A')
                          << "larkspan-" + QString(64, u'A') + "-2024-03-05_09-07.txt";
}

void TestReportSaver::proposedFileName()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    BoxState state;
    state.ingest(line, QDateTime::currentDateTime());
    // The 59 seconds are dropped, not rounded: the name says 09-07, not 09-08. Passing the time in
    // keeps the expected names fixed.
    const QDateTime localNow(QDate(2024, 3, 5), QTime(9, 7, 59));
    QCOMPARE(ReportSaver::proposedFileName(state, localNow), name);
}

QTEST_MAIN(TestReportSaver)
#include "tst_reportsaver.moc"
