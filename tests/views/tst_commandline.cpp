// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: options read together with the variables they stand for, bad
// options, and the program's own answers to --help, --version and mistakes, without a display.
#include "PrivateSettings.h"
#include "common/Strings.h"
#include "shell/ShellModel.h"
#include "shell/StartOptions.h"

#include <QProcess>
#include <QTest>

namespace {

// Starts from an empty environment and not from the process's own, so variables set on the test
// machine cannot change how a row is parsed.
QProcessEnvironment environment(const QStringList &pairs)
{
    QProcessEnvironment env;
    // "KITEWELL_REPLAY=" inserts the variable with an empty value, which is different from leaving
    // it out; one row depends on that.
    for (const QString &pair : pairs)
        env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    return env;
}

// What a start was parsed into, written out so a table row can name it.
QString described(const StartOptions &o)
{
    // Only what was set is written, always in the order port, connect, page, server, flash, quit,
    // replay. The expected strings in options_data() have to keep that order.
    QStringList parts;
    if (!o.extraPort.isEmpty())
        parts << "port=" + o.extraPort;
    if (o.connect)
        parts << "connect";
    if (o.page)
        parts << "page=" + Pages::rawValue(*o.page);
    if (o.server)
        parts << "server=" + *o.server;
    // Flashing and its code are separate: "flash=" with nothing after it means that flashing was
    // asked for and no code is known yet.
    if (o.flash)
        parts << "flash=" + o.flashCode;
    if (o.quitAfterFlash)
        parts << "quit";
    // Tests whether a value is present, not whether it is empty, so a replay set to an empty name
    // still shows as "replay=".
    if (o.replay)
        parts << "replay=" + *o.replay;
    return parts.join(u' ');
}

// The program as a script starts it, on a machine without a display.
struct Run
{
    // Stays -1 when the program did not start, did not finish in time or crashed, so such a run
    // matches none of the expected statuses.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Run runProgram(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // keys() returns a list of its own, so removing variables inside the loop is fine. The
    // program's own variables go, because they would act like options; KITEWELL_PROGRAM stays and
    // is read below.
    for (const QString &name : env.keys()) {
        if (name.startsWith("KITEWELL_") && name != "KITEWELL_PROGRAM")
            env.remove(name);
    }
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    // The rows look for English messages, whatever language the machine uses.
    env.insert("LANGUAGE", "en");
    program.setProcessEnvironment(env);
    program.start(qEnvironmentVariable("KITEWELL_PROGRAM"), arguments);
    program.write(input);
    // Closing the channel gives the program an end of input, so one that reads a code from
    // standard input cannot wait for more.
    program.closeWriteChannel();
    Run run;
    // A program that hangs is killed after a minute and given five seconds to go. The run returned
    // then has status -1 and no output.
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished(5000);
        return run;
    }
    // The exit code means something only after a normal exit; a crash is reported as -1.
    run.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = program.readAllStandardOutput();
    run.err = program.readAllStandardError();
    return run;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Strings::install(qApp, {QStringLiteral("en")}); }
    void options_data();
    void options();
    void badOptions_data();
    void badOptions();
    void startPageIsExplicit();
    void programAnswers_data();
    void programAnswers();
};

void TestCommandLine::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("parsed");

    QTest::newRow("nothing") << QStringList{} << QStringList{} << "";
    QTest::newRow("every option")
        << QStringList{"--port",
                       "/tmp/box",
                       "--connect",
                       "--page",
                       "firmware",
                       "--server",
                       "http://127.0.0.1:9",
                       "--flash",
                       "--quit-after-flash",
                       "--replay",
                       "console.txt"}
        << QStringList{}
        << "port=/tmp/box connect page=firmware server=http://127.0.0.1:9 flash= quit "
           "replay=console.txt";
    QTest::newRow("every variable")
        << QStringList{} << QStringList{"KITEWELL_EXTRA_PORT=/tmp/box",
                                        "KITEWELL_CONNECT=1",
                                        "KITEWELL_PAGE=log",
                                        "KITEWELL_SERVER=http://s",
                                        "KITEWELL_AUTOFLASH=k7m2-q9xa",
                                        "KITEWELL_AUTOFLASH_QUIT=1",
                                        "KITEWELL_REPLAY=r.txt"}
        << "port=/tmp/box connect page=log server=http://s flash=k7m2-q9xa quit replay=r.txt";
    // Each of the four options is given together with its variable, and the option's value must
    // win every time: port /tmp/b over /tmp/a, page wifi over log.
    QTest::newRow("an option beats its variable")
        << QStringList{"--port",   "/tmp/b",   "--page",   "wifi",
                       "--server", "http://o", "--replay", "o.txt"}
        << QStringList{"KITEWELL_EXTRA_PORT=/tmp/a", "KITEWELL_PAGE=log",
                       "KITEWELL_SERVER=http://v", "KITEWELL_REPLAY=v.txt"}
        << "port=/tmp/b page=wifi server=http://o replay=o.txt";
    // --flash keeps the variable's code; the code itself is never an option.
    QTest::newRow("flash with the variable's code")
        << QStringList{"--flash"} << QStringList{"KITEWELL_AUTOFLASH=k7m2-q9xa"}
        << "flash=k7m2-q9xa";
    // --connect needs a port, but the port may come from the variable; with neither, badOptions()
    // expects an error.
    QTest::newRow("connect with the variable's port")
        << QStringList{"--connect"} << QStringList{"KITEWELL_EXTRA_PORT=/tmp/a"}
        << "port=/tmp/a connect";
    // Only "1" switches a variable on, as in the row with every variable: "yes" and "true" do
    // nothing here. An unknown page and an empty code are ignored without an error, while an empty
    // replay still counts as given.
    QTest::newRow("values as the variables always meant them")
        << QStringList{}
        << QStringList{"KITEWELL_CONNECT=yes", "KITEWELL_AUTOFLASH_QUIT=true",
                       "KITEWELL_PAGE=settings", "KITEWELL_AUTOFLASH=", "KITEWELL_REPLAY="}
        << "replay=";
    QTest::newRow("option=value") << QStringList{"--page=lan"} << QStringList{} << "page=lan";
    // The window's toolkit takes its own options from the same line.
    QTest::newRow("toolkit options")
        << QStringList{"-platform", "offscreen",         "--page", "log", "-style=Fusion",
                       "-reverse",  "--qwindowgeometry", "800x600"}
        << QStringList{} << "page=log";
}

