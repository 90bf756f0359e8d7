// SPDX-License-Identifier: GPL-3.0-or-later
// The LAN page's view model against the simulated box's LAN API on loopback: which actions ask
// first, what each answer shows, the crash dump saved to a real file, and the address rules.
#include "FileSizeLimit.h"
#include "LanApi.h"
#include "SessionFixture.h"
#include "common/DialogAsker.h"
#include "common/Strings.h"
#include "lan/LanPageModel.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace std::chrono_literals;

namespace {

const QString sampleUid = QStringLiteral("LN-7F3A21C4");

// Receives the URLs the page hands to the desktop.
class Browser : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestLanPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void address_data();
    void address();
    void hostOnAppearance_data();
    void hostOnAppearance();
    void outputFor_data();
    void outputFor();
    void redirectShown();
    void actions_data();
    void actions();
    void answersOfTheBox_data();
    void answersOfTheBox();
    void otherBoxAtTheAddress_data();
    void otherBoxAtTheAddress();
    void oneRequestAtATime();
    void pageClosedDuringARequest();
    void coredumpSaved_data();
    void coredumpSaved();
    void coredumpNotWritten();
    void copyPutsTheOutput();
    void openInTheBrowser();

private:
    // The page as the user finds it: the box reported its address and UID, and the requests go
    // to the simulated box's port.
    std::unique_ptr<LanPageModel> page();
    // Starts an action, answers its dialog with yes, and waits until the request is over.
    void runAction(LanPageModel &model, const QString &id);

    std::optional<SessionFixture> m_fixture; // fresh for every test function
    std::unique_ptr<BoxSession> m_session;
    std::unique_ptr<LanApi> m_api;
    std::unique_ptr<DialogAsker> m_asker; // answered as the window's dialogs would
    QTemporaryDir m_dir;
};

void TestLanPage::initTestCase()
{
    QCOMPARE(Strings::install(QCoreApplication::instance(), {"en"}), "en");
    QVERIFY(m_dir.isValid());
}

void TestLanPage::init()
{
    m_fixture.emplace();
    m_asker = std::make_unique<DialogAsker>();
    LanApi::Options options;
    options.uid = sampleUid;
    m_api = std::make_unique<LanApi>(options);
    QVERIFY(m_api->listen());
    // Every request goes to the simulated box's port, which also lets its loopback address count.
    BoxSession::Options sessionOptions = m_fixture->options();
    sessionOptions.lanPort = m_api->port();
    m_session = std::make_unique<BoxSession>(sessionOptions);
    m_session->receive(("uid=" + sampleUid + " ip=127.0.0.1\n").toUtf8());
}

void TestLanPage::cleanup()
{
    m_api.reset();
    m_session.reset();
    m_asker.reset();
    m_fixture.reset();
}

std::unique_ptr<LanPageModel> TestLanPage::page()
{
    auto model = std::make_unique<LanPageModel>();
    model->setSession(m_session.get());
    model->setAsker(m_asker.get());
    model->setLanTimings({.inactivity = 400ms, .total = 10s});
    model->appeared();
    return model;
}

void TestLanPage::runAction(LanPageModel &model, const QString &id)
{
    model.start(id);
    // The question comes once the address has said who it is.
    if (LanCatalog::action(id)->risk != Risk::read)
        QTRY_VERIFY_WITH_TIMEOUT(!m_asker->asking().isEmpty(), 10000);
    if (m_asker->asking() == u"word")
        QVERIFY(m_asker->erase(Strings::text("confirm.word")));
    m_asker->yes();
    QTRY_VERIFY_WITH_TIMEOUT(!model.working(), 10000);
}

