// The real window, loaded offscreen over a real session: the pages bind to their view models.
#include "AppWindow.h"
#include "LogModel.h"
#include "SessionFixture.h"
#include "firmware/FirmwareFlasher.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

namespace {

// One window over its own session, as the program opens it.
struct Window
{
    explicit Window(SessionFixture &fixture, const QByteArray &page = {})
        : session(fixture.session()), flasher(*session)
    {
        if (page.isNull())
            qunsetenv("KITEWELL_PAGE");
        else
            qputenv("KITEWELL_PAGE", page);
        window = AppWindow::open(engine, session.get(), &flasher);
        qunsetenv("KITEWELL_PAGE");
    }

    template <typename T = QQuickItem> T *find(const char *name) const
    {
        return window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    QString pageName() const
    {
        return find("pageBody")->property("item").value<QObject *>()->objectName();
    }
    void selectPage(int index) const
    {
        find<QObject>("sidebar")->setProperty("currentIndex", index);
        // The page left behind goes away at the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<BoxSession> session;
    FirmwareFlasher flasher;
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;
};

} // namespace

class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void sidebarInOrder();
    void minimumSize();
    void initialPageAndPageState();
    void returnConnects();
    void returnInTheQuickLineSendsIt();
    void disabledStates();

private:
    SessionFixture m_fixture;
};

void TestWindow::sidebarInOrder()
{
    Window w(m_fixture);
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
    Window w(m_fixture);
    QVERIFY(w.window);
    QCOMPARE(w.window->minimumSize(), QSize(980, 640));
    QCOMPARE(w.window->maximumSize().width() >= 10000, true);
}

void TestWindow::initialPageAndPageState()
{
    Window w(m_fixture, "log");
    QVERIFY(w.window);
    QCOMPARE(w.pageName(), "logPage");
    auto *log = w.find("logPage")->property("model").value<LogModel *>();
    QVERIFY(log);
    log->setQuery("abc");
    w.selectPage(9);
    QCOMPARE(w.pageName(), "placeholderPage");
    QCOMPARE(w.find("pageTitle")->property("text").toString(), "page.lan");
    w.selectPage(0);
    QCOMPARE(w.pageName(), "statusPage");
    // Coming back to the log page starts it afresh.
    w.selectPage(1);
    log = w.find("logPage")->property("model").value<LogModel *>();
    QCOMPARE(log->query(), QString());

    Window capital(m_fixture, "Log");
    QCOMPARE(capital.pageName(), "statusPage");
}

void TestWindow::returnConnects()
{
    m_fixture.startBox("ttyACM0");
    Window w(m_fixture);
    QVERIFY(w.window);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    QVERIFY(w.find("connectButton")->isVisible());
    QTest::keyClick(w.window, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(w.session->conn().isConnected(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(w.find("disconnectButton")->isVisible(), 5000);
    QVERIFY(!w.find("connectButton")->isVisible());
    // While connected, Return does not disconnect.
    QTest::keyClick(w.window, Qt::Key_Return);
    QTest::qWait(100);
    QVERIFY(w.session->conn().isConnected());
    w.session->disconnect();
}

void TestWindow::returnInTheQuickLineSendsIt()
{
    m_fixture.startBox("ttyACM0");
    Window w(m_fixture, "log");
    QVERIFY(w.window);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    QQuickItem *field = w.find("quickField");
    field->forceActiveFocus();
    for (const char c : QByteArrayView("info"))
        QTest::keyClick(w.window, c);
    QVERIFY(!w.find("sendButton")->isEnabled());
    QTest::keyClick(w.window, Qt::Key_Return);
    // The field took Return: the line went to the session, which is not connected.
    QCOMPARE(w.session->conn(), ConnState::disconnected());
    QCOMPARE(w.session->lines().last().text, noticeText("log.not_connected"));
    QCOMPARE(field->property("text").toString(), QString());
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
    auto *log = w.find("logPage")->property("model").value<LogModel *>();
    log->setInput("info");
    QVERIFY(!w.find("sendButton")->isEnabled());
    QVERIFY(!w.find("quickNote")->isVisible());
    log->setInput("token x");
    log->sendQuick();
    QVERIFY(w.find("quickNote")->isVisible());
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
