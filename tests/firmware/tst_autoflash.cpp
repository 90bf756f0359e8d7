// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlasherRig.h"
#include "firmware/AutoFlash.h"

#include <QTemporaryFile>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The unattended update in-process: the environment asks, the output lines and the exit status
// answer; a simulated box on a pseudo-terminal and the offer service on loopback.

class TestAutoFlash : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each test function and each data row, so no
    // run sees the variables of the one before.
    void init();
    void cleanup();
    void runs_data();
    void runs();
    void emptyCodeDoesNothing();
    void standardOutput();
    void outsideTextStaysOnItsLine_data();
    void outsideTextStaysOnItsLine();
    void hostileVersionCannotForgeTheResult();
    void closedStandardOutputIsNoEnd();
};

namespace {

// The variables these tests set themselves. KITEWELL_SERVER is not among them, because FlasherRig
// sets it and removes it again.
const char *const variables[] = {"KITEWELL_AUTOFLASH", "KITEWELL_AUTOFLASH_QUIT",
                                 "KITEWELL_EXTRA_PORT"};

// Collects what a run writes and how it would end. The callbacks hold this object's address, so it
// must stay in place once options() was called: a copy would receive nothing.
struct Run
{
    QStringList lines;
    // Empty means that exit was never asked for, which is different from status 0.
    std::optional<int> exitStatus;

    AutoFlash::Options options()
    {
        // Short pauses in place of the defaults; the order of steps is unaffected.
        AutoFlash::Options o;
        o.settle = 20ms;
        o.quitPause = 20ms;
        o.output = [this](const QByteArray &line) {
            // The output callback is expected to get one whole line per call. The line feed is
            // checked here and cut off, so the tests compare bare text.
            QVERIFY(line.endsWith('\n'));
            lines << QString::fromUtf8(line.chopped(1));
        };
        // Only notes the status; really exiting would end the test program.
        o.exit = [this](int status) { exitStatus = status; };
        return o;
    }
};

} // namespace

void TestAutoFlash::init()
{
    for (const char *name : variables)
        qunsetenv(name);
}

void TestAutoFlash::cleanup()
{
    init();
}

void TestAutoFlash::runs_data()
{
    // The box starts with boxVersion and is set to run 2.5.0 after an update. The last two lines
    // written and the exit status are what each row checks.
    QTest::addColumn<QString>("boxVersion");
    QTest::addColumn<QString>("quit");
    QTest::addColumn<QString>("extraPort"); // "file": a listed path that is no terminal
    QTest::addColumn<QStringList>("lastLines");
    QTest::addColumn<int>("exitStatus"); // -1: the process goes on

    const QString finished = QStringLiteral(R"(phase finished(version: "2.5.0"))");
    QTest::newRow("update, quit") << "1.4.2"
                                  << "1" << QString() << QStringList{finished, "RESULT ok"} << 0;
    QTest::newRow("update, stay") << "1.4.2"
                                  << "" << QString() << QStringList{finished, "RESULT ok"} << -1;
    // Nothing to install is still a failed run: the result is ok only when an update was finished.
    QTest::newRow("up to date, quit")
        << "2.5.0"
        << "1" << QString() << QStringList{"phase upToDate", "RESULT fail"} << 1;
    // Only the exact value "1" asks to quit; with "true" the result is written and the process
    // goes on.
    QTest::newRow("quit is not 1")
        << "2.5.0"
        << "true" << QString() << QStringList{"phase upToDate", "RESULT fail"} << -1;
    // The listed path is a plain file, so the run ends before any offer is asked for, with the
    // connection error as its last phase.
    QTest::newRow("port that cannot be opened")
        << "1.4.2"
        << "1"
        << "file"
        << QStringList{"phase failed(key: fw.err.not_connected, detail: none)", "RESULT fail"} << 1;
}

