// SPDX-License-Identifier: GPL-3.0-or-later
// The service console and the LAN page in the real window, offscreen, driven by keys and clicks:
// what is hidden until unlocked, what asks first, and what is forgotten when the page is left.
#include "LanApi.h"
#include "OpenWindow.h"
#include "Redactor.h"
#include "common/Strings.h"
#include "lan/LanPageModel.h"
#include "service/ServiceConsoleModel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

namespace {

constexpr int lanPageRow = 9;
constexpr int servicePageRow = 10;

// A dialog is made when it is first asked for: one not made yet is not open either.
bool isOpen(const Window &w, const char *popup)
{
    const QObject *found = w.find<QObject>(popup);
    return found && found->property("opened").toBool();
}

// Items in the page, or in one of its dialogs.
QQuickItem *item(const Window &w, const char *name)
{
    QQuickItem *found = w.item(name);
    return found ? found : w.find(name);
}

QString text(const Window &w, const char *name)
{
    return item(w, name)->property("text").toString();
}

} // namespace

class TestLanServicePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void serviceConsole();
    void serviceConsoleLocksWhenLeft();
    void serviceAnswerShowsWithoutScrolling();
    void lanPage();
    void largeAnswerShownInPart();
    void otherBoxNoticeStaysInView();
};

void TestLanServicePages::initTestCase()
{
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
}

