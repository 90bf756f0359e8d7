// SPDX-License-Identifier: GPL-3.0-or-later
// The window's habits, driven on the real window offscreen over two screens: it opens where it
// was left on the page chosen last, answers the usual shortcuts, asks before closing during a
// flash and tells the desktop about the flash.
#include "DbusMock.h"
#include "OpenWindow.h"
#include "SmallWindow.h"
#include "common/DialogAsker.h"
#include "common/Strings.h"
#include "log/LogModel.h"
#include "serial/ReportFacts.h"
#include "shell/FlashNotices.h"
#include "shell/Page.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDir>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QWindow>

using Phase = FirmwareFlasher::Phase;

namespace {

// The primary screen is smaller than the window's preferred size; the second is large.
constexpr char screensJson[] = R"({"screens": [
  {"name": "primary", "x": 0, "y": 0, "width": 1024, "height": 700, "logicalDpi": 96},
  {"name": "second", "x": 1024, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96}]})";

DialogAsker *askerOf(const Window &w)
{
    return w.find<QObject>("askHost")->property("asker").value<DialogAsker *>();
}

// The taskbar entry's updates as a dock receives them.
class LauncherDock : public QObject
{
    Q_OBJECT
public:
    explicit LauncherDock(const QString &address)
        : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("dock")))
    {
        m_bus.connect({}, {}, QStringLiteral("com.canonical.Unity.LauncherEntry"),
                      QStringLiteral("Update"), this, SLOT(update(QString, QVariantMap)));
    }
    ~LauncherDock() override { QDBusConnection::disconnectFromBus(QStringLiteral("dock")); }

    // "uri progress" for a shown bar, "uri hidden" for a hidden one.
    QStringList seen;

public slots:
    void update(const QString &uri, const QVariantMap &properties)
    {
        seen.append(uri + u' ' +
                    (properties.value("progress-visible").toBool()
                         ? QString::number(properties.value("progress").toDouble())
                         : QStringLiteral("hidden")));
    }

private:
    QDBusConnection m_bus;
};

// The notifications the mock server was asked for, as "summary | body".
QStringList notifications(const DbusMock &mock)
{
    const QDBusMessage reply = mock.control(QStringLiteral("GetCalls"));
    QStringList shown;
    const auto calls = qvariant_cast<QDBusArgument>(reply.arguments().value(0));
    calls.beginArray();
    while (!calls.atEnd()) {
        quint64 time = 0;
        QString method;
        QVariantList args;
        calls.beginStructure();
        calls >> time >> method;
        calls.beginArray();
        while (!calls.atEnd()) {
            QDBusVariant arg;
            calls >> arg;
            args.append(arg.variant());
        }
        calls.endArray();
        calls.endStructure();
        if (method == u"Notify")
            shown.append(args.value(3).toString() + QStringLiteral(" | ") +
                         args.value(4).toString());
    }
    calls.endArray();
    return shown;
}

} // namespace

class TestWindowHabits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(Strings::install(qApp, {"en"}), "en"); }
    void opensWhereItWasLeft_data();
    void opensWhereItWasLeft();
    void firstStartFitsTheScreen();
    void pageKeys_data();
    void pageKeys();
    void logKeys();
    void refreshKey();
    void helpAndEscape();
    void returnInTheNameFieldSaves();
    void closingDuringAFlashAsks_data();
    void closingDuringAFlashAsks();
    void flashOnTheDesktop_data();
    void flashOnTheDesktop();
};

void TestWindowHabits::opensWhereItWasLeft_data()
{
    QTest::addColumn<QRect>("left");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QRect>("reopened"); // invalid: the first start's size, wherever placed
    QTest::newRow("second screen")
        << QRect(1100, 60, 1300, 900) << false << QRect(1100, 60, 1300, 900);
    QTest::newRow("maximised") << QRect(1100, 60, 1300, 900) << true << QRect(1100, 60, 1300, 900);
    // Only the second screen holds it: it opens as on a first start.
    QTest::newRow("beyond every screen") << QRect(2600, 60, 1300, 900) << false << QRect();
}

