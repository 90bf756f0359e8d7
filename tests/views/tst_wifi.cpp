// SPDX-License-Identifier: GPL-3.0-or-later
// The Wi-Fi page's view model: the box's own Wi-Fi from its console, the refusals of the form,
// the confirmed send with its answer and its follow-up status request (also after the page has
// gone), and this computer's networks from a mock NetworkManager.
#include "HostNetworkRows.h"
#include "MockNetworkManager.h"
#include "SessionFixture.h"
#include "common/DialogAsker.h"
#include "common/Strings.h"
#include "wifi/WifiModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using Ap = MockNetworkManager::Ap;

namespace {

QString dropLine(int reason)
{
    return QStringLiteral("W (1) wifi_mgr: STA відвалився: причина %1 (X), RSSI був -70")
        .arg(reason);
}

// Scans once through the model, as the page's appearance does.
void appearAndWait(WifiModel &model)
{
    model.appear();
    QTRY_VERIFY_WITH_TIMEOUT(!model.scanning(), 10000);
}

// A simulated box that starts quietly.
BoxConsole::Options quietBox()
{
    BoxConsole::Options options;
    options.bootBanner = false;
    return options;
}

} // namespace

class TestWifi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boxWifi_data();
    void boxWifi();
    void refusedSend_data();
    void refusedSend();
    void liveErrors();
    void confirmedSend_data();
    void confirmedSend();
    void hostList();
    void hostNote_data();
    void hostNote();
};

void TestWifi::initTestCase()
{
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
}

void TestWifi::boxWifi_data()
{
    QTest::addColumn<QStringList>("console");
    QTest::addColumn<QStringList>("shown"); // ssid, ip, rssi and last drop lines

    QTest::newRow("nothing reported")
        << QStringList{} << QStringList{"Network: unknown", "Address: not connected", "", ""};
    QTest::newRow("-60 is good") << QStringList{"мережа=Office ip=192.168.1.7 rssi=-60"}
                                 << QStringList{"Network: Office", "Address: 192.168.1.7",
                                                "Signal: -60 dBm (good)", ""};
    QTest::newRow("-61 is fair") << QStringList{"rssi=-61"}
                                 << QStringList{"Network: unknown", "Address: not connected",
                                                "Signal: -61 dBm (fair)", ""};
    QTest::newRow("-71 is weak") << QStringList{"rssi=-71"}
                                 << QStringList{"Network: unknown", "Address: not connected",
                                                "Signal: -71 dBm (weak)", ""};
    QTest::newRow("-81 is bad, no address")
        << QStringList{"мережа=Office ip=- rssi=-81"}
        << QStringList{"Network: Office", "Address: not connected", "Signal: -81 dBm (bad)", ""};
    QTest::newRow("the last of two drops")
        << QStringList{dropLine(201), dropLine(15)}
        << QStringList{"Network: unknown", "Address: not connected", "",
                       "Last drop: reason 15, " + Strings::text("wifi.reason.handshake")};
}

void TestWifi::boxWifi()
{
    QFETCH(QStringList, console);
    QFETCH(QStringList, shown);
    SessionFixture fixture;
    auto session = fixture.session();
    WifiModel model;
    model.setSession(session.get());
    for (const QString &line : console)
        session->receive((line + '\n').toUtf8());
    QCOMPARE(
        (QStringList{model.ssidLine(), model.ipLine(), model.rssiLine(), model.lastDropLine()}),
        shown);
}

// A refused form says why under the field at fault, asks nothing and sends nothing.
void TestWifi::refusedSend_data()
{
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("ssidKey");
    QTest::addColumn<QString>("passwordKey");

    QTest::newRow("space in the name") << "My Net"
                                       << "password1"
                                       << "err.wifi.ssid_space"
                                       << "";
    QTest::newRow("open network") << "Office"
                                  << ""
                                  << ""
                                  << "err.wifi.open_unsupported";
    QTest::newRow("trailing space") << "Office"
                                    << "password1 "
                                    << ""
                                    << "err.wifi.psk_trailing_space";
    QTest::newRow("both at once") << "ps"
                                  << "short"
                                  << "err.wifi.ssid_ps"
                                  << "err.wifi.psk_len";
}