void TestLanServicePages::serviceConsole()
{
    SessionFixture fixture;
    BoxConsole *box = fixture.startBox("ttyACM0");
    QVERIFY(box);
    Window w(fixture, "service");
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    QCOMPARE(w.pageName(), "servicePage");
    w.session->refreshPorts();
    w.session->setSelectedPort(fixture.path("ttyACM0"));
    w.session->connect();
    QVERIFY(w.session->conn().isConnected());

    // Locked: the warning and the switch, no input.
    QVERIFY(w.item("serviceWarning")->isVisible());
    QVERIFY(!w.item("consoleField")->isVisible());
    w.click(w.item("unlockSwitch"));
    QTRY_VERIFY(w.item("consoleField")->isVisible());
    QVERIFY(w.item("consoleLogView")->isVisible());
    QVERIFY(w.item("consoleLogView")->height() >= 240);

    // A token line asks first, shows the mask, and a second Return does not send it.
    w.click(w.item("consoleField"));
    w.type("token abc1");
    QTest::keyClick(w.window, Qt::Key_Return);
    QTRY_VERIFY(isOpen(w, "confirmDialog"));
    const QString message = text(w, "confirmMessage");
    QVERIFY(message.contains("token " + Redactor::mask));
    QVERIFY(!message.contains("abc1"));
    QTest::keyClick(w.window, Qt::Key_Return);
    QVERIFY(isOpen(w, "confirmDialog"));
    w.click(item(w, "confirmCancel"));
    QTRY_VERIFY(!isOpen(w, "confirmDialog"));
    QCOMPARE(text(w, "consoleField"), "token abc1");
    QVERIFY(!w.item("historyList")->property("count").toInt());

    const qsizetype before = box->received().size();
    w.click(w.item("consoleSend"));
    QTRY_VERIFY(isOpen(w, "confirmDialog"));
    w.click(item(w, "confirmYes"));
    QTRY_COMPARE_WITH_TIMEOUT(box->received().size(), before + 1, 5000);
    QCOMPARE(box->received().last(), "token abc1");
    QCOMPARE(text(w, "consoleField"), QString());

    // An ordinary line goes at once; the history lists the newest first, masked.
    w.click(w.item("consoleField"));
    w.type("info");
    QTest::keyClick(w.window, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(box->received().last(), "info", 5000);
    QVERIFY(!isOpen(w, "confirmDialog"));
    QTRY_VERIFY(w.item("history_1"));
    QCOMPARE(text(w, "history_0"), "info");
    QCOMPARE(text(w, "history_1"), "token " + Redactor::mask);

    // Up and Down walk the history; a click puts an entry back.
    QTest::keyClick(w.window, Qt::Key_Up);
    QCOMPARE(text(w, "consoleField"), "info");
    QTest::keyClick(w.window, Qt::Key_Up);
    QCOMPARE(text(w, "consoleField"), "token " + Redactor::mask);
    QTest::keyClick(w.window, Qt::Key_Down);
    QTest::keyClick(w.window, Qt::Key_Down);
    QCOMPARE(text(w, "consoleField"), QString());
    // The history is below the log: the page is scrolled down to it, as a user scrolls. The page
    // may still be laid out anew meanwhile (a loaded machine), so the scroll is made again until
    // the click lands on the entry.
    QQuickItem *entry = w.item("history_1");
    auto *flick = w.page()->property("contentItem").value<QQuickItem *>();
    auto *content = flick->property("contentItem").value<QQuickItem *>();
    const auto scrollAndClick = [&] {
        flick->setProperty("contentY",
                           entry->mapToItem(content, QPointF()).y() - flick->height() / 2);
        if (!QQuickTest::qWaitForPolish(w.window))
            return false;
        w.click(entry);
        return text(w, "consoleField") == "token " + Redactor::mask;
    };
    QTRY_VERIFY(scrollAndClick());

    // While a firmware update holds the line, Send waits and the page says why.
    auto *service = w.pageModel<ServiceConsoleModel>();
    service->input()->setText("info");
    QTRY_VERIFY(w.item("consoleSend")->isEnabled());
    QVERIFY(!w.item("lineOwnedNote")->isVisible());
    {
        BoxSession::LineClaim claim = w.session->claimLineForFlash();
        QVERIFY(!w.item("consoleSend")->isEnabled());
        QVERIFY(w.item("lineOwnedNote")->isVisible());
    }
    QVERIFY(w.item("consoleSend")->isEnabled());

    // The service page's picker sets the mode for the next connect.
    QCOMPARE(w.item("lineModePicker")->property("currentIndex").toInt(), 0);
    service->setLineModeIndex(1);
    QCOMPARE(w.item("lineModePicker")->property("currentIndex").toInt(), 1);
    QCOMPARE(w.session->lineMode(), LineMode::lowered);
    w.session->disconnect();
}

// At the smallest window, the line typed and the box's answer to it are both on screen without
// scrolling the page: the log sits right under the input.
void TestLanServicePages::serviceAnswerShowsWithoutScrolling()
{
    SessionFixture fixture;
    BoxConsole *box = fixture.startBox("ttyACM0");
    QVERIFY(box);
    Window w(fixture, "service");
    w.window->resize(980, 640);
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    w.session->setSelectedPort(fixture.path("ttyACM0"));
    w.session->connect();
    QVERIFY(w.session->conn().isConnected());
    w.click(w.item("unlockSwitch"));
    QTRY_VERIFY(w.item("consoleField")->isVisible());
    w.click(w.item("consoleField"));
    w.type("sd");
    QTest::keyClick(w.window, Qt::Key_Return);
    QTRY_COMPARE(box->received().last(), "sd");
    QTRY_VERIFY(!w.session->lines().constLast().sent);
    QVERIFY(QQuickTest::qWaitForPolish(w.window));

    QCOMPARE(w.page()->property("contentItem").value<QQuickItem *>()->property("contentY").toReal(),
             0.0);
    for (const char *name : {"consoleField", "consoleLogView"}) {
        QQuickItem *item = w.item(name);
        const QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        QVERIFY2(shown.bottom() <= w.window->height(), name);
    }
}

void TestLanServicePages::serviceConsoleLocksWhenLeft()
{
    SessionFixture fixture;
    Window w(fixture, "service");
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    auto *service = w.pageModel<ServiceConsoleModel>();
    service->setUnlocked(true);
    service->input()->setText("info");
    service->input()->submit();
    QCOMPARE(service->input()->history().size(), 1);
    // The send button stays disabled without a connection, even with a line typed.
    service->input()->setText("info");
    QVERIFY(!w.item("consoleSend")->isEnabled());

    w.selectPage(0);
    w.selectPage(servicePageRow);
    service = w.pageModel<ServiceConsoleModel>();
    QVERIFY(!service->unlocked());
    QVERIFY(service->input()->history().isEmpty());
    QVERIFY(!w.item("consoleField")->isVisible());
    QVERIFY(!w.item("unlockSwitch")->property("checked").toBool());
}

void TestLanServicePages::lanPage()
{
    SessionFixture fixture;
    LanApi api;
    QVERIFY(api.listen());
    // Every request goes to the simulated box's port, which lets its loopback address count.
    Window w(fixture, {}, [&api](BoxSession::Options &options) { options.lanPort = api.port(); });
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    w.window->resize(w.window->minimumSize());
    w.session->receive("ip=127.0.0.1\n");
    w.selectPage(lanPageRow);
    QCOMPARE(w.pageName(), "lanPage");
    auto *lan = w.pageModel<LanPageModel>();
    QCOMPARE(text(w, "hostField"), "127.0.0.1");
    QVERIFY(w.item("lanAction_api")->isEnabled());
    QVERIFY(w.item("openPanel")->isEnabled());
    QVERIFY(!w.item("outputBox")->isVisible());

    // A port typed after the address disables every action and the browser button.
    w.click(w.item("hostField"));
    QTest::keyClick(w.window, Qt::Key_End);
    w.type(":80");
    QCOMPARE(lan->host(), "127.0.0.1:80");
    for (const LanAction &action : LanCatalog::all())
        QVERIFY(!w.item(qPrintable("lanAction_" + action.id))->isEnabled());
    QVERIFY(!w.item("openPanel")->isEnabled());
    QVERIFY(w.item("addressHint")->isVisible());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(w.window, Qt::Key_Backspace);
    QVERIFY(!w.item("addressHint")->isVisible());

    // A read runs at once and its answer shows with a copy button.
    w.click(w.item("lanAction_cfg"));
    QTRY_VERIFY_WITH_TIMEOUT(w.item("outputBox")->isVisible(), 10000);
    QVERIFY(text(w, "outputText").contains("\"tz\": \"Europe/Kyiv\""));
    QVERIFY(w.item("copyOutput")->isVisible());
    // Below the grid, the answer is scrolled into view.
    QQuickItem *box = w.item("outputBox");
    QTRY_VERIFY(box->mapToScene(QPointF(0, box->height())).y() <= w.window->height());

    // The restart asks yes or no; Escape sends nothing.
    w.click(w.item("lanAction_restart"));
    QTRY_VERIFY(isOpen(w, "confirmDialog"));
    QVERIFY(text(w, "confirmMessage").startsWith(Strings::text("lan.restart.detail")));
    QTest::keyClick(w.window, Qt::Key_Escape);
    QTRY_VERIFY(!isOpen(w, "confirmDialog"));

    // An erasing action wants the word; Return erases once it is typed.
    w.click(w.item("lanAction_errclear"));
    QTRY_VERIFY(isOpen(w, "typedWordSheet"));
    QCOMPARE(text(w, "sheetTitle"), Strings::text("lan.errclear.title"));
    QTest::keyClick(w.window, Qt::Key_Return);
    QVERIFY(isOpen(w, "typedWordSheet"));
    w.type("erase");
    QTest::keyClick(w.window, Qt::Key_Return);
    QTRY_VERIFY(!isOpen(w, "typedWordSheet"));
    QTRY_COMPARE_WITH_TIMEOUT(text(w, "outputText"), "OK\n", 10000);
    QStringList asked;
    for (const SimRequest &request : api.requests())
        asked.append(request.target());
    // Before the restart's question, the address was asked who it is; once.
    QCOMPARE(asked, (QStringList{"/api/cfg", "/api", "/api/errclear"}));
}

// A box answering with a 3 MB JSON document: the page lays out only a bounded start of it, in
// pieces as they come into view, and says how much it shows; Copy takes the whole answer.
void TestLanServicePages::largeAnswerShownInPart()
{
    QByteArray body = "[";
    while (body.size() < 3'000'000)
        body += R"({"h":1,"pv_wh":1200,"note":"sampled on schedule"},)";
    body.back() = ']';
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, &body] {
        QTcpSocket *socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, &body] {
            if (!socket->readAll().contains("\r\n\r\n"))
                return;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    });
    SessionFixture fixture;
    Window w(fixture, "lan",
             [&server](BoxSession::Options &options) { options.lanPort = server.serverPort(); });
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    auto *lan = w.pageModel<LanPageModel>();
    lan->setHost("127.0.0.1");
    w.click(w.item("lanAction_history"));
    QTRY_VERIFY_WITH_TIMEOUT(w.item("outputBox")->isVisible(), 20000);

    QVERIFY(lan->output().toUtf8().size() <= LanCatalog::previewLimit);
    QVERIFY(lan->output().startsWith(QString::fromUtf8(body.first(1000))));
    QVERIFY(w.item("outputNote")->isVisible());
    QVERIFY2(text(w, "outputNote").startsWith("Showing the first 256 KiB of 3.0 MB"),
             qPrintable(text(w, "outputNote")));
    QVERIFY(w.item("saveAnswer")->isVisible());
    // Only the pieces in view are laid out.
    QVERIFY(nextFrame(w.window));
    const qsizetype pieces = lan->outputPieces().size();
    QVERIFY(pieces > 100);
    const QObjectList made = Window::findAllIn(
        w.item("outputText"), [](const QObject *o) { return o->inherits("QQuickTextEdit"); });
    QVERIFY2(!made.isEmpty() && made.size() < 20, qPrintable(QString::number(made.size())));

    w.click(w.item("copyOutput"));
    QCOMPARE(QGuiApplication::clipboard()->text().size(), body.size());
}

