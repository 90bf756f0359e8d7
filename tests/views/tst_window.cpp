// SPDX-License-Identifier: GPL-3.0-or-later
// The real window, loaded offscreen over a real session: the pages bind to their view models.
#include "ConsoleLines.h"
#include "OpenWindow.h"
#include "WithoutCapabilities.h"
#include "common/ConsoleInput.h"
#include "common/Strings.h"
#include "log/LogModel.h"
#include "serial/LearnedUidStore.h"
#include "shell/StartOptions.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTranslator>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void sidebarInOrder();
    void minimumSize();
    void initialPageAndPageState();
    void returnConnects();
    void returnInTheQuickLineSendsIt();
    void logPageKeys();
    void disabledStates();
    void connectTroubleInWords_data();
    void connectTroubleInWords();
    void connectIfAsked_data();
    void connectIfAsked();
    void sessionStartsAfterTheFirstFrame();
    void contentFollowsTheFirstFrame_data();
    void contentFollowsTheFirstFrame();
    void windowNeverDrawnStartsAllTheSame();
    void scrollingUpPausesFollow_data();
    void scrollingUpPausesFollow();
    void newFilterWhileFollowingShowsTheNewest_data();
    void newFilterWhileFollowingShowsTheNewest();
};

void TestWindow::sidebarInOrder()
{
    SessionFixture fixture;
    Window w(fixture);
    QVERIFY(w.window);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    auto *sidebar = w.find<QObject>("sidebar");
    QVERIFY(sidebar);
    QCOMPARE(sidebar->property("count").toInt(), 11);
    const QStringList ids{"status",  "log",     "wifi",    "firmware", "inverter", "charger",
                          "battery", "network", "cleanup", "lan",      "service"};
    QStringList shown;
    for (int i = 0; i < ids.size(); ++i) {
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(sidebar, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                  Q_ARG(int, i));
        QVERIFY(row);
        shown.append(row->objectName().mid(QStringLiteral("sidebar_").size()));
    }
    QCOMPARE(shown, ids);
}

void TestWindow::minimumSize()
{
    SessionFixture fixture;
    Window w(fixture);
    QVERIFY(w.window);
    QCOMPARE(w.window->minimumSize(), QSize(980, 640));
    QCOMPARE(w.window->maximumSize().width() >= 10000, true);
}

void TestWindow::initialPageAndPageState()
{
    SessionFixture fixture;
    Window w(fixture, "log");
    QVERIFY(w.window);
    QCOMPARE(w.pageName(), "logPage");
    auto *log = w.find("logPage")->property("model").value<LogModel *>();
    QVERIFY(log);
    log->setQuery("abc");
    w.selectPage(9);
    QCOMPARE(w.pageName(), "lanPage");
    w.selectPage(0);
    QCOMPARE(w.pageName(), "statusPage");
    // Coming back to the log page starts it afresh.
    w.selectPage(1);
    log = w.find("logPage")->property("model").value<LogModel *>();
    QCOMPARE(log->query(), QString());

    // A start page that names no page: the page the user chose last.
    w.selectPage(2);
    Window capital(fixture, "Log");
    QCOMPARE(capital.pageName(), "wifiPage");
}

