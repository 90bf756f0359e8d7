// SPDX-License-Identifier: GPL-3.0-or-later
// The firmware page in the real window, offscreen, against the simulated box and offer service:
// a user types the code, presses Return, installs the offer and confirms, and watches the
// transfer to its end; a box replugged on another version afterwards, and a box that falls silent
// and is then unplugged in the middle of a transfer.
#include "../firmware/FlasherRig.h"
#include "OpenWindow.h"
#include "common/Strings.h"
#include "shell/AppWindow.h"

#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <qcoro/qcorotask.h>

Q_IMPORT_QML_PLUGIN(KitewellPlugin)

class TestFirmwarePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void checkOfferConfirmSendFinish();
    void replugOnAnotherVersion();
    void silentBoxThenPulledCable();
};

namespace {

// The window on the firmware page over a started rig whose box is offered 2.5.0.
struct FirmwareWindow
{
    QQmlApplicationEngine engine;
    QQuickWindow *window = nullptr;

    bool open(FlasherRig &rig)
    {
        qputenv("KITEWELL_PAGE", "firmware");
        window = AppWindow::open(engine, rig.session.get(), rig.flasher.get());
        qunsetenv("KITEWELL_PAGE");
        if (!window)
            return false;
        window->show();
        return QTest::qWaitForWindowExposed(window);
    }
    QQuickItem *find(const char *name) const
    {
        return window->findChild<QQuickItem *>(QString::fromLatin1(name));
    }
    QString text(const char *name) const { return find(name)->property("text").toString(); }
};

bool offered(FlasherRig &rig, FlashFaults faults = {},
             FirmwareFlasher::Timings timings = quickTimings())
{
    BoxConsole::Options box;
    box.nextVersion = QStringLiteral("2.5.0");
    box.faults = faults;
    OfferService::Options offer;
    offer.imageSize = 40 * 1024;
    if (!rig.start(box, offer, timings))
        return false;
    rig.flasher->setCode(QStringLiteral("K7M2Q9XA"));
    QCoro::waitFor(rig.flasher->check());
    return rig.flasher->phase().kind == Phase::Kind::offered;
}

} // namespace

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
             Strings::format("fw.confirm.versions", {"1.4.2", "2.5.0"}) + u' ' +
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

// After an update the box is unplugged and a box on 1.4.2 is plugged in: the page shows what is
// connected now and tells the update as history, never as the box's state.
void TestFirmwarePage::replugOnAnotherVersion()
{
    FlasherRig rig;
    QVERIFY(offered(rig));
    FirmwareWindow w;
    QVERIFY(w.open(rig));
    QCoro::waitFor(rig.flasher->flash(*rig.flasher->phase().offer));
    QTRY_VERIFY(w.find("outcome")->isVisible());
    QCOMPARE(w.text("currentValue"), "2.5.0");
    QVERIFY(!w.find("history")->isVisible());

    const QString path = rig.fixture.path(QStringLiteral("ttyACM0"));
    rig.box->vanish();
    QTRY_COMPARE_WITH_TIMEOUT(rig.session->conn(), ConnState::waitingReturn(path), 5000);
    BoxConsole::Options older;
    older.bootBanner = false;
    BoxConsole *box = rig.fixture.startBox(QStringLiteral("ttyACM0"), older);
    QVERIFY(box);
    QTRY_COMPARE_WITH_TIMEOUT(rig.session->conn(), ConnState::connected(path), 5000);
    box->writeLine(QStringLiteral("dev=LN-SIM0001 fw=1.4.2"));

    QTRY_COMPARE_WITH_TIMEOUT(w.text("currentValue"), "1.4.2", 5000);
    QTRY_VERIFY(w.find("history")->isVisible());
    const QString at = QLocale().toString(rig.flasher->past()->at.time(), QLocale::ShortFormat);
    QCOMPARE(w.text("history"),
             QString("Updated to 2.5.0 at %1; the box now reports 1.4.2.").arg(at));
    QVERIFY(!w.find("outcome")->isVisible());
    QVERIFY(!w.find("cableFree")->isVisible());
    QCOMPARE(w.text("boxValue"), "LN-SIM0001");
}

// The box stops acknowledging: the transfer says it waits, without a countdown; the cable is then
// pulled and the page says so at once, with what the box still runs and what to do.
void TestFirmwarePage::silentBoxThenPulledCable()
{
    FlashFaults faults;
    faults.dropOkAt = 20;
    FirmwareFlasher::Timings timings = quickTimings();
    timings.ack = 60000ms;
    timings.stallAtLeast = 50ms;
    FlasherRig rig;
    QVERIFY(offered(rig, faults, timings));
    FirmwareWindow w;
    QVERIFY(w.open(rig));
    auto flash = rig.flasher->flash(*rig.flasher->phase().offer);

    QTRY_VERIFY_WITH_TIMEOUT(w.find("transferBlock")->isVisible() &&
                                 w.text("transferLine").contains("Waiting for the box…"),
                             20000);
    QVERIFY(!w.text("transferLine").contains("left"));
    QVERIFY(w.find("keepCable")->isVisible());

    rig.box->vanish();
    QTRY_VERIFY_WITH_TIMEOUT(w.find("outcome")->isVisible(), 20000);
    QCOMPARE(w.text("outcome"),
             QString("The cable was pulled during the update. The box still runs 1.4.2: the new "
                     "firmware was not installed. Plug the cable back in, then press Check "
                     "again."));
    QVERIFY(w.find("retryButton")->isVisible());
    QVERIFY(!w.find("cableFree")->isVisible());
    QVERIFY(!w.find("transferBlock")->isVisible());
    QVERIFY(flash.isReady());
}

QTEST_MAIN(TestFirmwarePage)
#include "tst_firmwarepage.moc"