QTEST_MAIN(TestLanServicePages)
// Another box answers at the address: at the smallest window, its long answer is scrolled into
// view without taking the notice that names both boxes out of it.
void TestLanServicePages::otherBoxNoticeStaysInView()
{
    LanApi::Options other;
    other.uid = QStringLiteral("LN-0B0B0B0B");
    LanApi api(other);
    QVERIFY(api.listen());
    SessionFixture fixture;
    Window w(fixture, {}, [&api](BoxSession::Options &options) { options.lanPort = api.port(); });
    w.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.window));
    w.window->resize(w.window->minimumSize());
    w.session->receive("dev=LN-7F3A21C4\nip=127.0.0.1\n");
    w.selectPage(lanPageRow);
    QCOMPARE(w.pageName(), "lanPage");

    w.click(w.item("lanAction_api"));
    QTRY_VERIFY_WITH_TIMEOUT(w.item("otherBoxNotice")->isVisible(), 10000);
    w.click(w.item("lanAction_history"));
    QTRY_VERIFY_WITH_TIMEOUT(text(w, "outputText").contains("pv_wh"), 10000);
    QVERIFY(QQuickTest::qWaitForPolish(w.window));
    QVERIFY(nextFrame(w.window));
    auto *flick = w.page()->property("contentItem").value<QQuickItem *>();
    QQuickItem *notice = w.item("otherBoxNotice");
    const QRectF shown =
        notice->mapRectToItem(flick, QRectF(0, 0, notice->width(), notice->height()));
    QVERIFY2(shown.top() >= 0 && shown.bottom() <= flick->height(),
             qPrintable(QStringLiteral("notice at %1..%2 of %3")
                            .arg(shown.top())
                            .arg(shown.bottom())
                            .arg(flick->height())));
}

#include "tst_lanservicepages.moc"