void TestLanPage::address_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("valid");
    QTest::newRow("address") << "192.168.1.20" << true;
    QTest::newRow("zeros") << "0.0.0.0" << true;
    QTest::newRow("with a port") << "192.168.1.20:8080" << false;
    QTest::newRow("trailing space") << "192.168.1.20 " << false;
    QTest::newRow("leading space") << " 192.168.1.20" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("octet too large") << "192.168.1.256" << false;
    QTest::newRow("three parts") << "192.168.1" << false;
    QTest::newRow("five parts") << "192.168.1.20.1" << false;
    QTest::newRow("empty part") << "192..1.20" << false;
    QTest::newRow("name") << "box.local" << false;
}

// An address that is not valid disables every action and the browser button; no request is made.
void TestLanPage::address()
{
    QFETCH(QString, host);
    QFETCH(bool, valid);
    QCOMPARE(LanPageModel::isValidAddress(host), valid);

    auto model = page();
    model->setHost(host);
    QCOMPARE(model->hostValid(), valid);
    QCOMPARE(model->canRun(), valid);
    if (valid)
        return;
    for (const LanAction &action : LanCatalog::all())
        model->start(action.id);
    // A request under way would be working as it starts.
    QCOMPARE(m_asker->asking(), "");
    QVERIFY(!model->working());
    QVERIFY(m_api->requests().isEmpty());
}

void TestLanPage::hostOnAppearance_data()
{
    QTest::addColumn<QByteArray>("console"); // what the box printed
    QTest::addColumn<bool>("lanPort");       // a LAN port is set (the simulated box)
    QTest::addColumn<QString>("typed");      // the field before the page appeared
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("canTake");
    QTest::newRow("empty takes the box's") << QByteArray("ip=192.168.1.77\n") << false << ""
                                           << "192.168.1.77" << true;
    QTest::newRow("typed is kept") << QByteArray("ip=192.168.1.77\n") << false << "10.0.0.5"
                                   << "10.0.0.5" << true;
    QTest::newRow("no address reported") << QByteArray("rssi=-60\n") << false << ""
                                         << "" << false;
    QTest::newRow("box has none") << QByteArray("ip=-\n") << false << ""
                                  << "" << false;
    // Addresses no box has: the request would reach this computer or everyone.
    QTest::newRow("not on its network yet") << QByteArray("ip=0.0.0.0\n") << true << ""
                                            << "" << false;
    QTest::newRow("multicast") << QByteArray("ip=224.0.0.1\n") << true << ""
                               << "" << false;
    QTest::newRow("broadcast") << QByteArray("ip=255.255.255.255\n") << true << ""
                               << "" << false;
    QTest::newRow("loopback, real box") << QByteArray("ip=127.0.0.1\n") << false << ""
                                        << "" << false;
    QTest::newRow("loopback, simulated box") << QByteArray("ip=127.0.0.1\n") << true << ""
                                             << "127.0.0.1" << true;
    // The field holds an address alone; the port comes from the setting.
    QTest::newRow("printed with a port") << QByteArray("ip=192.168.1.77:8080\n") << false << ""
                                         << "192.168.1.77" << true;
}

void TestLanPage::hostOnAppearance()
{
    QFETCH(QByteArray, console);
    QFETCH(bool, lanPort);
    QFETCH(QString, typed);
    QFETCH(QString, host);
    QFETCH(bool, canTake);
    BoxSession::Options options = m_fixture->options();
    if (lanPort)
        options.lanPort = 8080;
    BoxSession session(options);
    LanPageModel model;
    QSignalSpy boxChanged(&model, &LanPageModel::boxChanged);
    model.setSession(&session);
    session.receive(console);
    QVERIFY(boxChanged.size() >= 2);
    model.setHost(typed);
    model.appeared();
    QCOMPARE(model.host(), host);
    QCOMPARE(model.canTakeFromBox(), canTake);
    model.setHost("10.9.9.9");
    model.takeFromBox();
    QCOMPARE(model.host(), canTake && typed.isEmpty() ? host
                           : canTake                  ? QStringLiteral("192.168.1.77")
                                                      : QStringLiteral("10.9.9.9"));
}