// The place, the page and the LAN address outlive the program.
void TestWindowHabits::opensWhereItWasLeft()
{
    QFETCH(QRect, left);
    QFETCH(bool, maximized);
    QFETCH(QRect, reopened);
    SessionFixture fixture;
    {
        Window first(fixture);
        QVERIFY(first.window);
        QVERIFY(QTest::qWaitForWindowExposed(first.window));
        first.window->setGeometry(left);
        QTRY_COMPARE(first.window->geometry(), left);
        if (maximized) {
            first.window->showMaximized();
            QTRY_VERIFY(first.window->windowStates() & Qt::WindowMaximized);
        }
        first.selectPage(int(Pages::all().indexOf(Page::lan)));
        auto *host = first.item("hostField");
        QVERIFY(host);
        host->forceActiveFocus();
        first.type("10.0.0.42");
        first.window->close();
    }
    Window second(fixture);
    QVERIFY(second.window);
    QVERIFY(QTest::qWaitForWindowExposed(second.window));
    QCOMPARE(second.pageName(), "lanPage");
    QCOMPARE(second.item("hostField")->property("text").toString(), "10.0.0.42");
    QCOMPARE(bool(second.window->windowStates() & Qt::WindowMaximized), maximized);
    if (maximized)
        return;
    if (reopened.isValid())
        QCOMPARE(second.window->geometry(), reopened);
    else
        QCOMPARE(second.window->size(), QSize(1024, 700));
}

// The preferred 1180×760 does not fit the primary screen: the first start takes its area.
void TestWindowHabits::firstStartFitsTheScreen()
{
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1024, 700));
    SessionFixture fixture;
    Window w(fixture);
    QVERIFY(w.window);
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    QCOMPARE(w.window->size(), QSize(1024, 700));
    QCOMPARE(w.window->minimumSize(), QSize(980, 640));
    // An explicit start page is not remembered.
    Window explicitStart(fixture, "service");
    QCOMPARE(explicitStart.pageName(), "servicePage");
    explicitStart.window->close();
    Window next(fixture);
    QCOMPARE(next.pageName(), "statusPage");
}

void TestWindowHabits::pageKeys_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("page");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+1") << "service" << int(Qt::Key_1) << ctrl << "statusPage";
    QTest::newRow("Ctrl+3") << "status" << int(Qt::Key_3) << ctrl << "wifiPage";
    QTest::newRow("Ctrl+9") << "status" << int(Qt::Key_9) << ctrl << "commandPage";
    QTest::newRow("Ctrl+PgDown") << "log" << int(Qt::Key_PageDown) << ctrl << "wifiPage";
    QTest::newRow("Ctrl+PgUp") << "log" << int(Qt::Key_PageUp) << ctrl << "statusPage";
    QTest::newRow("Ctrl+PgDown, round the end")
        << "service" << int(Qt::Key_PageDown) << ctrl << "statusPage";
    QTest::newRow("Ctrl+PgUp, round the start")
        << "status" << int(Qt::Key_PageUp) << ctrl << "servicePage";
}

void TestWindowHabits::pageKeys()
{
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, page);
    SessionFixture fixture;
    Window w(fixture, start.toUtf8());
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    QTest::keyClick(w.window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(w.pageName(), page);
}