void TestWifi::refusedSend()
{
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(QString, ssidKey);
    QFETCH(QString, passwordKey);
    SessionFixture fixture;
    BoxConsole *box = fixture.startBox("ttyACM0", quietBox());
    QVERIFY(box);
    auto session = fixture.session();
    session->connect();
    QVERIFY(session->conn().isConnected());
    DialogAsker asker;
    WifiModel model;
    model.setSession(session.get());
    model.setAsker(&asker);
    model.setSsid(ssid);
    model.setPassword(password);
    model.start();
    QCOMPARE(model.ssidError(), ssidKey.isEmpty() ? QString() : Strings::text(ssidKey));
    QCOMPARE(model.passwordError(), passwordKey.isEmpty() ? QString() : Strings::text(passwordKey));
    QVERIFY(!model.confirming());
    QCOMPARE(asker.asking(), "");
    QVERIFY(!model.answerShown());
    // Mended, the same form asks for confirmation and the message is gone.
    model.setSsid("Office");
    model.setPassword("password1");
    model.start();
    QCOMPARE(model.ssidError(), QString());
    QCOMPARE(model.passwordError(), QString());
    QVERIFY(model.confirming());
    QCOMPARE(asker.asking(), "confirm");
    QCOMPARE(asker.title(), Strings::text("confirm.title"));
    QCOMPARE(asker.message(), QString("Send the network Office to the box?"));
    QCOMPARE(model.confirmText(), asker.message());
    asker.no();
    QVERIFY(!model.confirming());
    // Whatever went out before reaches the box ahead of a line sent now.
    QCOMPARE(session->send("PING"), SendResult::sent);
    QTRY_VERIFY_WITH_TIMEOUT(!box->received().isEmpty(), 5000);
    QCOMPARE(box->received(), QStringList{"PING"});
}

// The form checks each field as it is typed: every fault shows at once, under its own field, and
// goes when it is mended; a field not typed into yet says nothing until Send is pressed.
void TestWifi::liveErrors()
{
    WifiModel model;
    const auto errors = [&model] { return QStringList{model.ssidError(), model.passwordError()}; };
    const auto text = [](const char *key) { return Strings::text(QString::fromLatin1(key)); };
    QCOMPARE(errors(), (QStringList{"", ""}));
    model.setSsid("My Net");
    QCOMPARE(errors(), (QStringList{text("err.wifi.ssid_space"), ""}));
    model.setPassword("short");
    QCOMPARE(errors(), (QStringList{text("err.wifi.ssid_space"), text("err.wifi.psk_len")}));
    model.setSsid("MyNet");
    QCOMPARE(errors(), (QStringList{"", text("err.wifi.psk_len")}));
    model.setPassword("long enough");
    QCOMPARE(errors(), (QStringList{"", ""}));
    model.setSsid("");
    QCOMPARE(errors(), (QStringList{text("err.wifi.ssid_empty"), ""}));

    // Send on an untouched form names both faults.
    WifiModel fresh;
    fresh.start();
    QCOMPARE((QStringList{fresh.ssidError(), fresh.passwordError()}),
             (QStringList{text("err.wifi.ssid_empty"), text("err.wifi.open_unsupported")}));
}

// Yes sends the line (masked in the log), shows the box's answer, and some time later asks for
// "info" and then "provision", whether the page stayed or not.
void TestWifi::confirmedSend_data()
{
    QTest::addColumn<bool>("leavePage");
    QTest::newRow("page stays") << false;
    QTest::newRow("page left") << true;
}

void TestWifi::confirmedSend()
{
    QFETCH(bool, leavePage);
    SessionFixture fixture;
    BoxConsole *box = fixture.startBox("ttyACM0", quietBox());
    QVERIFY(box);
    auto session = fixture.session();
    session->connect();
    DialogAsker asker;
    auto model = std::make_unique<WifiModel>();
    model->setSession(session.get());
    model->setAsker(&asker);
    model->setFollowUp(300ms);
    model->setSsid("Office");
    model->setPassword("zebra crossing");
    model->start();
    QVERIFY(model->confirming());
    asker.yes();
    QVERIFY(!model->confirming());
    QVERIFY(model->answerShown());
    QCOMPARE(model->outcomeKind(), "sent");
    QCOMPARE(model->outcome(), Strings::format("wifi.outcome.sent", {"Office"}));
    if (leavePage) {
        model.reset();
    } else {
        QTRY_VERIFY(model->answer().contains(">> wifi: облікові дані збережено, мережа=Office"));
        // Once the box reports the network with an address, the page says it in words.
        QTRY_COMPARE(model->outcomeKind(), "joined");
        QCOMPARE(model->outcome(),
                 Strings::format("wifi.outcome.joined", {"Office", "192.168.1.77"}));
    }

    QTRY_COMPARE_WITH_TIMEOUT(
        box->received(), (QStringList{"wifi Office zebra crossing", "info", "provision"}), 10000);
    QStringList sent;
    for (const LogLine &line : session->lines()) {
        if (line.sent)
            sent.append(line.text);
        QVERIFY2(!line.text.contains("zebra"), qPrintable(line.text));
    }
    QCOMPARE(sent.size(), 3);
    QVERIFY(sent.first().startsWith(QString::fromUtf8("→ wifi Office ")));
}