void TestWindow::returnConnects()
{
    SessionFixture fixture;
    fixture.startBox("ttyACM0");
    Window w(fixture);
    QVERIFY(w.window);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    QVERIFY(w.find("connectButton")->isVisible());
    QTest::keyClick(w.window, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(w.session->conn().isConnected(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(w.find("disconnectButton")->isVisible(), 5000);
    QVERIFY(!w.find("connectButton")->isVisible());
    // While connected, Return does not disconnect (a disconnect would be under way as the key
    // returns: the window handles it as it is sent).
    QTest::keyClick(w.window, Qt::Key_Return);
    QVERIFY(w.session->conn().isConnected());
    w.session->disconnect();
}

// The log page's window shown, with the quick line focused; null when it did not open.
QQuickItem *showAtQuickLine(const Window &w)
{
    if (!w.window)
        return nullptr;
    w.window->show();
    if (!QTest::qWaitForWindowExposed(w.window))
        return nullptr;
    QQuickItem *field = w.find("consoleField");
    if (field)
        field->forceActiveFocus();
    return field;
}

void TestWindow::returnInTheQuickLineSendsIt()
{
    SessionFixture fixture;
    fixture.startBox("ttyACM0");
    Window w(fixture, "log");
    QQuickItem *field = showAtQuickLine(w);
    QVERIFY(field);
    for (const char c : QByteArrayView("info"))
        QTest::keyClick(w.window, c);
    QVERIFY(!w.find("consoleSend")->isEnabled());
    QTest::keyClick(w.window, Qt::Key_Return);
    // The field took Return: the line went to the session, which is not connected.
    QCOMPARE(w.session->conn(), ConnState::disconnected());
    QCOMPARE(w.session->lines().last().text, noticeText("log.not_connected"));
    QCOMPARE(field->property("text").toString(), QString());
}

// Up and Down in the quick line walk the lines sent from it; Ctrl+F goes to the search from
// anywhere on the page, and the lines shown are marked where they match.
void TestWindow::logPageKeys()
{
    SessionFixture fixture;
    Window w(fixture, "log");
    QQuickItem *field = showAtQuickLine(w);
    QVERIFY(field);
    for (const char *line : {"info", "sd"}) {
        w.type(QString::fromLatin1(line));
        QTest::keyClick(w.window, Qt::Key_Return);
    }
    w.type("pr");
    QStringList seen;
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down}) {
        QTest::keyClick(w.window, key);
        seen.append(field->property("text").toString());
    }
    QCOMPARE(seen, (QStringList{"sd", "info", "info", "sd", "pr"}));

    QQuickItem *search = w.find("searchField");
    QVERIFY(!search->hasActiveFocus());
    QTest::keyClick(w.window, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(search->hasActiveFocus());
    w.session->receive("E (1) heap low\nuptime=5\n");
    w.type("HEAP");
    auto *log = w.find("logPage")->property("model").value<LogModel *>();
    QCOMPARE(log->query(), "HEAP");
    QTRY_COMPARE(log->shownCount(), 1);
    // The shown line is marked where "heap" stands.
    QList<QPair<int, int>> marks;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QObjectList rows = Window::findAllIn(w.window->contentItem(), "lineText");
            marks.clear();
            for (QObject *row : rows) {
                auto *item = qobject_cast<QQuickItem *>(row);
                if (!item || !item->isVisible() || row->property("text") != "E (1) heap low")
                    continue;
                auto *doc = row->property("textDocument").value<QQuickTextDocument *>();
                if (!doc)
                    continue; // a plain line, not marked
                for (const auto &range : doc->textDocument()->firstBlock().layout()->formats())
                    marks.append({range.start, range.length});
            }
            return !marks.isEmpty();
        }(),
        5000);
    QCOMPARE(marks, (QList<QPair<int, int>>{{6, 4}}));
}

void TestWindow::disabledStates()
{
    SessionFixture empty;
    Window w(empty);
    QVERIFY(w.window);
    // No port: the picker offers only "no ports" and connect is disabled.
    QCOMPARE(w.find("portPicker")->property("count").toInt(), 1);
    QVERIFY(!w.find("connectButton")->isEnabled());
    QVERIFY(!w.find("refreshButton")->isEnabled());
    QVERIFY(w.find("connectHelp")->isVisible());
    QVERIFY(w.find("reportButton")->isEnabled());
    QVERIFY(!w.find("orphanWarning")->isVisible());

    w.selectPage(1);
    auto *quick = w.find("logPage")->property("quickLine").value<ConsoleInput *>();
    quick->setText("info");
    QVERIFY(!w.find("consoleSend")->isEnabled());
    QVERIFY(!w.find("consoleNote")->isVisible());
    quick->setText("token x");
    quick->submit();
    QVERIFY(w.find("consoleNote")->isVisible());
}