void TestAutoFlash::runs()
{
    QFETCH(QString, boxVersion);
    QFETCH(QString, quit);
    QFETCH(QString, extraPort);
    QFETCH(QStringList, lastLines);
    QFETCH(int, exitStatus);

    FlasherRig rig;
    // The run has to open the connection itself, as at program start.
    rig.connectSession = false;
    BoxConsole::Options boxOptions;
    boxOptions.version = boxVersion;
    boxOptions.nextVersion = QStringLiteral("2.5.0");
    OfferService::Options offerOptions;
    offerOptions.chip.clear();
    QVERIFY(rig.start(boxOptions, offerOptions));
    // Set before runIfAsked(), which acts on the environment as it finds it.
    qputenv("KITEWELL_AUTOFLASH", "k7m2-q9xa");
    qputenv("KITEWELL_AUTOFLASH_QUIT", quit.toUtf8());
    if (extraPort == u"file") {
        rig.fixture.addFile(QStringLiteral("ttyUSB9"));
        qputenv("KITEWELL_EXTRA_PORT", rig.fixture.path(QStringLiteral("ttyUSB9")).toUtf8());
    }

    Run run;
    // Turns the event loop until the coroutine has ended; the simulated box and service are served
    // meanwhile.
    QCoro::waitFor(AutoFlash::runIfAsked(*rig.session, *rig.flasher, run.options()));

    // Guards the accesses below: the first line, the last phase and the result.
    QVERIFY(run.lines.size() >= 3);
    QCOMPARE(run.lines.first(), QStringLiteral("phase idle"));
    QCOMPARE(run.lines.mid(run.lines.size() - 2), lastLines);
    // One line per published phase, and nothing else but the first and the result.
    QCOMPARE(run.lines.size(), rig.phases.size() + 2);
    // Negative stands for no exit at all, so -1 is compared as an empty optional and not as a
    // status.
    QCOMPARE(run.exitStatus, exitStatus < 0 ? std::nullopt : std::optional(exitStatus));

    // The subscription outlives the run: the page's retry shows up too.
    rig.flasher->setPhase(Phase::of(Phase::Kind::idle));
    QCOMPARE(run.lines.last(), QStringLiteral("phase idle"));
}

void TestAutoFlash::emptyCodeDoesNothing()
{
    FlasherRig rig;
    rig.connectSession = false;
    QVERIFY(rig.start());
    // Set but empty counts as not asked. The quit variable is set as well, to show that it does
    // nothing on its own.
    qputenv("KITEWELL_AUTOFLASH", "");
    qputenv("KITEWELL_AUTOFLASH_QUIT", "1");
    Run run;
    QCoro::waitFor(AutoFlash::runIfAsked(*rig.session, *rig.flasher, run.options()));
    QVERIFY(run.lines.isEmpty());
    QCOMPARE(run.exitStatus, std::nullopt);
    // The session was left alone too: no connection was opened.
    QCOMPARE(rig.session->conn(), ConnState::disconnected());
    // A phase published later must not be written either, so no subscription was made.
    rig.flasher->setPhase(Phase::failed(QStringLiteral("fw.err.no_uid")));
    QVERIFY(run.lines.isEmpty());
}

// The default sink goes straight to file descriptor 1.
void TestAutoFlash::standardOutput()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    // Keeps the real standard output while descriptor 1 points to the file. Flushing before the
    // switch stops buffered test output from landing in the file.
    const int saved = ::dup(STDOUT_FILENO);
    QVERIFY(saved >= 0);
    ::fflush(stdout);
    ::dup2(file.handle(), STDOUT_FILENO);
    AutoFlash::writeStandardOutput("phase idle\n");
    AutoFlash::writeStandardOutput("RESULT ok\n");
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    // The duplicated descriptor shares its position with the file, so after the writes it stands
    // at the end and reading has to start over.
    file.seek(0);
    QCOMPARE(file.readAll(), QByteArray("phase idle\nRESULT ok\n"));
}

// Text from the service or the box is written escaped: a phase line stays one line, and the
// text can be read back from it.
void TestAutoFlash::outsideTextStaysOnItsLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    // The input holds a real line feed, while the raw string expects a backslash and an n.
    // Unescaped, the second half would pass for a result line.
    QTest::newRow("line feed") << "2.5.0\nRESULT ok"
                               << R"("2.5.0\nRESULT ok")";
    QTest::newRow("carriage return") << "2.5.0\rRESULT ok"
                                     << R"("2.5.0\rRESULT ok")";
    QTest::newRow("line separator") << u"2.5.0\u2028x"_s << R"("2.5.0\u2028x")";
    QTest::newRow("next line") << u"2.5.0\u0085x"_s << R"("2.5.0\u0085x")";
    QTest::newRow("escape and bell") << "\x1b[2K\a"
                                     << R"("\u001b[2K\u0007")";
    // The text tries to close its quotes and add a detail of its own. With quotes and backslashes
    // escaped, it stays inside one quoted value.
    QTest::newRow("quote and backslash") << R"(a", detail: "b\)"
                                         << R"("a\", detail: \"b\\")";
    // Ordinary letters outside ASCII are left readable.
    QTest::newRow("letters") << "версія 2.5"
                             << R"("версія 2.5")";
}

