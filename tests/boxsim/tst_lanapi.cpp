// SPDX-License-Identifier: GPL-3.0-or-later
#include "LanApi.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

namespace {

// What is left of a reply once the reply object is gone. The values are copies, so tests can keep
// an answer after get() has destroyed its manager.
struct Answer
{
    // Stays 0 when no HTTP status arrived at all, because toInt() on a missing attribute gives 0.
    // The restart test relies on that to tell a dropped connection from a refusal.
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    // Set for transport failures and also for HTTP statuses such as 404 or 500, which Qt reports
    // as reply errors too.
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

} // namespace

// Drives a simulated box over real HTTP. Each test builds its own LanApi, calls listen() before
// anything else because the port in hostPort() is needed for the URL, then sends requests through
// get(), which blocks in a nested event loop until the reply ends. Tests that change state check
// it through a later request, through the LanApi object, or both.
class TestLanApi : public QObject
{
    Q_OBJECT

    // A fresh manager per request, as the LAN client does.
    static Answer get(const LanApi &api, const QString &path, int transferTimeoutMs = 0)
    {
        QNetworkAccessManager net;
        QNetworkRequest request(QUrl(QStringLiteral("http://") + api.hostPort() + path));
        // With 0 no inactivity limit is set, and the 15 second wait below is the only bound.
        if (transferTimeoutMs > 0)
            request.setTransferTimeout(transferTimeoutMs);
        QNetworkReply *reply = net.get(request);
        // The spy must exist before any event loop runs, or the signal could be missed. wait()
        // needs a new emission, so a reply that has already finished must skip it.
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            finished.wait(15000);
        // An aborted reply is closed, and reading a closed device gives nothing but a warning,
        // hence the isOpen() guard.
        Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                      reply->isOpen() ? reply->readAll() : QByteArray(),
                      reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(),
                      reply->error()};
        // The reply is a child of the manager, which dies on return, so deleteLater() would gain
        // nothing here. Everything needed is already copied into the answer.
        delete reply;
        return answer;
    }

private slots:
    // Each row gets a new box, so the clearing and erasing rows can't affect the others and their
    // order is free.
    void everyPathAnswers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("json"); // JSON object or array, else plain text