void TestLanPage::outputFor_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error"); // a failed request's description; empty: an answer
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("toSave");

    const QString prettyAB = "{\n    \"a\": 2,\n    \"b\": 1\n}\n";
    const QString auth = "The box asks for authorisation (HTTP 401).";
    QTest::newRow("api 200 sorted")
        << "api" << 200 << QByteArray(R"({"b":1,"a":2})") << "" << prettyAB << false;
    QTest::newRow("api 500 code first")
        << "api" << 500 << QByteArray(R"({"b":1,"a":2})") << ""
        << "The box failed to carry it out (HTTP 500).\n" + prettyAB << false;
    QTest::newRow("time text") << "time" << 200 << QByteArray("2024-05-14T09:30:00Z\n") << ""
                               << "2024-05-14T09:30:00Z\n"
                               << false;
    QTest::newRow("errclear 404")
        << "errclear" << 404 << QByteArray("not found\n") << ""
        << "The box's firmware has no such action (HTTP 404).\nnot found\n"
        << false;
    QTest::newRow("401 read") << "cfg" << 401 << QByteArray("{}") << "" << auth << false;
    QTest::newRow("401 action") << "ui_clear" << 401 << QByteArray() << "" << auth << false;
    QTest::newRow("401 download") << "coredump" << 401 << QByteArray("x") << "" << auth << false;
    QTest::newRow("dump stored") << "coredump" << 200
                                 << QByteArray("\x7f"
                                               "ELF")
                                 << ""
                                 << "" << true;
    QTest::newRow("no dump") << "coredump" << 404 << QByteArray("no coredump\n") << ""
                             << "The box has no crash dump." << false;
    QTest::newRow("empty dump") << "coredump" << 200 << QByteArray() << ""
                                << "HTTP 200\n"
                                << false;
    QTest::newRow("dump answer cut")
        << "coredump" << 500 << QByteArray(1990, 'x') + QByteArray(20, 'y') << ""
        << "The box failed to carry it out (HTTP 500).\n" + QString(1990, 'x') + QString(10, 'y')
        << false;
    // The cut falls inside "ї" (two bytes): the half left over becomes U+FFFD.
    QTest::newRow("dump answer cut in a character")
        << "coredump" << 503 << QByteArray(1999, 'x') + QString("їж").toUtf8() << ""
        << "The box failed to carry it out (HTTP 503).\n" + QString(1999, 'x') + QChar(0xFFFD)
        << false;
    QTest::newRow("restart dropped") << "restart" << 0 << QByteArray() << "Connection closed"
                                     << "Restart sent; the box dropped the connection as it "
                                        "restarted.\nConnection closed"
                                     << false;
    QTest::newRow("403") << "cfg" << 403 << QByteArray("no\n") << ""
                         << "The box refused access (HTTP 403).\nno\n"
                         << false;
    QTest::newRow("erase dropped")
        << "coredump_erase" << 0 << QByteArray() << "Connection closed"
        << "The box closed the connection before answering; it may or may not have erased.\n"
           "Connection closed"
        << false;
    QTest::newRow("read failed") << "api" << 0 << QByteArray() << "Connection refused"
                                 << "The box could not be reached.\nConnection refused" << false;
    QTest::newRow("download failed") << "coredump" << 0 << QByteArray() << "Host unreachable"
                                     << "The box could not be reached.\nHost unreachable" << false;
}

void TestLanPage::outputFor()
{
    QFETCH(QString, id);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    QFETCH(QString, output);
    QFETCH(bool, toSave);
    LanResult result;
    result.body = body;
    result.status = status;
    if (!error.isEmpty())
        result.error = LanError{LanError::Kind::transport,
                                error == u"Connection closed" ? QNetworkReply::RemoteHostClosedError
                                                              : QNetworkReply::UnknownNetworkError,
                                error};
    const std::optional<QString> shown = LanPageModel::outputFor(*LanCatalog::action(id), result);
    QCOMPARE(!shown.has_value(), toSave);
    if (shown)
        QCOMPARE(*shown, output);
}

