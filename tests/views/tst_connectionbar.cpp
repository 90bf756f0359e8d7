// SPDX-License-Identifier: GPL-3.0-or-later
// The connection bar's view model: port labels, the status badge, the picker, connect and
// disconnect, the orphan warning and the support report's save step.
#include "SessionFixture.h"
#include "bar/ConnectionBarModel.h"
#include "bar/PortLabels.h"
#include "common/Callout.h"
#include "common/DialogAsker.h"
#include "common/Strings.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Tests the connection bar's model without any QML. The label and badge tables call plain
// functions in PortLabels; the other tests take a session from SessionFixture, which stands in for
// ports, boxes and USB devices, attach it to a ConnectionBarModel and read the model's properties
// after each step. The report tests also attach a DialogAsker, which holds the pending question
// until the test answers it, and one attaches a flasher whose phase is set by hand. Connecting and
// picking are checked at once, while reports and ports that come and go are polled with a timeout.
class TestConnectionBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void portLabel_data();
    void portLabel();
    void badge_data();
    void badge();
    void noPorts();
    void pickConnectDisconnect();
    void selectionFollowsReturningBox();
    void orphanTooltip();
    void reportOnceAtATime();
    void noReportWhileFlashing_data();
    void noReportWhileFlashing();
};

void TestConnectionBar::initTestCase()
{
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
}

void TestConnectionBar::portLabel_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("label");
    // The path has no entry in the identity map, so it is shown whole, with no box or chip part.
    QTest::newRow("no identity") << "/dev/ttyUSB7"
                                 << "/dev/ttyUSB7";
    // The learned UID wins over the USB serial, which is "0001" for this port and does not appear
    // in the label.
    QTest::newRow("learned UID") << "/dev/ttyUSB0"
                                 << "LN-AAA · CP210x · ttyUSB0";
    // Nothing has been learned for this port, so the UID comes from the serial: 7c:df:a1:0b:22:3e
    // loses its colons, goes to upper case and gets the LN- prefix.
    QTest::newRow("UID from the USB serial") << "/dev/ttyACM0"
                                             << "LN-7CDFA10B223E · ESP32 USB · ttyACM0";
    // An entry without serial or UID still gets the three-part label, with a placeholder for the
    // box. The "cu." in front of the device name is dropped along with /dev/.
    QTest::newRow("UID unknown") << "/dev/cu.usbserial-1"
                                 << "Box unknown · Serial · usbserial-1";
}

void TestConnectionBar::portLabel()
{
    QFETCH(QString, path);
    QFETCH(QString, label);
    // Fields are path, chip, USB serial and learned UID; the last two are optional. The map's key
    // repeats the path.
    const IdentityMap identities{
        {"/dev/ttyUSB0", {"/dev/ttyUSB0", UsbChip::cp210x, "0001", "LN-AAA"}},
        {"/dev/ttyACM0", {"/dev/ttyACM0", UsbChip::espNative, "7c:df:a1:0b:22:3e", std::nullopt}},
        {"/dev/cu.usbserial-1",
         {"/dev/cu.usbserial-1", UsbChip::unknown, std::nullopt, std::nullopt}},
    };
    QCOMPARE(PortLabels::label(path, identities), label);
}

void TestConnectionBar::badge_data()
{
    QTest::addColumn<ConnState>("conn");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QColor>("color");
    // The badge carries a string key, not the text; the model's badgeText() is where the tests see
    // the English words.
    QTest::newRow("connected") << ConnState::connected("/dev/a") << "bar.state.connected"
                               << "circle.fill" << Tint::green();
    QTest::newRow("waiting") << ConnState::waitingReturn("/dev/a") << "bar.state.waiting"
                             << "arrow.triangle.2.circlepath" << Tint::orange();
    QTest::newRow("failed") << ConnState::failed("/dev/a") << "bar.state.failed"
                            << "exclamationmark.triangle.fill" << Tint::red();
    QTest::newRow("disconnected") << ConnState::disconnected() << "bar.state.disconnected"
                                  << "circle" << Tint::secondary();
}