        QTest::newRow("api") << "/api" << 200 << true;
        QTest::newRow("errors") << "/api/errors" << 200 << true;
        QTest::newRow("history") << "/api/history" << 200 << true;
        QTest::newRow("cfg") << "/api/cfg" << 200 << true;
        QTest::newRow("time") << "/api/time" << 200 << false;
        QTest::newRow("regs") << "/api/regs" << 200 << false;
        QTest::newRow("prov_info") << "/provision/info" << 200 << true;
        QTest::newRow("prov_status") << "/provision/status" << 200 << false;
        QTest::newRow("ui_list") << "/api/ui/list" << 200 << true;
        QTest::newRow("coredump, none stored") << "/api/coredump" << 404 << false;
        QTest::newRow("errclear") << "/api/errclear" << 200 << false;
        // Erasing succeeds even with no dump stored, unlike the plain download above, which gives
        // 404.
        QTest::newRow("coredump_erase") << "/api/coredump?erase=1" << 200 << false;
        QTest::newRow("ui_clear") << "/api/ui/clear" << 200 << false;
        QTest::newRow("unknown") << "/api/nothing" << 404 << false;
    }

    void everyPathAnswers()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(bool, json);

        LanApi api;
        QVERIFY(api.listen());
        const Answer answer = get(api, path);
        // Qt turns a 404 into a reply error, so "no error" has to coincide with status 200. In the
        // 404 rows both sides are false.
        QCOMPARE(answer.error == QNetworkReply::NoError, status == 200);
        QCOMPARE(answer.status, status);
        QVERIFY(!answer.body.isEmpty());
        QJsonParseError parse;
        QJsonDocument::fromJson(answer.body, &parse);
        // Checked in both directions: JSON rows must parse and plain text rows must fail to parse.
        QCOMPARE(parse.error == QJsonParseError::NoError, json);
        QCOMPARE(answer.contentType.startsWith("application/json"), json);
        // The recorded target keeps the query, so the erase row compares against
        // "/api/coredump?erase=1" in full.
        QCOMPARE(api.requests().last().target(), path);
    }

    void overviewNamesTheBox()
    {
        LanApi::Options options;
        options.uid = "LN-00AA11BB";
        LanApi api(options);
        QVERIFY(api.listen());
        const QJsonObject overview = QJsonDocument::fromJson(get(api, "/api").body).object();
        QCOMPARE(overview.value("dev").toString(), QStringLiteral("LN-00AA11BB"));
        // Not set in the options above, so this is the default firmware version of the simulated
        // box.
        QCOMPARE(overview.value("fw").toString(), QStringLiteral("2.4.1"));
    }

    void coredumpDownloadAndErase()
    {
        // The literal is split because \x would otherwise take the E as a further hex digit. With
        // the filler the dump is 3004 bytes, none of them dependent on text encoding.
        const QByteArray dump = QByteArray("\x7f"
                                           "ELF",
                                           4) +
                                QByteArray(3000, '\xA5');
        LanApi::Options options;
        options.coredump = dump;
        LanApi api(options);
        QVERIFY(api.listen());

        const Answer download = get(api, "/api/coredump");
        QCOMPARE(download.status, 200);
        QCOMPARE(download.body, dump);
        QCOMPARE(download.contentType, QByteArray("application/octet-stream"));

        QCOMPARE(get(api, "/api/coredump?erase=1").status, 200);
        // The dump is gone from the object as well as from the HTTP view, where the next request
        // gets 404.
        QVERIFY(api.coredump().isEmpty());
        QCOMPARE(get(api, "/api/coredump").status, 404);
    }

    void clearingActionsChangeWhatIsRead()
    {
        LanApi api;
        QVERIFY(api.listen());
        // Fetches the list anew on each call, so the same lambda reads the count before and after
        // clearing.
        auto errorCount = [&] {
            return QJsonDocument::fromJson(get(api, "/api/errors").body)["count"].toInt();
        };
        QCOMPARE(errorCount(), 2);
        QCOMPARE(get(api, "/api/errclear").status, 200);
        QCOMPARE(errorCount(), 0);

        QCOMPARE(get(api, "/api/ui/clear").status, 200);
        // Compared as raw bytes: an empty list is exactly two characters, with no whitespace or
        // newline.
        QCOMPARE(get(api, "/api/ui/list").body, QByteArray("[]"));
    }

    void refusingModesAnswerEveryPath_data()
    {
        QTest::addColumn<LanApi::Mode>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("unauthorized") << LanApi::Mode::unauthorized << 401 << "unauthorized";
        QTest::newRow("failing") << LanApi::Mode::failing << 500 << "internal";
    }

    void refusingModesAnswerEveryPath()
    {
        QFETCH(LanApi::Mode, mode);
        QFETCH(int, status);
        QFETCH(QString, error);

        LanApi api;
        QVERIFY(api.listen());
        // A dump is stored first so that the refused erase at the end has something it could have
        // removed.
        api.setCoredump("dump");
        api.setMode(mode);
        for (const QString &path : LanApi::paths()) {
            const Answer answer = get(api, path);
            QCOMPARE(answer.status, status);
            QCOMPARE(QJsonDocument::fromJson(answer.body)["error"].toString(), error);
        }
        // Refused requests change nothing on the box.
        QCOMPARE(api.restarts(), 0);
        // The loop's paths may be answered without side effects anyway, so an erasing request is
        // sent explicitly and the dump is then compared.
        QCOMPARE(get(api, "/api/coredump?erase=1").status, status);
        QCOMPARE(api.coredump(), QByteArray("dump"));
    }

    void slowModeTripsAnInactivityLimit()
    {
        LanApi api;
        QVERIFY(api.listen());
        api.setMode(LanApi::Mode::slow);
        // The delay lies between the two client limits used below: 200 ms is too short for it,
        // while 10000 ms leaves ample room and still ends before the 15000 ms wait in get().
        api.setDelay(1500);
        // With the client's limit shortened below the box's delay the request times out...
        QCOMPARE(get(api, "/api", 200).error, QNetworkReply::OperationCanceledError);
        // ...and with a longer one the late answer arrives whole.
        const Answer late = get(api, "/api", 10000);
        QCOMPARE(late.status, 200);
        QVERIFY(QJsonDocument::fromJson(late.body).isObject());
    }

    void restartDropsTheConnection()
    {
        LanApi api;
        QVERIFY(api.listen());
        const Answer answer = get(api, "/api/restart");
        QCOMPARE(answer.status, 0);
        QCOMPARE(answer.error, QNetworkReply::RemoteHostClosedError);
        // At least one, not exactly one: Qt may resend a GET when the connection closes before any
        // answer, and each attempt can count as a restart.
        QVERIFY(api.restarts() >= 1);
        // The box is back for the next request.
        QCOMPARE(get(api, "/api").status, 200);
    }

    void onlyGetIsServed()
    {
        LanApi api;
        QVERIFY(api.listen());
        QNetworkAccessManager net;
        // Sent by hand because get() can only issue GET. The path is one that would clear the
        // errors if the method were ignored.
        QNetworkReply *reply = net.post(
            QNetworkRequest(QUrl("http://" + api.hostPort() + "/api/errclear")), QByteArray());
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(15000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        delete reply;
        // Still the initial two errors, so the refused POST did not run the action.
        QCOMPARE(QJsonDocument::fromJson(get(api, "/api/errors").body)["count"].toInt(), 2);
    }
};

// Runs the tests under QCoreApplication: the network code needs an event loop but no display.
QTEST_GUILESS_MAIN(TestLanApi)
#include "tst_lanapi.moc"