// A redirect is shown as one, with where it pointed; its target is never the box's answer.
void TestLanPage::redirectShown()
{
    LanResult result;
    result.status = 302;
    result.body = "moved";
    result.redirect = QUrl("http://10.0.0.99/api/restart");
    QCOMPARE(LanPageModel::outputFor(*LanCatalog::action("restart"), result),
             std::optional<QString>("The box redirected to http://10.0.0.99/api/restart; Kitewell "
                                    "does not follow it.\nHTTP 302"));
}

void TestLanPage::actions_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("asks"); // "", "change" (yes or no) or "word" (the typed word)
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("target"); // what the box is asked for

    for (const char *id : {"api", "errors", "history", "cfg", "time", "regs", "prov_info",
                           "prov_status", "ui_list"}) {
        const LanAction action = *LanCatalog::action(id);
        QTest::newRow(id) << action.id << ""
                          << "doc.text.magnifyingglass" << action.path;
    }
    QTest::newRow("coredump") << "coredump"
                              << ""
                              << "arrow.down.doc"
                              << "/api/coredump";
    QTest::newRow("restart") << "restart"
                             << "change"
                             << "arrow.clockwise"
                             << "/api/restart";
    QTest::newRow("errclear") << "errclear"
                              << "word"
                              << "trash"
                              << "/api/errclear";
    QTest::newRow("coredump_erase") << "coredump_erase"
                                    << "word"
                                    << "trash"
                                    << "/api/coredump?erase=1";
    QTest::newRow("ui_clear") << "ui_clear"
                              << "word"
                              << "trash"
                              << "/api/ui/clear";
}

// Reads run at once; the restart asks yes or no and the erasing actions want the word. Nothing
// reaches the box before the answer, and a cancel sends nothing.
void TestLanPage::actions()
{
    QFETCH(QString, id);
    QFETCH(QString, asks);
    QFETCH(QString, symbol);
    QFETCH(QString, target);
    auto model = page();
    QCOMPARE(model->host(), "127.0.0.1");

    const QVariantMap shown =
        model->actions().at(int(LanCatalog::all().indexOf(*LanCatalog::action(id)))).toMap();
    QCOMPARE(shown.value("symbol").toString(), symbol);
    QCOMPARE(shown.value("title").toString(), Strings::text("lan." + id + ".title"));

    model->start(id);
    QTRY_COMPARE(m_asker->asking(), asks == u"change" ? "confirm" : asks);
    if (!asks.isEmpty()) {
        // A change is asked about by its name, and says which box is at the address.
        const QString title = Strings::text("lan." + id + ".title");
        QCOMPARE(m_asker->title(),
                 asks == u"word" ? title : Strings::format("confirm.ask", {title}));
        QCOMPARE(m_asker->message(), Strings::text("lan." + id + ".detail") +
                                         "\n\nThe box at 127.0.0.1 is " + sampleUid +
                                         ", firmware 2.4.1.");
        QVERIFY(!model->working());
        m_asker->no();
        QCOMPARE(m_asker->asking(), "");
        // A request under way would be working as it starts.
        QVERIFY(!model->working());
        // Only the question who is at the address reached the box, once.
        QCOMPARE(m_api->requests().size(), 1);
        QCOMPARE(m_api->requests().first().target(), "/api");
        m_api->clearRequests();
        model->start(id);
        QTRY_COMPARE(m_asker->asking(), asks == u"change" ? "confirm" : asks);
        if (asks == u"word") {
            // Only the word opens it: typed in any case, with spaces and tabs around it.
            QCOMPARE(m_asker->word(), Strings::text("confirm.word"));
            QVERIFY(!m_asker->erase("ERASED"));
            QVERIFY(m_asker->asking() == u"word" && !model->working());
            QVERIFY(m_asker->erase(" \terase "));
        } else {
            m_asker->yes();
        }
    }
    QVERIFY(model->working());
    QVERIFY(!model->canRun());
    QTRY_VERIFY_WITH_TIMEOUT(!model->working(), 10000);
    // The network stack may repeat a GET whose connection closed unanswered (the restart).
    QTRY_VERIFY_WITH_TIMEOUT(!m_api->requests().isEmpty(), 10000);
    for (const SimRequest &request : m_api->requests()) {
        QCOMPARE(request.target(), target);
        QCOMPARE(request.method, "GET");
    }
}