void TestConnectionBar::badge()
{
    QFETCH(ConnState, conn);
    QFETCH(QString, key);
    QFETCH(QString, icon);
    QFETCH(QColor, color);
    // Compares key, icon and colour as one value, so a mismatch in any of them fails the row.
    QCOMPARE(PortLabels::badge(conn), (StatusBadge{key, icon, color}));
}

void TestConnectionBar::noPorts()
{
    SessionFixture fixture;
    auto session = fixture.session();
    ConnectionBarModel bar;
    bar.setSession(session.get());
    const QVariantList entries = bar.entries();
    // An empty port list still yields one entry, a placeholder whose null path tells it apart from
    // a real port.
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].toMap().value("label").toString(), "No serial ports");
    QVERIFY(entries[0].toMap().value("path").isNull());
    QCOMPARE(bar.currentIndex(), 0);
    QVERIFY(!bar.canConnect());
    // Called although canConnect() is false: the model itself has to ignore it, not just the
    // button, and the state stays disconnected.
    bar.connectPort();
    QCOMPARE(session->conn(), ConnState::disconnected());
    QCOMPARE(bar.badgeText(), "Not connected");
    QVERIFY(!bar.hasOrphans());
}

void TestConnectionBar::pickConnectDisconnect()
{
    SessionFixture fixture;
    QVERIFY(fixture.startBox("ttyACM2"));
    QVERIFY(fixture.startBox("ttyACM3"));
    auto session = fixture.session();
    ConnectionBarModel bar;
    bar.setSession(session.get());
    // The spies start after setSession(), so signals from attaching the session are not counted.
    QSignalSpy ports(&bar, &ConnectionBarModel::portsChanged);
    QSignalSpy conn(&bar, &ConnectionBarModel::connChanged);
    const QVariantList entries = bar.entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[1].toMap().value("path").toString(), fixture.path("ttyACM3"));
    // Not on USB as far as the fake sysfs tells, and no box seen on it yet; outside /dev the
    // whole path is shown.
    QCOMPARE(entries[1].toMap().value("label").toString(),
             "Box unknown · Serial · " + fixture.path("ttyACM3"));
    // Without a pick the first port is the current one.
    QCOMPARE(bar.currentIndex(), 0);

    bar.select(1);
    // The pick is stored in the session as a path, not as a row number, so it keeps its meaning
    // when the list changes.
    QCOMPARE(session->selectedPort(), std::optional(fixture.path("ttyACM3")));
    QCOMPARE(bar.currentIndex(), 1);
    // Picking may announce the list more than once, so only a lower limit is checked, unlike the
    // connection signal below.
    QVERIFY(ports.size() >= 1);
    QVERIFY(bar.canConnect());
    bar.connectPort();
    // No wait here: connectPort() has finished connecting when it returns.
    QVERIFY(bar.connected());
    QCOMPARE(session->conn(), ConnState::connected(fixture.path("ttyACM3")));
    QCOMPARE(bar.badgeIcon(), "circle.fill");
    // One connect gives exactly one signal, with no extra one for a state in between.
    QCOMPARE(conn.size(), 1);
    bar.disconnectPort();
    QVERIFY(!bar.connected());
    QCOMPARE(bar.badgeText(), "Not connected");
}

