// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnsweringAsker.h"
#include "CommandCatalog.h"
#include "LanApi.h"
#include "OpenWindow.h"
#include "SessionFixture.h"
#include "bar/ReportSaver.h"
#include "common/Strings.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace std::chrono_literals;

// A save dialog that would save into a folder of its own, and notes that it was asked.
class FolderTarget : public AnsweringAsker
{
public:
    QTemporaryDir dir;
    int asked = 0;

protected:
    QCoro::Task<QUrl> askFile(FileQuestion question) override
    {
        ++asked;
        co_return QUrl::fromLocalFile(dir.filePath(question.proposedName));
    }
};

// The report button's run against a simulated box that takes its time to answer: the steps it
// shows, and a cancel at each of them.
class TestReportProgress : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void stepsInOrder();
    void cancelAtStep_data();
    void cancelAtStep();
    void buttonInTheWindow();

private:
    // A connected box that answers every console command after 150 ms, well within the pacing
    // unless a shorter one is asked for, and a LAN API the run asks first.
    struct Rig
    {
        explicit Rig(std::chrono::milliseconds pacing = 600ms) : pacing(pacing) {}

        std::chrono::milliseconds pacing;
        LanApi lan;
        // The LAN port is the LAN API's, so the box may answer on loopback.
        ConnectedBox box{slowBox(), [this](BoxSession::Options &options) {
                             options.timings.reportPacing = pacing;
                             options.timings.reportSettle = 100ms;
                             options.lanPort = lan.listen() ? lan.port() : 0;
                         }};
        FolderTarget target;
        ReportSaver saver{box.session.get(), &target};

        bool ready()
        {
            if (lan.port() == 0 || !box.box)
                return false;
            if (!QTest::qWaitFor([this] { return box.session->conn().isConnected(); }, 10000))
                return false;
            box.session->receive(("ip=" + lan.hostPort() + "\n").toUtf8());
            return box.session->state().lanIP().has_value();
        }
    };

    static BoxConsole::Options slowBox()
    {
        BoxConsole::Options options;
        options.answerDelayMs = 150;
        options.bootBanner = false; // it could arrive late, after a command of the test
        return options;
    }

    static QStringList reportLines(int count)
    {
        QStringList lines;
        for (const QString &id : CommandCatalog::reportSequence().first(count))
            lines.append(CommandCatalog::command(id)->lineTemplate);
        return lines;
    }
};

void TestReportProgress::initTestCase()
{
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
}

void TestReportProgress::init()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

void TestReportProgress::stepsInOrder()
{
    // Only the steps are looked at, not the answers: the run need not wait for them.
    Rig rig(50ms);
    QVERIFY(rig.ready());
    QStringList shown;
    QList<bool> cancellable;
    connect(&rig.saver, &ReportSaver::progressChanged, this, [&] {
        if (shown.isEmpty() || shown.last() != rig.saver.progress()) {
            shown.append(rig.saver.progress());
            cancellable.append(rig.saver.cancellable());
        }
    });

    QCoro::waitFor(rig.saver.save());

    QCOMPARE(shown,
             (QStringList{"Preparing…", "LAN request", "Command 1 of 8", "Command 2 of 8",
                          "Command 3 of 8", "Command 4 of 8", "Command 5 of 8", "Command 6 of 8",
                          "Command 7 of 8", "Command 8 of 8", "Saving…", ""}));
    // Cancel is offered while the report is gathered; once it is on the clipboard the save
    // dialog decides.
    QCOMPARE(cancellable, (QList<bool>{true, true, true, true, true, true, true, true, true, true,
                                       false, false}));
    QCOMPARE(rig.box.box->received(), reportLines(8));
    QCOMPARE(rig.target.asked, 1);
    QVERIFY(QGuiApplication::clipboard()->text().startsWith("LARKSPAN KITEWELL REPORT\n"));
    QCOMPARE(QDir(rig.target.dir.path()).entryList(QDir::Files).size(), 1);
}