void TestLanPage::answersOfTheBox_data()
{
    QTest::addColumn<LanApi::Mode>("mode");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("begins"); // the output's first line
    QTest::addColumn<QString>("contains");

    using M = LanApi::Mode;
    const QString auth = "The box asks for authorisation (HTTP 401).";
    const QString unreachable = "The box could not be reached.";
    QTest::newRow("api indented, sorted")
        << M::normal << "api"
        << "{"
        << "\n    \"coredump\": false,\n    \"dev\": \"" + sampleUid + "\",\n";
    QTest::newRow("plain text") << M::normal << "regs"
                                << "0x0000 = 0x0101"
                                << "0x0010 = 0x1F40";
    QTest::newRow("erase answered") << M::normal << "errclear"
                                    << "OK"
                                    << "OK";
    QTest::newRow("api 500") << M::failing << "api"
                             << "The box failed to carry it out (HTTP 500)."
                             << "\"error\": \"internal\"";
    QTest::newRow("action 500") << M::failing << "ui_clear"
                                << "The box failed to carry it out (HTTP 500)."
                                << "internal";
    QTest::newRow("dump 500") << M::failing << "coredump"
                              << "The box failed to carry it out (HTTP 500)."
                              << "internal";
    QTest::newRow("401 read") << M::unauthorized << "api" << auth << auth;
    QTest::newRow("401 restart") << M::unauthorized << "restart" << auth << auth;
    QTest::newRow("401 download") << M::unauthorized << "coredump" << auth << auth;
    QTest::newRow("no dump stored") << M::normal << "coredump"
                                    << "The box has no crash dump."
                                    << "crash dump";
    QTest::newRow("restart drops the connection")
        << M::normal << "restart"
        << "Restart sent; the box dropped the connection as it restarted."
        << "closed";
    QTest::newRow("slow read times out") << M::slow << "api" << unreachable << "timed out";
    QTest::newRow("slow text read times out")
        << M::slow << "prov_status" << unreachable << "timed out";
}

void TestLanPage::answersOfTheBox()
{
    QFETCH(LanApi::Mode, mode);
    QFETCH(QString, id);
    QFETCH(QString, begins);
    QFETCH(QString, contains);
    m_api->setMode(mode);
    m_api->setDelay(3000);
    auto model = page();
    runAction(*model, id);
    QCOMPARE(model->output().section(u'\n', 0, 0), begins);
    QVERIFY2(model->output().contains(contains), qPrintable(model->output()));
    // No save dialog: the request would be working until it answered.
    QCOMPARE(m_asker->asking(), "");
    QVERIFY(model->canRun());
}

void TestLanPage::otherBoxAtTheAddress_data()
{
    QTest::addColumn<QString>("uid"); // the box at the address
    QTest::addColumn<QString>("fw");
    QTest::addColumn<QString>("notice");
    QTest::newRow("the cable's box") << sampleUid << "2.4.1"
                                     << "";
    QTest::newRow("another box")
        << "LN-00AA11BB"
        << "2.4.1"
        << "The box at 127.0.0.1 is LN-00AA11BB (firmware 2.4.1), not the box on the cable, " +
               sampleUid + " (firmware 2.4.1).";
    QTest::newRow("other firmware")
        << sampleUid << "2.3.0"
        << "The box at 127.0.0.1 is " + sampleUid +
               " (firmware 2.3.0), not the box on the cable, " + sampleUid + " (firmware 2.4.1).";
}