void TestWindow::connectTroubleInWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("Ukrainian") << "uk";
}

// A port that refuses and an adapter without a port, as the Status page shows them at the
// smallest window: every sentence there in full, wrapped within the page.
void TestWindow::connectTroubleInWords()
{
    QFETCH(QString, language);
    QCOMPARE(Strings::install(qApp, {language}), language);
    // The other tests see the keys again.
    const auto uninstall = qScopeGuard([] {
        for (QTranslator *catalogue : qApp->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(catalogue);
            delete catalogue;
        }
    });
    SessionFixture fixture;
    fixture.sysfs().addUsb({1, "2", 0x1a86, 0x7523, std::nullopt, 0});
    fixture.addFile("ttyUSB0");
    const QString path = fixture.path("ttyUSB0");
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    Window w(fixture);
    QVERIFY(w.window);
    w.window->resize(w.window->minimumSize());
    {
        WithoutCapabilities plainUser{CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};
        if (!plainUser.ok())
            QSKIP("cannot give up the file permission override of the superuser");
        w.session->setSelectedPort(path);
        w.session->connect();
    }
    const QString orphan =
        Strings::format("port.orphan.driver", {Strings::text("port.chip.ch340"), "ch341"});
    const auto texts = [&w](const QString &name) {
        QList<QQuickItem *> items;
        for (QObject *object : Window::findAllIn(w.window->contentItem(), name))
            items.append(qobject_cast<QQuickItem *>(object));
        return items;
    };
    QTRY_COMPARE_WITH_TIMEOUT(texts("troubleLine").size(), 2, 5000);
    QList<QQuickItem *> shown = texts("troubleLine");
    std::sort(shown.begin(), shown.end(),
              [](const QQuickItem *a, const QQuickItem *b) { return a->y() < b->y(); });
    QCOMPARE(shown[0]->property("text").toString(), Strings::format("help.connect.failed", {path}));
    QCOMPARE(shown[1]->property("text").toString(), Strings::format("trouble.denied.mode", {path}));
    for (QQuickItem *callout : texts("calloutText")) {
        if (callout->property("text").toString() == orphan)
            shown.append(callout);
    }
    QCOMPARE(shown.size(), 3);
    const QQuickItem *page = w.find("statusPage");
    QTRY_VERIFY_WITH_TIMEOUT(page->width() > 0 && shown.first()->width() < page->width(), 5000);
    for (const QQuickItem *line : std::as_const(shown)) {
        const QString text = line->property("text").toString();
        QVERIFY2(line->isVisible(), qPrintable(text));
        const QRectF box = line->mapRectToItem(page, QRectF(0, 0, line->width(), line->height()));
        QVERIFY2(box.right() <= page->width(), qPrintable(text));
        QVERIFY2(line->property("contentWidth").toReal() <= line->width(), qPrintable(text));
        QVERIFY2(line->height() >= line->property("contentHeight").toReal(), qPrintable(text));
        QVERIFY2(!line->property("truncated").toBool(), qPrintable(text));
    }
}

void TestWindow::connectIfAsked_data()
{
    QTest::addColumn<QByteArray>("connect");
    QTest::addColumn<bool>("withExtraPort");
    QTest::addColumn<bool>("connects");
    QTest::newRow("asked") << QByteArray("1") << true << true;
    QTest::newRow("not asked") << QByteArray() << true << false;
    QTest::newRow("other value") << QByteArray("yes") << true << false;
    QTest::newRow("no extra port") << QByteArray("1") << false << false;
}

