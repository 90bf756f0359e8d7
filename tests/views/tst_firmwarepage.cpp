// The firmware page in the real window, offscreen, against the simulated box and offer service:
// a user types the code, presses Return, installs the offer and confirms, and watches the
// transfer to its end.
#include "../firmware/FlasherRig.h"
#include "OpenWindow.h"
#include "common/Strings.h"
#include "shell/AppWindow.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

class TestFirmwarePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void checkOfferConfirmSendFinish();
};

void TestFirmwarePage::initTestCase()
{
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
}

void TestFirmwarePage::checkOfferConfirmSendFinish()
{
    FlasherRig rig;
    BoxConsole::Options box;
    box.nextVersion = QStringLiteral("2.5.0");
    OfferService::Options offer;
    offer.imageSize = 40 * 1024;
    QVERIFY(rig.start(box, offer));

    QQmlApplicationEngine engine;
    qputenv("KITEWELL_PAGE", "firmware");
    QQuickWindow *window = AppWindow::open(engine, rig.session.get(), rig.flasher.get());
    qunsetenv("KITEWELL_PAGE");
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const auto find = [window](const char *name) {
        return window->findChild<QQuickItem *>(QString::fromLatin1(name));
    };

    // What the page shows while the image goes out.
    QStringList seenWhileSending;
    QObject::connect(rig.flasher.get(), &FirmwareFlasher::phaseChanged, window, [&] {
        if (rig.flasher->phase().kind != Phase::Kind::sending)
            return;
        for (const char *name : {"transferBlock", "keepCable", "transferCancel"}) {
            if (find(name)->isVisible())
                seenWhileSending.append(QString::fromLatin1(name));
        }
    });

    QVERIFY(!find("checkButton")->isEnabled());
    click(window, find("codeField"));
    type(window, "K7M2-Q9XA");
    QVERIFY(find("checkButton")->isEnabled());
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(find("offerBlock")->isVisible(), 10000);
    QVERIFY(find("offerText")->property("text").toString().contains("2.5.0"));

    click(window, find("flashButton"));
    // The window's one confirmation dialog.
    QObject *dialog = window->findChild<QObject *>("confirmDialog");
    const auto inDialog = [dialog](const char *name) {
        return qobject_cast<QQuickItem *>(Window::findIn(dialog, QString::fromLatin1(name)));
    };
    QTRY_VERIFY(inDialog("confirmYes") && inDialog("confirmYes")->isVisible());
    QCOMPARE(inDialog("confirmMessage")->property("text").toString(),
             Strings::text("fw.confirm.text"));
    click(window, inDialog("confirmYes"));

    QTRY_VERIFY_WITH_TIMEOUT(find("outcome")->isVisible(), 30000);
    QCOMPARE(rawValue(rig.flasher->phase().kind), "finished");
    QCOMPARE(find("outcome")->property("text").toString(),
             QString("Updated: the box now runs 2.5.0."));
    QVERIFY(find("cableFree")->isVisible());
    QVERIFY(!find("keepCable")->isVisible());
    QVERIFY(seenWhileSending.contains("transferBlock"));
    QVERIFY(seenWhileSending.contains("keepCable"));
    QVERIFY(seenWhileSending.contains("transferCancel"));
    QCOMPARE(find("currentValue")->property("text").toString(), "2.5.0");

    // Return outside the code field is the page's Check too: the box is now up to date.
    window->findChild<QQuickItem *>("sidebar")->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(rawValue(rig.flasher->phase().kind), "upToDate", 10000);
}

QTEST_MAIN(TestFirmwarePage)
#include "tst_firmwarepage.moc"