// Whoever answers at the address is named: in a notice beside the actions when it is not the
// cable's box, in the restart's question, and in the crash dump's file name.
void TestLanPage::otherBoxAtTheAddress()
{
    QFETCH(QString, uid);
    QFETCH(QString, fw);
    QFETCH(QString, notice);
    m_session->receive("dev=" + sampleUid.toUtf8() + " fw=2.4.1\n");
    LanApi::Options options;
    options.uid = uid;
    options.version = fw;
    options.coredump = "dump";
    m_api = std::make_unique<LanApi>(options);
    QVERIFY(m_api->listen(m_session->lanPort().value()));
    auto model = page();
    QCOMPARE(model->otherBox(), "");

    // An answer that carries the box's name.
    runAction(*model, "api");
    QCOMPARE(model->otherBox(), notice);

    // Asked before it restarts, whatever answered before: a fresh address asks again.
    model->setHost("127.0.0.2");
    QCOMPARE(model->otherBox(), "");
    QCOMPARE(model->output(), "");
    model->setHost("127.0.0.1");
    m_api->clearRequests();
    model->start("restart");
    QTRY_COMPARE(m_asker->asking(), "confirm");
    QVERIFY(m_asker->message().endsWith("\n\nThe box at 127.0.0.1 is " + uid + ", firmware " + fw +
                                        "."));
    QCOMPARE(model->otherBox(), notice);
    m_asker->no();

    model->start("coredump");
    QTRY_COMPARE_WITH_TIMEOUT(m_asker->asking(), "file", 10000);
    QCOMPARE(m_asker->proposedFile().fileName(), "coredump-" + uid + ".bin");
    m_asker->choose(QUrl());
    QStringList asked;
    for (const SimRequest &request : m_api->requests())
        asked.append(request.target());
    QCOMPARE(asked, (QStringList{"/api", "/api/coredump"}));

    // An address that does not say who it is: the question says so, the dump takes the address.
    m_api->setMode(LanApi::Mode::failing);
    model->setHost("127.0.0.3");
    model->setHost("127.0.0.1");
    model->start("errclear");
    QTRY_COMPARE(m_asker->asking(), "word");
    QVERIFY(m_asker->message().endsWith("The box at 127.0.0.1 did not say which box it is."));
    m_asker->no();
    QCOMPARE(model->otherBox(), "");
}

void TestLanPage::oneRequestAtATime()
{
    m_api->setMode(LanApi::Mode::slow);
    m_api->setDelay(300);
    auto model = page();
    model->setLanTimings({.inactivity = 5s, .total = 10s});
    model->start("api");
    QVERIFY(model->working());
    model->start("errors");
    model->start("restart");
    QCOMPARE(m_asker->asking(), "");
    QCoro::waitFor(model->run(*LanCatalog::action("time")));
    QTRY_VERIFY_WITH_TIMEOUT(!model->working(), 10000);
    QCOMPARE(m_api->requests().size(), 1);
    QCOMPARE(m_api->requests().first().path, "/api");
    QVERIFY(model->output().startsWith(u'{'));
}

// Leaving the page while a request runs: the answer arrives to nobody.
void TestLanPage::pageClosedDuringARequest()
{
    m_api->setMode(LanApi::Mode::slow);
    m_api->setDelay(200);
    auto model = page();
    model->start("api");
    QVERIFY(model->working());
    model.reset();
    QTRY_COMPARE_WITH_TIMEOUT(m_api->requests().size(), 1, 5000);
    // A second page's request, asked later and answered after the same delay: once it is over,
    // the first answer has come too.
    auto later = page();
    later->start("api");
    QTRY_VERIFY_WITH_TIMEOUT(!later->working(), 5000);
    QVERIFY(later->output().startsWith(u'{'));
}

void TestLanPage::coredumpSaved_data()
{
    QTest::addColumn<bool>("typedName"); // the non-native dialog's URL without a scheme
    QTest::addColumn<bool>("cancel");
    QTest::newRow("chosen file") << false << false;
    QTest::newRow("typed name") << true << false;
    QTest::newRow("cancelled") << false << true;
}