// The picker names the port that is connected: a box that comes back on its own port after the
// user picked another one while it was away is selected again, and the report says so.
void TestConnectionBar::selectionFollowsReturningBox()
{
    SessionFixture fixture;
    BoxConsole *boxA = fixture.startBox("ttyACM0");
    QVERIFY(boxA);
    QVERIFY(fixture.startBox("ttyACM1"));
    BoxSession::Options options = fixture.options();
    // The session receives its options when it is constructed, so the shorter pacing has to be set
    // before that.
    options.timings.reportPacing = std::chrono::milliseconds(10);
    // Declared before the model, so it is destroyed after it and the model's pointer stays valid
    // for as long as the model exists.
    BoxSession session(options);
    ConnectionBarModel bar;
    bar.setSession(&session);
    QCOMPARE(bar.currentIndex(), 0);
    bar.connectPort();
    QVERIFY(bar.connected());

    boxA->vanish();
    // The badge and the port list are waited for separately, since they need not change in the
    // same moment. Row 0 can be picked as the other box only once the lost port has left the list.
    QTRY_COMPARE_WITH_TIMEOUT(bar.badgeText(), "Waiting for the port", 5000);
    QTRY_COMPARE_WITH_TIMEOUT(bar.entries().size(), 1, 5000);
    bar.select(0); // the other box's port, the only one listed
    QCOMPARE(session.selectedPort(), std::optional(fixture.path("ttyACM1")));
    QVERIFY(boxA->reappear());
    QTRY_VERIFY_WITH_TIMEOUT(bar.connected(), 5000);
    QCOMPARE(session.conn(), ConnState::connected(fixture.path("ttyACM0")));
    // Row 0 was also the current one while it stood for ttyACM1, so the index alone proves little;
    // the path on the next line shows that the row is ttyACM0 again.
    QCOMPARE(bar.currentIndex(), 0);
    QCOMPARE(bar.entries().at(0).toMap().value("path"), fixture.path("ttyACM0"));

    DialogAsker asker;
    bar.setAsker(&asker);
    bar.startReport();
    // The question about a file comes once the report is finished and on the clipboard, so waiting
    // for it makes the clipboard ready to read.
    QTRY_COMPARE_WITH_TIMEOUT(asker.asking(), "file", 10000);
    const QString report = QGuiApplication::clipboard()->text();
    // The line breaks on both sides make this match the whole port line, not a longer path that
    // begins the same way.
    QVERIFY2(report.contains("\nport: " + fixture.path("ttyACM0") + "\n"),
             qPrintable(report.left(200)));
    asker.no();
    QTRY_VERIFY_WITH_TIMEOUT(!bar.reportBusy(), 5000);
}

void TestConnectionBar::orphanTooltip()
{
    SessionFixture fixture;
    // The adapters are added before the session is made, so they are there the first time it looks
    // at USB. Neither gets a serial port, which is what makes it an orphan.
    fixture.sysfs().addUsb({1, "4", 0x1a86, 0x7523, std::nullopt, 0});
    fixture.sysfs().addUsb({1, "5", 0x0403, 0x6001, std::nullopt, 0});
    auto session = fixture.session();
    ConnectionBarModel bar;
    bar.setSession(session.get());
    QVERIFY(bar.hasOrphans());
    // One sentence per adapter, in the order they were added, joined by a line break with none at
    // the end.
    QCOMPARE(bar.orphanTooltip(),
             "A USB-serial adapter (CH34x) is plugged in but has no serial port. Check the cable "
             "or the driver.\n"
             "A USB-serial adapter (FTDI) is plugged in but has no serial port. Check the cable "
             "or the driver.");
}

void TestConnectionBar::reportOnceAtATime()
{
    SessionFixture fixture;
    auto session = fixture.session();
    // Feeds the text in as if a box had sent it, with no port open. The dev= line supplies the ID
    // expected in the file name below, and "hello" marks the log text expected in the report.
    session->receive("dev=LN-42\nhello\n");
    ConnectionBarModel bar;
    DialogAsker asker;
    bar.setSession(session.get());
    bar.setAsker(&asker);
    QSignalSpy busy(&bar, &ConnectionBarModel::reportBusyChanged);
    int asked = 0;
    // Adds 1 when the question becomes "file" and 0 for any other change, such as the question
    // being cleared after an answer.
    connect(&asker, &DialogAsker::askingChanged, this, [&] { asked += asker.asking() == u"file"; });

    bar.startReport();
    bar.startReport(); // a second press while the first report is being made
    QVERIFY(bar.reportBusy());
    QTRY_COMPARE_WITH_TIMEOUT(asked, 1, 10000);
    // The report is on the clipboard before the dialog is answered.
    const QString report = QGuiApplication::clipboard()->text();
    QVERIFY(report.contains("hello"));
    QVERIFY(asker.proposedFile().fileName().startsWith("larkspan-LN-42-"));
    QCOMPARE(asker.title(), "The report is already on the clipboard. Save a copy as a file?");
    // The run lasts until the dialog is answered, not just until the text is ready.
    QVERIFY(bar.reportBusy());

    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    // Answers the question with a path in a temporary directory, which is removed with its
    // contents when the test ends.
    asker.choose(QUrl::fromLocalFile(path));
    QTRY_VERIFY_WITH_TIMEOUT(!bar.reportBusy(), 5000);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The saved file must hold the same text as the clipboard, encoded as UTF-8.
    QCOMPARE(QString::fromUtf8(file.readAll()), report);

    // Cancelled: no file, and the button works again. The second press made no run of its own:
    // two runs, each busy and then not.
    bar.startReport();
    QTRY_COMPARE_WITH_TIMEOUT(asked, 2, 10000);
    asker.no();
    QTRY_VERIFY_WITH_TIMEOUT(!bar.reportBusy(), 5000);
    QCOMPARE(busy.size(), 4);
    QCOMPARE(asked, 2);
}

