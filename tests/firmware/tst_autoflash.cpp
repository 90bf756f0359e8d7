#include "FlasherRig.h"
#include "firmware/AutoFlash.h"

#include <QTemporaryFile>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <unistd.h>

// The unattended update in-process: the environment asks, the output lines and the exit status
// answer; a simulated box on a pseudo-terminal and the offer service on loopback.

class TestAutoFlash : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void runs_data();
    void runs();
    void emptyCodeDoesNothing();
    void standardOutput();
};

namespace {

const char *const variables[] = {"KITEWELL_AUTOFLASH", "KITEWELL_AUTOFLASH_QUIT",
                                 "KITEWELL_EXTRA_PORT"};

struct Run
{
    QStringList lines;
    std::optional<int> exitStatus;

    AutoFlash::Options options()
    {
        AutoFlash::Options o;
        o.settle = 20ms;
        o.quitPause = 20ms;
        o.output = [this](const QByteArray &line) {
            QVERIFY(line.endsWith('\n'));
            lines << QString::fromUtf8(line.chopped(1));
        };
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
    QTest::newRow("up to date, quit")
        << "2.5.0"
        << "1" << QString() << QStringList{"phase upToDate", "RESULT fail"} << 1;
    QTest::newRow("quit is not 1")
        << "2.5.0"
        << "true" << QString() << QStringList{"phase upToDate", "RESULT fail"} << -1;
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
    rig.connectSession = false;
    BoxConsole::Options boxOptions;
    boxOptions.version = boxVersion;
    boxOptions.nextVersion = QStringLiteral("2.5.0");
    OfferService::Options offerOptions;
    offerOptions.chip.clear();
    QVERIFY(rig.start(boxOptions, offerOptions));
    qputenv("KITEWELL_AUTOFLASH", "k7m2-q9xa");
    qputenv("KITEWELL_AUTOFLASH_QUIT", quit.toUtf8());
    if (extraPort == u"file") {
        rig.fixture.addFile(QStringLiteral("ttyUSB9"));
        qputenv("KITEWELL_EXTRA_PORT", rig.fixture.path(QStringLiteral("ttyUSB9")).toUtf8());
    }

    Run run;
    QCoro::waitFor(AutoFlash::runIfAsked(*rig.session, *rig.flasher, run.options()));

    QVERIFY(run.lines.size() >= 3);
    QCOMPARE(run.lines.first(), QStringLiteral("phase idle"));
    QCOMPARE(run.lines.mid(run.lines.size() - 2), lastLines);
    // One line per published phase, and nothing else but the first and the result.
    QCOMPARE(run.lines.size(), rig.phases.size() + 2);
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
    qputenv("KITEWELL_AUTOFLASH", "");
    qputenv("KITEWELL_AUTOFLASH_QUIT", "1");
    Run run;
    QCoro::waitFor(AutoFlash::runIfAsked(*rig.session, *rig.flasher, run.options()));
    QVERIFY(run.lines.isEmpty());
    QCOMPARE(run.exitStatus, std::nullopt);
    QCOMPARE(rig.session->conn(), ConnState::disconnected());
    rig.flasher->setPhase(Phase::failed(QStringLiteral("fw.err.no_uid")));
    QVERIFY(run.lines.isEmpty());
}

// The default sink goes straight to file descriptor 1.
void TestAutoFlash::standardOutput()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    const int saved = ::dup(STDOUT_FILENO);
    QVERIFY(saved >= 0);
    ::fflush(stdout);
    ::dup2(file.handle(), STDOUT_FILENO);
    AutoFlash::writeStandardOutput("phase idle\n");
    AutoFlash::writeStandardOutput("RESULT ok\n");
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    file.seek(0);
    QCOMPARE(file.readAll(), QByteArray("phase idle\nRESULT ok\n"));
}

QTEST_GUILESS_MAIN(TestAutoFlash)
#include "tst_autoflash.moc"
