// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program, started as a technician's script would: the unattended update against the
// simulated box and its offer service, with the phases on standard output and the exit status.
#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// kitewell-boxsim with its console linked at dir/tty and the offer service on loopback.
class Simulator
{
public:
    Simulator(const QString &dir, const QStringList &extra)
    {
        m_process.setProgram(qEnvironmentVariable("KITEWELL_BOXSIM"));
        m_process.setArguments(QStringList{"--link", dir + "/tty", "--offer-port", "0",
                                           "--image-size", "8192", "--next-version", "2.5.0"} +
                               extra);
        m_process.start();
    }
    ~Simulator()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    // The offer service's address, once the simulator has announced it.
    QString offerUrl()
    {
        QByteArray out;
        while (!out.contains("offer: ") || !out.endsWith('\n')) {
            if (!m_process.waitForReadyRead(10000))
                return {};
            out += m_process.readAllStandardOutput();
        }
        const qsizetype at = out.indexOf("offer: ") + 7;
        return QString::fromUtf8(out.mid(at, out.indexOf('\n', at) - at));
    }

private:
    QProcess m_process;
};

struct Outcome
{
    QStringList lines;
    int exitCode = -1;
    bool finished = false;
};

// The environment of a scripted run in dir; its pauses are short, as a script that need not
// wait for a box's boot would ask.
QProcessEnvironment programEnvironment(const QString &dir, const QString &offerUrl,
                                       const QByteArray &code)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", dir + "/config"); // learned UIDs of its own
    env.insert("KITEWELL_EXTRA_PORT", dir + "/tty");
    env.insert("KITEWELL_SERVER", offerUrl);
    env.insert("KITEWELL_AUTOFLASH", QString::fromUtf8(code));
    env.insert("KITEWELL_AUTOFLASH_QUIT", "1");
    env.insert("KITEWELL_AUTOFLASH_PAUSE_MS", "20");
    return env;
}

// How a script asks for the update: with the variables (and Qt's offscreen platform, as scripts
// had to), or with the options and the code on standard input on a machine without a display.
enum class Asked
{
    variables,
    optionsWithoutDisplay
};

// With readOutput false, nobody reads the program's standard output: the pipe is closed at once.
Outcome runProgram(const QString &dir, const QString &offerUrl, const QByteArray &code, int waitMs,
                   bool readOutput = true, Asked asked = Asked::variables)
{
    QProcess program;
    QProcessEnvironment env = programEnvironment(dir, offerUrl, code);
    QStringList arguments;
    if (asked == Asked::optionsWithoutDisplay) {
        for (const char *name :
             {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "KITEWELL_EXTRA_PORT",
              "KITEWELL_SERVER", "KITEWELL_AUTOFLASH", "KITEWELL_AUTOFLASH_QUIT"})
            env.remove(name);
        arguments = {"--port", dir + "/tty", "--server", offerUrl, "--flash"};
    }
    program.setProcessEnvironment(env);
    program.start(qEnvironmentVariable("KITEWELL_PROGRAM"), arguments);
    if (asked == Asked::optionsWithoutDisplay) {
        program.write(code + '\n');
        program.closeWriteChannel();
    }
    if (!readOutput)
        program.closeReadChannel(QProcess::StandardOutput);
    Outcome outcome;
    outcome.finished = program.waitForFinished(waitMs);
    if (!outcome.finished) {
        program.kill();
        program.waitForFinished(5000);
    }
    outcome.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    outcome.lines =
        QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return outcome;
}

} // namespace

Q_DECLARE_METATYPE(Asked)

class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unattended_data();
    void unattended();
    void emptyCodeLeavesTheWindowAlone();
    void startUpMomentsForTheBenchmark();
    void screenshot_data();
    void screenshot();
};

void TestProgram::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("KITEWELL_PROGRAM") ||
        qEnvironmentVariableIsEmpty("KITEWELL_BOXSIM"))
        QSKIP("needs the kitewell and kitewell-boxsim programs");
}

void TestProgram::unattended_data()
{
    QTest::addColumn<QStringList>("simulator");
    QTest::addColumn<QStringList>("lastLines"); // empty: nobody reads the output
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<Asked>("asked");
    const QStringList finished{R"(phase finished(version: "2.5.0"))", "RESULT ok"};
    QTest::newRow("update") << QStringList{} << finished << 0 << Asked::variables;
    QTest::newRow("up to date") << QStringList{"--fw-version", "2.5.0"}
                                << QStringList{"phase upToDate", "RESULT fail"} << 1
                                << Asked::variables;
    // The update goes on to its end and its status.
    QTest::newRow("update, output closed")
        << QStringList{} << QStringList{} << 0 << Asked::variables;
    // No window is made, and the run ends with its status though it was not asked to quit.
    QTest::newRow("options, no display")
        << QStringList{} << finished << 0 << Asked::optionsWithoutDisplay;
    QTest::newRow("options, no display, up to date")
        << QStringList{"--fw-version", "2.5.0"} << QStringList{"phase upToDate", "RESULT fail"} << 1
        << Asked::optionsWithoutDisplay;
}