void TestCommandLine::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, variables);
    QFETCH(QString, parsed);
    // The first entry stands for the program's name, as in argv, so the row's arguments begin
    // after it.
    const StartOptions::Parsed result =
        StartOptions::parse(QStringList{"kitewell"} + arguments, environment(variables));
    QVERIFY2(result.options, qPrintable(result.text));
    QCOMPARE(result.status, StartOptions::ok);
    QCOMPARE(described(*result.options), parsed);
    // Without arguments parse() and fromEnvironment() have to agree, so rows that use only
    // variables check both ways in.
    if (arguments.isEmpty())
        QCOMPARE(described(StartOptions::fromEnvironment(environment(variables))), parsed);
}

void TestCommandLine::badOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named"); // in the message
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "bogus";
    QTest::newRow("value missing") << QStringList{"--page"} << "page";
    // The same page name in KITEWELL_PAGE is passed over in silence; given as an option it is a
    // mistake and is reported.
    QTest::newRow("no such page") << QStringList{"--page", "settings"} << "settings";
    QTest::newRow("page in other case") << QStringList{"--page", "Status"} << "Status";
    QTest::newRow("argument") << QStringList{"firmware.bin"} << "firmware.bin";
    // -reverse takes no value, so the name after it is left over as an argument and must still be
    // refused.
    QTest::newRow("argument after a toolkit option")
        << QStringList{"-reverse", "firmware.bin"} << "firmware.bin";
    // The code is never taken from the command line.
    QTest::newRow("code as an option") << QStringList{"--flash=k7m2-q9xa"} << "flash";
    QTest::newRow("connect without a port") << QStringList{"--connect"} << "--port";
}

// A bad command line gives no options at all, only a status and a message for standard error that
// names the culprit. The environment is empty, so no variable can supply the port missing in the
// last row.
void TestCommandLine::badOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    const StartOptions::Parsed result =
        StartOptions::parse(QStringList{"kitewell"} + arguments, QProcessEnvironment());
    QVERIFY(!result.options);
    QCOMPARE(result.status, StartOptions::usage);
    QVERIFY(result.toStandardError);
    QVERIFY2(result.text.contains(named), qPrintable(result.text));
}

// The shell can tell a start page that was asked for from the one it falls back to.
void TestCommandLine::startPageIsExplicit()
{
    // Removed so that a page set on the test machine cannot count as one that was asked for.
    qunsetenv("KITEWELL_PAGE");
    const PrivateSettings settings;
    ShellModel fallback;
    QVERIFY(!fallback.startGiven());

    // A second model, so that the page given here is not compared on one that already fell back.
    ShellModel asked;
    asked.setStartPage("firmware");
    QVERIFY(asked.startGiven());
    QCOMPARE(asked.page(), "firmware");
    QCOMPARE(asked.startPage(), "firmware");
}

void TestCommandLine::programAnswers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out"); // contained in standard output
    QTest::addColumn<QByteArray>("err"); // contained in standard error

    // The expected number comes from KITEWELL_EXPECT_VERSION and is not written here, so a new
    // release needs no change to this row.
    const QByteArray version = "Kitewell " + qgetenv("KITEWELL_EXPECT_VERSION") + "\n";
    QTest::newRow("help") << QStringList{"--help"} << QByteArray() << 0
                          << QByteArray("--quit-after-flash") << QByteArray();
    // The leading newline ties the text to the start of a line, so the row finds the entry in the
    // list of statuses and not a mention elsewhere.
    QTest::newRow("help lists the exit statuses")
        << QStringList{"-h"} << QByteArray() << 0 << QByteArray("\n  2  a bad option")
        << QByteArray();
    QTest::newRow("version") << QStringList{"--version"} << QByteArray() << 0 << version
                             << QByteArray();
    QTest::newRow("bad option") << QStringList{"--bogus"} << QByteArray() << 2 << QByteArray()
                                << QByteArray("Unknown option 'bogus'");
    // The input is an empty line, and runProgram() has removed the variable that could hold a
    // code, so the program ends with a usage error instead of starting an update.
    QTest::newRow("flash without a code") << QStringList{"--flash"} << QByteArray("\n") << 2
                                          << QByteArray() << QByteArray("no update code");
}

// Each answered in a process of its own, with no display to open a window on.
void TestCommandLine::programAnswers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    // Without the path of the built program there is nothing to start, so the row is skipped and
    // not failed.
    if (qEnvironmentVariableIsEmpty("KITEWELL_PROGRAM"))
        QSKIP("needs the kitewell program");
    const Run run = runProgram(arguments, input);
    QCOMPARE(run.status, status);
    // An empty expected text is contained in any output, so rows that leave it empty check nothing
    // here. For failed runs the last comparison makes up for that: standard output must be empty.
    QVERIFY2(run.out.contains(out), run.out.constData());
    QVERIFY2(run.err.contains(err), run.err.constData());
    if (status != 0)
        QCOMPARE(run.out, QByteArray());
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
