// SPDX-License-Identifier: GPL-3.0-or-later
// The Wi-Fi page in the real window, offscreen, over a simulated box and a mock NetworkManager:
// a user picks a network from the host's list, types the passphrase, presses Return, confirms,
// and sees the box's answer.
#include "MockNetworkManager.h"
#include "OpenWindow.h"
#include "SessionFixture.h"
#include "common/Strings.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

class TestWifiPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pickTypeSendConfirm();
};

void TestWifiPage::initTestCase()
{
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
}

void TestWifiPage::pickTypeSendConfirm()
{
    SessionFixture fixture;
    // The page scans on the system bus: this process's system bus is the mock.
    MockNetworkManager nm;
    QVERIFY2(nm.start(), qPrintable(nm.error()));
    const QString wlan = nm.addWifiDevice();
    nm.addAp(wlan, {"Workshop", 2437, 80});

    BoxConsole::Options quiet;
    quiet.bootBanner = false;
    BoxConsole *box = fixture.startBox("ttyACM0", quiet);
    QVERIFY(box);
    Window w(fixture, "wifi");
    QVERIFY(w.window);
    w.session->connect();
    QVERIFY(w.session->conn().isConnected());
    QQuickWindow *window = w.window;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const auto find = [&w](const char *name) { return w.find(name); };

    // The list's rows are the view's own items, reached through it.
    QQuickItem *list = find("hostList");
    QTRY_COMPARE_WITH_TIMEOUT(list->property("count").toInt(), 1, 15000);
    QQuickItem *row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0));
    QVERIFY(row);
    QCOMPARE(row->objectName(), "network_Workshop");
    click(window, row);
    QCOMPARE(find("ssidField")->property("text").toString(), "Workshop");

    QQuickItem *password = find("passwordField");
    click(window, password);
    type(window, "password1");
    // Masked until the switch shows it.
    QCOMPARE(password->property("displayText").toString().size(), 9);
    QVERIFY(!password->property("displayText").toString().contains("password"));
    click(window, find("showPassword"));
    QCOMPARE(password->property("displayText").toString(), "password1");

    click(window, password);
    QTest::keyClick(window, Qt::Key_Return);
    // The window's one confirmation dialog.
    QObject *dialog = window->findChild<QObject *>("confirmDialog");
    const auto inDialog = [dialog](const char *name) {
        return qobject_cast<QQuickItem *>(Window::findIn(dialog, QString::fromLatin1(name)));
    };
    QTRY_VERIFY(inDialog("confirmYes") && inDialog("confirmYes")->isVisible());
    QCOMPARE(inDialog("confirmMessage")->property("text").toString(),
             QString("Send the network Workshop to the box?"));
    click(window, inDialog("confirmYes"));

    QTRY_COMPARE_WITH_TIMEOUT(box->received(), QStringList{"wifi Workshop password1"}, 5000);
    QTRY_VERIFY(find("wifiAnswer")->isVisible());
    QTRY_VERIFY(find("answerText")->property("text").toString().contains("мережа=Workshop"));
}

QTEST_MAIN(TestWifiPage)
#include "tst_wifipage.moc"