// The host's networks with their notes; a click fills the name and keeps the passphrase; the
// page scans when it appears only if it has nothing listed; the rescan button always scans.
void TestWifi::hostList()
{
    MockNetworkManager nm;
    QVERIFY2(nm.start(), qPrintable(nm.error()));
    const QString wlan = nm.addWifiDevice();
    QVERIFY(nm.join(wlan, nm.addAp(wlan, {"Home", 2437, 80})));
    nm.addAp(wlan, {"Lab 5G", 5180, 90});
    nm.addAp(wlan, {"Guest Net", 2412, 50});

    WifiModel model;
    model.setHost(new HostWifi(nm.bus(), HostWifi::Timings{0ms, 10ms}));
    QSignalSpy scans(model.host(), &HostWifi::scanningChanged);
    appearAndWait(model);
    QCOMPARE(scans.count(), 2);
    QStringList rows;
    for (const QVariant &row : model.networks()) {
        const QVariantMap r = row.toMap();
        QStringList parts{r["ssid"].toString()};
        for (const char *note : {"currentNote", "band5Note", "spaceNote", "signal"}) {
            if (!r[note].toString().isEmpty())
                parts.append(r[note].toString());
        }
        rows.append(parts.join(" | "));
    }
    QCOMPARE(rows, (QStringList{
                       "Lab 5G | 5 GHz: the box cannot join | name has a space | -46 dBm",
                       "Home | this computer's network | -52 dBm",
                       "Guest Net | name has a space | -70 dBm",
                   }));
    QCOMPARE(model.hostNote(), QString());

    model.setPassword("kept1234");
    model.pick("Lab 5G");
    QCOMPARE(model.ssid(), "Lab 5G");
    QCOMPARE(model.password(), "kept1234");
    model.start();
    QCOMPARE(model.ssidError(), Strings::text("err.wifi.ssid_space"));

    appearAndWait(model);
    QCOMPARE(scans.count(), 2);
    model.rescan();
    QVERIFY(model.scanning());
    QTRY_VERIFY_WITH_TIMEOUT(!model.scanning(), 10000);
    QCOMPARE(scans.count(), 4);
}

// What stands in for an empty list says why it is empty.
void TestWifi::hostNote_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("key");

    QTest::newRow("no NetworkManager") << "logind"
                                       << "wifi.mac_no_service";
    QTest::newRow("no Wi-Fi device") << "ethernet"
                                     << "wifi.mac_no_device";
    QTest::newRow("nothing around") << "empty"
                                    << "wifi.mac_none";
    QTest::newRow("scan refused, list known") << "refused scan"
                                              << "";
    QTest::newRow("no list at all") << "refused list"
                                    << "wifi.mac_scan_failed";
}

void TestWifi::hostNote()
{
    QFETCH(QString, host);
    QFETCH(QString, key);
    MockNetworkManager nm;
    if (host == "logind") {
        QVERIFY2(nm.DbusMock::start("logind"), qPrintable(nm.error()));
    } else {
        QVERIFY2(nm.start(), qPrintable(nm.error()));
        if (host == "ethernet") {
            nm.addEthernetDevice();
        } else {
            const QString wlan = nm.addWifiDevice();
            if (host != "empty")
                nm.addAp(wlan, {"Home", 2437, 80});
            if (host.startsWith("refused"))
                QVERIFY(nm.refuseScan(wlan));
            if (host == "refused list")
                QVERIFY(nm.refuseList(wlan));
        }
    }
    WifiModel model;
    model.setHost(new HostWifi(nm.bus(), HostWifi::Timings{0ms, 10ms}));
    appearAndWait(model);
    QCOMPARE(model.hostNote(), key.isEmpty() ? QString() : Strings::text(key));
    QCOMPARE(model.networks().isEmpty(), !key.isEmpty());
}

QTEST_MAIN(TestWifi)
#include "tst_wifi.moc"