void TestReportProgress::cancelAtStep_data()
{
    QTest::addColumn<QString>("step"); // the button's text when Cancel is pressed
    QTest::addColumn<int>("sent");     // report commands the box got
    // The LAN request would outlast the test unless the cancel ends it.
    QTest::newRow("LAN request") << "LAN request" << 0;
    // Every command is one step of the same kind: the first, one between and the last.
    for (int n : {1, 4, 8})
        QTest::addRow("command %d", n) << QStringLiteral("Command %1 of 8").arg(n) << n;
}

void TestReportProgress::cancelAtStep()
{
    QFETCH(QString, step);
    QFETCH(int, sent);
    Rig rig;
    QVERIFY(rig.ready());
    if (sent == 0) {
        rig.lan.setMode(LanApi::Mode::slow);
        rig.lan.setDelay(60000);
        rig.saver.setLanTimings({.inactivity = 60s, .total = 60s});
    }
    // Pressed as soon as the step shows: the command has just gone out.
    connect(&rig.saver, &ReportSaver::progressChanged, this, [&] {
        if (rig.saver.progress() == step)
            QTimer::singleShot(0, &rig.saver, &ReportSaver::cancel);
    });
    BoxSession &session = *rig.box.session;

    rig.saver.start();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.saver.reportBusy(), 20000);

    QCOMPARE(rig.saver.progress(), QString());
    QVERIFY(!session.busy());
    QCOMPARE(rig.target.asked, 0);
    QVERIFY(QDir(rig.target.dir.path()).isEmpty());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QCOMPARE(rig.box.box->received(), reportLines(sent));
    if (sent > 0) {
        // The box's answer to the cancelled command is in: the session waits for nothing.
        QVERIFY(session.lastAnswerAt() > session.lastCommandAt());
        QVERIFY(!session.awaitingAnswer());
    }

    // The next command gets its own answer, not what was left of the report's.
    const qsizetype before = session.lines().size();
    QCOMPARE(session.send(QStringLiteral("help")), SendResult::sent);
    QTRY_VERIFY_WITH_TIMEOUT(session.lines().size() > before + 1, 10000);
    const QList<LogLine> after = session.lines().mid(before);
    QCOMPARE(after.first().text, QStringLiteral("→ help"));
    QCOMPARE(after.size(), 2);
    QVERIFY2(after.at(1).text.startsWith("команди: "), qPrintable(after.at(1).text));
}

// The window's report button names the step and offers Cancel beside it until the run ends.
void TestReportProgress::buttonInTheWindow()
{
    SessionFixture fixture;
    BoxConsole *box = fixture.startBox(QStringLiteral("ttyACM0"), slowBox());
    QVERIFY(box);
    Window w(fixture);
    QVERIFY(w.window);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    QVERIFY(connectTo(*w.session, fixture.path("ttyACM0")));
    QQuickItem *button = w.find("reportButton");
    QQuickItem *label = w.find("reportLabel");
    QQuickItem *cancel = w.find("reportCancelButton");
    QVERIFY(button && label && cancel);
    QCOMPARE(label->property("text").toString(), QStringLiteral("Support report"));
    QVERIFY(!cancel->isVisible());

    w.click(button);
    QTRY_COMPARE_WITH_TIMEOUT(label->property("text").toString(), QStringLiteral("Command 1 of 8"),
                              10000);
    QVERIFY(!button->isEnabled());
    QVERIFY(cancel->isVisible());
    QCOMPARE(cancel->property("text").toString(), QStringLiteral("Cancel"));
    w.click(cancel);
    QTRY_COMPARE_WITH_TIMEOUT(label->property("text").toString(), QStringLiteral("Support report"),
                              10000);
    QVERIFY(button->isEnabled());
    QVERIFY(!cancel->isVisible());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QCOMPARE(box->received(), reportLines(1));
}

QTEST_MAIN(TestReportProgress)
#include "tst_reportprogress.moc"