// The run script's start-up: the window opens connected to the simulated box beside the real
// ones, which stay listed; without the variable the user connects as always.
void TestWindow::connectIfAsked()
{
    QFETCH(QByteArray, connect);
    QFETCH(bool, withExtraPort);
    QFETCH(bool, connects);
    SessionFixture fixture;
    fixture.startBox("ttyACM0");
    fixture.startBox("sim");
    const QString extra = fixture.path("sim");
    QProcessEnvironment env;
    env.insert("KITEWELL_EXTRA_PORT", withExtraPort ? extra : QString());
    if (!connect.isNull())
        env.insert("KITEWELL_CONNECT", QString::fromLatin1(connect));
    const StartOptions start = StartOptions::fromEnvironment(env);
    BoxSession::Options options = fixture.options();
    start.applyTo(options);
    auto session = std::make_unique<BoxSession>(options);
    AppWindow::connectIfAsked(session.get(), start);
    QVERIFY(session->ports().contains(fixture.path("ttyACM0")));
    if (connects) {
        QTRY_COMPARE_WITH_TIMEOUT(session->conn(), ConnState::connected(extra), 5000);
        session->disconnect();
    } else {
        // Nothing was selected, so nothing can be connecting.
        QVERIFY(session->selectedPort() != std::optional(extra));
        QCOMPARE(session->conn(), ConnState::disconnected());
    }
}

// The program's start-up: the window is drawn before the session looks for ports or reads the box
// UIDs it learned; meanwhile the picker says that it is looking, nothing can be connected and the
// status page's diagnostics cards wait too.
namespace {

// A window started as the program starts it: its session waits for the first frame, and a box
// whose UID was learned before is plugged in.
struct StartingWindow
{
    explicit StartingWindow(AppWindow::Content content,
                            std::chrono::milliseconds latest = std::chrono::seconds(60))
        : port(plugIn(fixture)), learned(LearnedUidStore::remember("LN-0042", port)),
          session(deferredStart(fixture)), flasher(session),
          window(AppWindow::open(engine, &session, &flasher, content))
    {
        if (window)
            AppWindow::startAfterFirstFrame(window, &session, &flasher, {}, latest);
    }
    static QString plugIn(SessionFixture &fixture)
    {
        fixture.startBox("ttyACM0");
        return fixture.path("ttyACM0");
    }
    static BoxSession::Options deferredStart(SessionFixture &fixture)
    {
        BoxSession::Options options = fixture.options();
        options.startAtOnce = false;
        return options;
    }

    SessionFixture fixture;
    QString port;
    bool learned;
    BoxSession session;
    FirmwareFlasher flasher;
    QQmlApplicationEngine engine;
    QQuickWindow *window;
};

} // namespace

void TestWindow::sessionStartsAfterTheFirstFrame()
{
    StartingWindow s(AppWindow::Content::atOnce);
    QVERIFY(s.learned && s.window);
    BoxSession &session = s.session;
    QQuickWindow *window = s.window;
    const QString port = s.port;
    auto *picker = window->findChild<QQuickItem *>("portPicker");
    auto *connectButton = window->findChild<QQuickItem *>("connectButton");
    QObject *diagnostics = Window::findIn(window->contentItem(), "diagnosticsBlock");
    QVERIFY(picker && connectButton && diagnostics);

    QVERIFY(!session.started());
    QVERIFY(session.ports().isEmpty());
    QVERIFY(session.identities().isEmpty());
    QCOMPARE(picker->property("displayText").toString(), qtTrId("bar.looking_for_ports"));
    QVERIFY(!connectButton->isEnabled());
    QVERIFY(Window::findAllIn(diagnostics, "runButton").isEmpty());

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(session.started());
    QCOMPARE(session.ports(), QStringList{port});
    QCOMPARE(session.identities().value(port).learnedUid.value_or(QString()), "LN-0042");
    QCOMPARE(session.selectedPort(), port);
    QVERIFY(picker->property("displayText").toString().contains(u"LN-0042"));
    QVERIFY(connectButton->isEnabled());
    QTRY_VERIFY(!Window::findAllIn(diagnostics, "runButton").isEmpty());
}