// A firmware update owns the line to the box for its transfer: the report waits until it is over.
void TestConnectionBar::noReportWhileFlashing_data()
{
    using Kind = FirmwareFlasher::Phase::Kind;
    QTest::addColumn<FirmwareFlasher::Phase>("phase");
    QTest::addColumn<bool>("canReport");
    using P = FirmwareFlasher::Phase;
    // A report is allowed in the four phases where no step is running: idle, offered, finished and
    // failed. The six others block it, including identifying and checking, which come before any
    // transfer.
    QTest::newRow("idle") << P::of(Kind::idle) << true;
    QTest::newRow("identifying") << P::of(Kind::identifying) << false;
    QTest::newRow("checking") << P::of(Kind::checking) << false;
    QTest::newRow("offered") << P::offered({}) << true;
    QTest::newRow("downloading") << P::of(Kind::downloading) << false;
    QTest::newRow("waiting for READY") << P::of(Kind::waitingReady) << false;
    QTest::newRow("sending") << P::sending(3, 20) << false;
    QTest::newRow("rebooting") << P::of(Kind::rebooting) << false;
    QTest::newRow("finished") << P::finished("2.5.0") << true;
    QTest::newRow("failed") << P::failed("fw.err.no_ack") << true;
}

void TestConnectionBar::noReportWhileFlashing()
{
    QFETCH(FirmwareFlasher::Phase, phase);
    QFETCH(bool, canReport);
    SessionFixture fixture;
    auto session = fixture.session();
    // Refers to the session and is declared after it, so it is destroyed first.
    FirmwareFlasher flasher(*session);
    ConnectionBarModel bar;
    bar.setSession(session.get());
    bar.setFlasher(&flasher);
    DialogAsker asker;
    bar.setAsker(&asker);
    // The button starts enabled, which is what the signal count below is measured from.
    QVERIFY(bar.canReport());
    QSignalSpy changed(&bar, &ConnectionBarModel::canReportChanged);

    // Puts the flasher straight into the phase, so no box or download is needed.
    flasher.setPhase(phase);
    QCOMPARE(bar.canReport(), canReport);
    // A blocking phase turns true into false and signals once; in "offered" the value stays true,
    // so there must be no signal although the phase changed.
    QCOMPARE(changed.size(), canReport ? 0 : 1);
    // Called in blocked phases as well, to show that the model refuses by itself and does not
    // depend on a disabled button.
    bar.startReport();
    QCOMPARE(bar.reportBusy(), canReport);
    // A refused press starts nothing that could ask later.
    if (!canReport)
        return;
    // While the report runs the button is off too.
    QVERIFY(!bar.canReport());
    QTRY_COMPARE_WITH_TIMEOUT(asker.asking(), "file", 10000);
    asker.no();
    // canReport() is false while a report runs, so its return to true also shows that the
    // cancelled run has ended.
    QTRY_VERIFY_WITH_TIMEOUT(bar.canReport(), 10000);
}

QTEST_MAIN(TestConnectionBar)
#include "tst_connectionbar.moc"