// Ctrl+F, Ctrl+S, Ctrl+L and its undo reach the log page's own search, save and clear; F5 the
// status page's refresh; Ctrl+Shift+R the support report.
void TestWindowHabits::logKeys()
{
    SessionFixture fixture;
    Window w(fixture, "log");
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    w.session->receive("first line\nsecond line\n");
    auto *log = w.page()->property("model").value<LogModel *>();
    QTRY_COMPARE(log->shownCount(), 2);
    DialogAsker *asker = askerOf(w);

    QTest::keyClick(w.window, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(w.find("searchField")->hasActiveFocus());
    w.find("logList")->forceActiveFocus();

    QTest::keyClick(w.window, Qt::Key_L, Qt::ControlModifier);
    QTRY_COMPARE(log->shownCount(), 0);
    QVERIFY(log->canUndo());
    QTest::keyClick(w.window, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(log->shownCount(), 2);

    QTest::keyClick(w.window, Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(asker->asking(), "file");
    QVERIFY(asker->proposedFile().fileName().startsWith("larkspan-console"));
    // Escape closes the save dialog as any other.
    QTest::keyClick(w.window, Qt::Key_Escape);
    QTRY_COMPARE(asker->asking(), QString());

    // The report works without a box: it asks where to save the report.
    QTest::keyClick(w.window, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(asker->asking(), "file");
    QVERIFY(asker->proposedFile().fileName().startsWith("larkspan-"));
    QTest::keyClick(w.window, Qt::Key_Escape);
    QTRY_COMPARE(asker->asking(), QString());
}

// F5 is the status page's Refresh: the box is asked for its state.
void TestWindowHabits::refreshKey()
{
    SmallWindow s(true, "status");
    QVERIFY(s.window());
    QVERIFY(QTest::qWaitForWindowExposed(s.window()));
    QTRY_VERIFY(s.w->session->conn().isConnected());
    const auto asked = [&] {
        return BoxSession::logText(s.w->session->lines()).count(QStringLiteral("→ info"));
    };
    const qsizetype before = asked();
    QTest::keyClick(s.window(), Qt::Key_F5);
    QTRY_COMPARE(asked(), before + 1);
}

// F1 lists the shortcuts; Escape closes it, as it closes About.
void TestWindowHabits::helpAndEscape()
{
    SessionFixture fixture;
    Window w(fixture);
    QVERIFY(QTest::qWaitForWindowExposed(w.window));

    // Each dialog is made as it is first opened.
    QTest::keyClick(w.window, Qt::Key_F1);
    QObject *list = nullptr;
    QTRY_VERIFY((list = Window::findIn(w.window->contentItem(), "shortcutsDialog")));
    QTRY_VERIFY(list->property("opened").toBool());
    // The list names the keys as the desktop writes them, beside what they do.
    const QObjectList quit =
        Window::findAllIn(list->property("contentItem").value<QObject *>(), [](const QObject *o) {
            return o->property("text").toString() == "Ctrl+Q";
        });
    QCOMPARE(quit.size(), 1);
    QTest::keyClick(w.window, Qt::Key_Escape);
    QTRY_VERIFY(!list->property("visible").toBool());

    w.click(w.item("aboutButton"));
    QObject *about = nullptr;
    QTRY_VERIFY((about = Window::findIn(w.window->contentItem(), "aboutDialog")));
    QTRY_VERIFY(about->property("opened").toBool());
    QCOMPARE(w.item("aboutVersion")->property("text").toString(), ReportFacts::appVersion());
    QTest::keyClick(w.window, Qt::Key_Escape);
    QTRY_VERIFY(!about->property("visible").toBool());
}

// Return in the save dialog's name field saves, as its Save button does.
void TestWindowHabits::returnInTheNameFieldSaves()
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    const auto restoreHome = qScopeGuard([&] { qputenv("HOME", oldHome); });
    SessionFixture fixture;
    Window w(fixture, "log");
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    w.session->receive("kept line\n");
    QTest::keyClick(w.window, Qt::Key_S, Qt::ControlModifier);
    QQuickItem *name = nullptr;
    QTRY_VERIFY([&] {
        for (auto *item : w.window->findChildren<QQuickItem *>("fileNameTextField")) {
            if (item->isVisible())
                name = item;
        }
        return name != nullptr;
    }());
    name->forceActiveFocus();
    QMetaObject::invokeMethod(name, "selectAll");
    w.type("kept.log");
    QTest::keyClick(w.window, Qt::Key_Return);
    const QString path = QDir(home.path()).filePath("kept.log");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 10000);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("kept line"));
}

void TestWindowHabits::closingDuringAFlashAsks_data()
{
    QTest::addColumn<bool>("byKey"); // Ctrl+Q, else the window's close button
    QTest::newRow("close button") << false;
    QTest::newRow("Ctrl+Q") << true;
}

// While firmware goes to the box, closing asks what stopping would do; No keeps the window and the
// flash, and only Yes closes it. Without a flash it closes at once.
void TestWindowHabits::closingDuringAFlashAsks()
{
    QFETCH(bool, byKey);
    SessionFixture fixture;
    Window w(fixture, "firmware");
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    DialogAsker *asker = askerOf(w);
    const auto close = [&] {
        if (byKey)
            QTest::keyClick(w.window, Qt::Key_Q, Qt::ControlModifier);
        else
            w.window->close();
    };

    w.flasher.setPhase(Phase::sending(16, 64));
    close();
    QTRY_COMPARE(asker->asking(), "confirm");
    QVERIFY2(asker->message().contains("25%"), qPrintable(asker->message()));
    QVERIFY(asker->message().contains("keeps its current firmware"));
    QVERIFY(asker->destructive());
    // Asked once, however often the window is closed meanwhile.
    close();
    QObject *dialog = Window::findIn(w.window->contentItem(), "confirmDialog");
    QTRY_VERIFY(dialog->property("opened").toBool());
    w.click(w.item("confirmCancel"));
    QTRY_COMPARE(asker->asking(), QString());
    QVERIFY(w.window->isVisible());
    QCOMPARE(w.flasher.phase(), Phase::sending(16, 64));

    close();
    QTRY_COMPARE(asker->asking(), "confirm");
    QTRY_VERIFY(dialog->property("opened").toBool());
    w.click(w.item("confirmYes"));
    QTRY_VERIFY(!w.window->isVisible());

    // A finished flash guards nothing.
    Window after(fixture);
    QVERIFY(QTest::qWaitForWindowExposed(after.window));
    after.flasher.setPhase(Phase::finished("2.5.0"));
    if (byKey)
        QTest::keyClick(after.window, Qt::Key_Q, Qt::ControlModifier);
    else
        after.window->close();
    QTRY_VERIFY(!after.window->isVisible());
    QCOMPARE(askerOf(after)->asking(), QString());
}

void TestWindowHabits::flashOnTheDesktop_data()
{
    QTest::addColumn<bool>("elsewhere"); // the user is in another window
    QTest::addColumn<Phase>("end");
    QTest::addColumn<QStringList>("notified");
    QTest::newRow("finished, elsewhere")
        << true << Phase::finished("2.5.0")
        << QStringList{"The box's firmware is updated | Updated: the box now runs 2.5.0."};
    QTest::newRow("failed, elsewhere")
        << true << Phase::failed("fw.err.no_ack")
        << QStringList{"The firmware update failed | The box stopped acknowledging the data."};
    QTest::newRow("finished, watching") << false << Phase::finished("2.5.0") << QStringList();
}

// The taskbar entry shows the flash's progress and loses it at the end; the end is a
// notification when the window is not the active one.
void TestWindowHabits::flashOnTheDesktop()
{
    QFETCH(bool, elsewhere);
    QFETCH(Phase, end);
    QFETCH(QStringList, notified);
    DbusMock mock;
    QVERIFY2(mock.start(QStringLiteral("notification_daemon")), qPrintable(mock.error()));
    LauncherDock dock(mock.address());
    SessionFixture fixture;
    Window w(fixture, "firmware");
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    auto *notices = w.find<FlashNotices>("flashNotices");
    QVERIFY(notices);
    notices->setBus(mock.bus());

    QWindow other;
    if (elsewhere) {
        other.resize(200, 200);
        other.show();
        other.requestActivate();
        QTRY_VERIFY(!w.window->isActive());
    } else {
        w.window->requestActivate();
        QTRY_VERIFY(w.window->isActive());
    }

    for (const Phase &phase :
         {Phase::of(Phase::Kind::downloading), Phase::of(Phase::Kind::waitingReady),
          Phase::sending(32, 64), Phase::of(Phase::Kind::rebooting), end})
        w.flasher.setPhase(phase);
    const QString uri = QStringLiteral("application://kitewell.desktop");
    const QStringList progress{uri + " 0", uri + " 0.5", uri + " 1", uri + " hidden"};
    QTRY_COMPARE(dock.seen, progress);
    // The mock answers in order: a notification asked for is listed by now.
    QCOMPARE(notifications(mock), notified);

    // A long report's end is told the same way.
    notices->setLongReport(std::chrono::milliseconds(0));
    notices->setReportBusy(true);
    notices->setReportBusy(false);
    QCOMPARE(notifications(mock).size(), notified.size() + (elsewhere ? 1 : 0));
}

int main(int argc, char *argv[])
{
    QTemporaryFile screens;
    if (!screens.open() || screens.write(screensJson) < 0)
        return 1;
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    QApplication app(argc, argv);
    // The tests close windows; the program's quit with its last window would end their waits.
    QApplication::setQuitOnLastWindowClosed(false);
    TestWindowHabits test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowhabits.moc"