void TestLanPage::coredumpSaved()
{
    QFETCH(bool, typedName);
    QFETCH(bool, cancel);
    const QByteArray dump = QByteArray("\x7f"
                                       "ELF",
                                       4) +
                            QByteArray(3000, '\xA5');
    m_api->setCoredump(dump);
    auto model = page();
    runAction(*model, "regs");
    const QString before = model->output();

    model->start("coredump");
    QTRY_COMPARE_WITH_TIMEOUT(m_asker->asking(), "file", 10000);
    QCOMPARE(m_asker->proposedFile().fileName(), "coredump-" + sampleUid + ".bin");
    QCOMPARE(m_asker->title(), Strings::text("lan.coredump.title"));
    // The request is under way until the dialog answers.
    QVERIFY(model->working());

    const QString path = QDir(m_dir.path()).filePath(QTest::currentDataTag() + QString(".bin"));
    QUrl chosen = typedName ? QUrl(path) : QUrl::fromLocalFile(path);
    if (cancel)
        chosen = QUrl();
    m_asker->choose(chosen);
    QVERIFY(!model->working());
    if (cancel) {
        QCOMPARE(model->output(), before);
        QVERIFY(!QFile::exists(path));
        return;
    }
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), dump);
    QCOMPARE(model->output(), "Saved 3004 bytes to " + path);
}

// A dump that cannot be written leaves no file behind, keeps an old one whole, and says so.
void TestLanPage::coredumpNotWritten()
{
    const QByteArray dump(5000, 'd');
    m_api->setCoredump(dump);
    auto model = page();

    const QString missing = QDir(m_dir.path()).filePath("gone/coredump.bin");
    model->start("coredump");
    QTRY_COMPARE_WITH_TIMEOUT(m_asker->asking(), "file", 10000);
    m_asker->choose(QUrl::fromLocalFile(missing));
    QVERIFY(!model->working());
    QVERIFY2(model->output().startsWith("Could not save " + missing + ": "),
             qPrintable(model->output()));
    QVERIFY(!QFile::exists(missing));

    // A disk that takes only part of the dump (a file-size limit): the old dump stays whole and
    // no temporary file is left beside it.
    QTemporaryDir folder;
    const QString old = QDir(folder.path()).filePath("coredump.bin");
    QFile file(old);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("old dump");
    file.close();
    model->start("coredump");
    QTRY_COMPARE_WITH_TIMEOUT(m_asker->asking(), "file", 10000);
    {
        FileSizeLimit limit(1000);
        QVERIFY(limit.ok());
        m_asker->choose(QUrl::fromLocalFile(old));
        // Replacing the old dump is asked first.
        QCOMPARE(m_asker->asking(), "confirm");
        m_asker->yes();
    }
    QVERIFY2(model->output().startsWith("Could not save " + old + ": "),
             qPrintable(model->output()));
    QCOMPARE(readFile(old), "old dump");
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"coredump.bin"});
}

void TestLanPage::copyPutsTheOutput()
{
    auto model = page();
    runAction(*model, "cfg");
    QVERIFY(model->output().contains("\"tz\": \"Europe/Kyiv\""));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText("something else");
    model->copy();
    QCOMPARE(clipboard->text(), model->output());
    QVERIFY(!clipboard->mimeData()->hasHtml());
}

void TestLanPage::openInTheBrowser()
{
    Browser browser;
    QDesktopServices::setUrlHandler("http", &browser, "open");
    auto model = page();
    model->setHost("192.168.1.20");
    model->openPanel();
    model->setHost("192.168.1.20:8080");
    model->openPanel();
    model->setHost("192.168.1.20 ");
    model->openPanel();
    QDesktopServices::unsetUrlHandler("http");
    QCOMPARE(browser.opened, QList<QUrl>{QUrl("http://192.168.1.20/")});
}

QTEST_MAIN(TestLanPage)
#include "tst_lanpage.moc"