void TestWindow::contentFollowsTheFirstFrame_data()
{
    QTest::addColumn<bool>("afterFirstFrame");
    QTest::newRow("made with the window") << false;
    QTest::newRow("made after the first frame, as the program does") << true;
}

// The program's window shows its empty layout first; the sidebar, the bar and the page follow
// with the session already started, and take the keyboard as a window made at once does.
void TestWindow::contentFollowsTheFirstFrame()
{
    QFETCH(bool, afterFirstFrame);
    StartingWindow s(afterFirstFrame ? AppWindow::Content::afterFirstFrame
                                     : AppWindow::Content::atOnce);
    QVERIFY(s.learned && s.window);
    QQuickWindow *window = s.window;
    auto *shade = window->findChild<QQuickItem *>("layoutShade");
    QVERIFY(shade);
    QCOMPARE(window->findChild<QQuickItem *>("sidebar") == nullptr, afterFirstFrame);
    QCOMPARE(window->findChild<QQuickItem *>("portPicker") == nullptr, afterFirstFrame);
    QCOMPARE(shade->isVisible(), afterFirstFrame);

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(s.session.started());
    QTRY_VERIFY(window->findChild<QQuickItem *>("sidebar"));
    QVERIFY(!shade->isVisible());
    QCOMPARE(window->findChild<QQuickItem *>("sidebar")->property("count").toInt(), 11);
    auto *picker = window->findChild<QQuickItem *>("portPicker");
    QVERIFY(picker->property("displayText").toString().contains(u"LN-0042"));
    QVERIFY(window->findChild<QQuickItem *>("connectButton")->isEnabled());
    // The page follows in the next frame.
    QTRY_VERIFY(window->findChild<QObject *>("statusPage"));
    QTRY_COMPARE(window->activeFocusItem(), window->findChild<QQuickItem *>("split"));
}

// A window that is not drawn (started minimised) must not hold back the session, and with it an
// unattended update, for ever.
void TestWindow::windowNeverDrawnStartsAllTheSame()
{
    using namespace std::chrono_literals;
    StartingWindow s(AppWindow::Content::afterFirstFrame, 50ms);
    QVERIFY(s.learned && s.window);
    // Hidden before the event loop ever turns: no frame comes.
    s.window->hide();
    QTRY_VERIFY(s.session.started());
    QVERIFY(s.window->findChild<QQuickItem *>("sidebar"));
    QCOMPARE(s.session.ports(), QStringList{s.port});
    // Nor its page, which otherwise waits for the frame that shows the sidebar.
    QTRY_VERIFY(s.window->findChild<QObject *>("statusPage"));
    QVERIFY(s.window->property("contentComplete").toBool());
}

namespace {

// The user scrolls the log list up a little or all the way down to its end, with the mouse wheel
// or by pressing on the scroll bar's track.
void userScrolls(QQuickWindow *window, QQuickItem *list, QQuickItem *scrollBar, const QString &how,
                 bool up)
{
    if (how == u"wheel") {
        const QPointF at = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
        // Three notches up; down, the wheel turns until the list is at its end.
        for (int turn = 0; turn < (up ? 1 : 100); ++turn) {
            QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, up ? 360 : -1200),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // Flickable takes the wheel's speed from the events' times.
            static ulong timestamp = 0;
            wheel.setTimestamp(timestamp += 100);
            QGuiApplication::sendEvent(window, &wheel);
            if (!up && QTest::qWaitFor([list] { return list->property("atEnd").toBool(); }, 50))
                break;
        }
    } else {
        const QPoint at =
            scrollBar->mapToScene(QPointF(scrollBar->width() / 2, up ? 2 : scrollBar->height() - 2))
                .toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    }
}

} // namespace

void TestWindow::scrollingUpPausesFollow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("wheel") << "wheel";
    QTest::newRow("scroll bar") << "scrollBar";
}