void TestProgram::unattended()
{
    QFETCH(QStringList, simulator);
    QFETCH(QStringList, lastLines);
    QFETCH(int, exitCode);
    QFETCH(Asked, asked);
    QTemporaryDir dir;
    Simulator sim(dir.path(), simulator);
    const QString offer = sim.offerUrl();
    QVERIFY(!offer.isEmpty());
    const Outcome outcome =
        runProgram(dir.path(), offer, "k7m2-q9xa", 120000, !lastLines.isEmpty(), asked);
    QVERIFY2(outcome.finished, qPrintable(outcome.lines.join(u'\n')));
    QCOMPARE(outcome.exitCode, exitCode);
    if (lastLines.isEmpty())
        return;
    QVERIFY(outcome.lines.size() >= 3);
    QCOMPARE(outcome.lines.first(), "phase idle");
    QCOMPARE(outcome.lines.mid(outcome.lines.size() - 2), lastLines);
}

void TestProgram::emptyCodeLeavesTheWindowAlone()
{
    QTemporaryDir dir;
    Simulator sim(dir.path(), {});
    const QString offer = sim.offerUrl();
    QVERIFY(!offer.isEmpty());
    QProcess program;
    QProcessEnvironment env = programEnvironment(dir.path(), offer, "");
    env.insert("QT_LOGGING_RULES", "kitewell.firmware.auto.info=true");
    program.setProcessEnvironment(env);
    program.start(qEnvironmentVariable("KITEWELL_PROGRAM"), {});

    // The window is shown and the unattended mode has decided: nothing to do.
    QByteArray log;
    QDeadlineTimer deadline(60000);
    program.setReadChannel(QProcess::StandardError);
    while (!log.contains("no unattended update asked") && !deadline.hasExpired()) {
        if (program.state() == QProcess::NotRunning)
            break;
        program.waitForReadyRead(100);
        log += program.readAllStandardError();
    }
    QVERIFY2(log.contains("no unattended update asked"), log.constData());
    // Nothing is written and the program keeps its window open, quit variable or not, long past
    // the pauses an update would have taken.
    QVERIFY(!program.waitForFinished(1000));
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    program.kill();
    program.waitForFinished(5000);
}

// What the start-up benchmark reads (KITEWELL_FIRST_FRAME=1): the first frame, then the frame
// with the window's content, each once, and the program ends by itself.
void TestProgram::startUpMomentsForTheBenchmark()
{
    QTemporaryDir dir;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", dir.path());
    env.insert("KITEWELL_FIRST_FRAME", "1");
    for (const char *name : {"KITEWELL_AUTOFLASH", "KITEWELL_CONNECT", "KITEWELL_REPLAY"})
        env.remove(name);
    program.setProcessEnvironment(env);
    program.start(qEnvironmentVariable("KITEWELL_PROGRAM"), {});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardOutput(), QByteArray("first frame\nwindow complete\n"));
}

void TestProgram::screenshot_data()
{
    QTest::addColumn<QString>("file"); // in the test's folder
    QTest::addColumn<int>("exitCode");
    QTest::newRow("written") << "status.png" << 0;
    QTest::newRow("folder missing") << "missing/status.png" << 1;
}

// The screenshots script's renderer: the program's window connected to the simulated box, at its
// minimum size, in a PNG; status 1 when the image cannot be written.
void TestProgram::screenshot()
{
    QFETCH(QString, file);
    QFETCH(int, exitCode);
    if (qEnvironmentVariableIsEmpty("KITEWELL_SCREENSHOT_PROGRAM"))
        QSKIP("needs the kitewell-screenshot program");
    QTemporaryDir dir;
    Simulator sim(dir.path(), {});
    const QString offer = sim.offerUrl();
    QVERIFY(!offer.isEmpty());
    QProcess shot;
    QProcessEnvironment env = programEnvironment(dir.path(), offer, {});
    env.remove("KITEWELL_AUTOFLASH");
    env.insert("KITEWELL_CONNECT", "1");
    shot.setProcessEnvironment(env);
    const QString png = dir.filePath(file);
    shot.start(qEnvironmentVariable("KITEWELL_SCREENSHOT_PROGRAM"), {"--page", "status", png});
    QVERIFY(shot.waitForFinished(60000));
    QCOMPARE(shot.exitStatus(), QProcess::NormalExit);
    QCOMPARE(shot.exitCode(), exitCode);
    if (exitCode != 0)
        return;
    const QImage image(png);
    QCOMPARE(image.size(), QSize(980, 640));
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