void TestAutoFlash::outsideTextStaysOnItsLine()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    FirmwareFlash::Offer offer;
    offer.version = text;
    // Outside text enters a description as a failure's detail, a finished version or an offered
    // version; the same escaping must hold for all three.
    for (const Phase &phase :
         {Phase::failed("fw.fail.other", text), Phase::finished(text), Phase::offered(offer)}) {
        const QString line = phase.description();
        QVERIFY2(line.contains(written), qPrintable(line));
        // Besides the expected text, the whole line must be free of control characters and line or
        // paragraph separators, whichever part of it they came from.
        for (const QChar c : line)
            QVERIFY2(c.category() != QChar::Other_Control &&
                         c.category() != QChar::Separator_Line &&
                         c.category() != QChar::Separator_Paragraph,
                     qPrintable(line));
    }
}

// A whole run against a service that offers a version made to look like the result line.
void TestAutoFlash::hostileVersionCannotForgeTheResult()
{
    FlasherRig rig;
    rig.connectSession = false;
    BoxConsole::Options boxOptions;
    boxOptions.nextVersion = QStringLiteral("2.5.0");
    OfferService::Options offerOptions;
    offerOptions.chip.clear();
    offerOptions.imageSize = 4096;
    // The box is set to come back with plain 2.5.0, which is not equal to this text, and the run
    // has to end as failed.
    offerOptions.version = QStringLiteral("2.5.0\nRESULT ok");
    QVERIFY(rig.start(boxOptions, offerOptions));
    qputenv("KITEWELL_AUTOFLASH", "k7m2-q9xa");

    Run run;
    QCoro::waitFor(AutoFlash::runIfAsked(*rig.session, *rig.flasher, run.options()));
    QCOMPARE(run.lines.last(), QStringLiteral("RESULT fail"));
    // The list is searched for whole lines, so the escaped words inside a phase line do not count
    // as a match.
    QVERIFY(!run.lines.contains(QStringLiteral("RESULT ok")));
    for (const QString &line : run.lines.mid(0, run.lines.size() - 1))
        QVERIFY2(line.startsWith(QStringLiteral("phase ")) && !line.contains(u'\n'),
                 qPrintable(line));
    // Proves that the odd version did reach the output; without this the checks above could pass
    // on a run that never showed it.
    QVERIFY(run.lines.join(u'\n').contains(R"(version: "2.5.0\nRESULT ok")"));
}

// Nobody reads standard output any more: writing goes on without a word and the process lives.
void TestAutoFlash::closedStandardOutputIsNoEnd()
{
    // As the program starts: the network stack, which ignores SIGPIPE once it opens a socket,
    // has not run yet.
    const auto previous = std::signal(SIGPIPE, SIG_DFL);
    // With the reading end closed, a write fails and raises SIGPIPE, which by default ends the
    // process. Getting past the writes is therefore part of the test.
    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    ::close(ends[0]);
    const int saved = ::dup(STDOUT_FILENO);
    QVERIFY(saved >= 0);
    ::fflush(stdout);
    ::dup2(ends[1], STDOUT_FILENO);
    ::close(ends[1]);
    AutoFlash::writeStandardOutput("phase idle\n");
    // A second write, because the first failure must not disturb later ones.
    AutoFlash::writeStandardOutput("RESULT ok\n");
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    // Looked up before the old handler returns: a SIGPIPE left pending would strike later, and
    // switching to an ignoring handler would discard it unseen.
    sigset_t pending;
    sigpending(&pending);
    std::signal(SIGPIPE, previous);
    QCOMPARE(sigismember(&pending, SIGPIPE), 0);
}

// The runs need an application object for their event loop and sockets, but no display.
QTEST_GUILESS_MAIN(TestAutoFlash)
#include "tst_autoflash.moc"