void TestWindow::scrollingUpPausesFollow()
{
    QFETCH(QString, how);
    SessionFixture fixture;
    Window w(fixture, "log");
    QVERIFY(w.window);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    auto *list = w.find("logList");
    auto *log = w.find("logPage")->property("model").value<LogModel *>();
    auto *scrollBar = list->property("ScrollBar.vertical").value<QQuickItem *>();
    if (!scrollBar) {
        for (QQuickItem *child : list->childItems())
            if (child->inherits("QQuickScrollBar"))
                scrollBar = child;
    }
    QVERIFY(scrollBar);
    const auto atEnd = [list] { return list->property("atYEnd").toBool(); };
    const auto moving = [list] { return list->property("moving").toBool(); };

    // An empty log says so until the first line arrives.
    QVERIFY(w.find("emptyNote")->isVisible());
    // Following: a flood of lines keeps the newest in view.
    w.session->receive(numberedLines(0, 300));
    QTRY_VERIFY(!w.find("emptyNote")->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(list->property("contentY").toReal() > 0 && atEnd(), 5000);
    QVERIFY(log->follow());

    // Scrolling up pauses following: new lines leave the view where the user put it.
    userScrolls(w.window, list, scrollBar, how, true);
    QTRY_VERIFY_WITH_TIMEOUT(!log->follow(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!moving(), 5000);
    QVERIFY(!atEnd());
    const qreal readingAt = list->property("contentY").toReal();
    w.session->receive(numberedLines(300, 50));
    // The lines are in the list and the window has drawn them.
    QTRY_COMPARE_WITH_TIMEOUT(log->rowCount(), 350, 5000);
    QVERIFY(nextFrame(w.window));
    QCOMPARE(list->property("contentY").toReal(), readingAt);
    QVERIFY(!atEnd());
    QVERIFY(!log->follow());
    QVERIFY(!w.find("followToggle")->property("checked").toBool());

    // Scrolling back to the end resumes it.
    userScrolls(w.window, list, scrollBar, how, false);
    QTRY_VERIFY_WITH_TIMEOUT(log->follow(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!moving(), 5000);
    QVERIFY(w.find("followToggle")->property("checked").toBool());
    w.session->receive(numberedLines(350, 50));
    QTRY_VERIFY_WITH_TIMEOUT(atEnd(), 5000);
    QCOMPARE(log->totalCount(), 400);
}

void TestWindow::newFilterWhileFollowingShowsTheNewest_data()
{
    QTest::addColumn<bool>("follow");
    QTest::newRow("following") << true;
    QTest::newRow("paused") << false;
}

void TestWindow::newFilterWhileFollowingShowsTheNewest()
{
    QFETCH(bool, follow);
    SessionFixture fixture;
    Window w(fixture, "log");
    QVERIFY(w.window);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    auto *list = w.find("logList");
    auto *log = w.find("logPage")->property("model").value<LogModel *>();
    const auto atEnd = [list] { return list->property("atYEnd").toBool(); };
    QByteArray console;
    for (int i = 0; i < 300; ++i)
        console += (i % 2 ? ">> event " : "plain ") + QByteArray::number(i) + '\n';
    w.session->receive(console);
    QTRY_VERIFY_WITH_TIMEOUT(list->property("contentY").toReal() > 0 && atEnd(), 5000);
    log->setFollow(follow);

    auto *events = qobject_cast<QQuickItem *>(Window::findIn(w.window->contentItem(), "filter_2"));
    QVERIFY(events);
    QTest::mouseClick(w.window, Qt::LeftButton, {}, events->mapToScene(QPointF(5, 5)).toPoint());
    QCOMPARE(log->filter(), LogFilter::events);
    QCOMPARE(log->shownCount(), 150);
    if (follow) {
        // The newest event is in view, as it was before the filter changed.
        QTRY_VERIFY_WITH_TIMEOUT(atEnd() && list->property("contentY").toReal() > 0, 5000);
    } else {
        // Paused, the list starts at its first line and stays there once drawn.
        QVERIFY(nextFrame(w.window));
        QVERIFY(!atEnd());
    }
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
