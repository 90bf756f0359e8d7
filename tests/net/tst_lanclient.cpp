// SPDX-License-Identifier: GPL-3.0-or-later
#include "LanApi.h"
#include "net/LanClient.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <functional>

using namespace std::chrono_literals;

namespace {

LanResult fetch(const QString &host, const QString &path, LanTimings timings = {})
{
    return QCoro::waitFor(LanClient::get(host, path, timings));
}

// The error's text, for failure messages.
QByteArray why(const LanResult &result)
{
    return result.error ? result.error->description.toUtf8() : QByteArray();
}

// A bare HTTP service on loopback: every complete request head is kept, and `answer` writes
// the reply on the connection.
class RawServer : public QObject
{
public:
    QList<QByteArray> heads;
    std::function<void(QTcpSocket *)> answer;

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString hostPort() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }

    RawServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

private:
    void serve(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        heads.append(buffer.left(end).toLower());
        buffer.clear();
        answer(socket);
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// A cookie and a long-lived cacheable answer.
void answerWithCookie(QTcpSocket *socket)
{
    socket->write("HTTP/1.1 200 OK\r\n"
                  "Set-Cookie: session=abc123; Path=/\r\n"
                  "Cache-Control: public, max-age=3600\r\n"
                  "ETag: \"v1\"\r\n"
                  "Last-Modified: Mon, 13 May 2024 09:00:00 GMT\r\n"
                  "Content-Type: text/plain\r\n"
                  "Content-Length: 3\r\n"
                  "\r\n"
                  "ok\n");
}

// The head at once, then the body one byte every `every`: the transfer never stands still for
// long, but takes bytes * every in all.
void answerTrickling(QTcpSocket *socket, int bytes, std::chrono::milliseconds every)
{
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                  QByteArray::number(bytes) + "\r\n\r\n");
    auto *timer = new QTimer(socket);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, left = bytes]() mutable {
        socket->write("x");
        if (--left == 0)
            timer->stop();
    });
    timer->start(every);
}

} // namespace

class TestLanClient : public QObject
{
    Q_OBJECT

private slots:
    // The URL is "http://" + host + path, nothing encoded or trimmed; a host text that would
    // carry anything but a host and port is refused.
    void url_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url"); // empty: refused

        QTest::newRow("query kept") << "192.168.1.20"
                                    << "/api/coredump?erase=1"
                                    << "http://192.168.1.20/api/coredump?erase=1";
        QTest::newRow("port in the host") << "192.168.1.20:8080"
                                          << "/api"
                                          << "http://192.168.1.20:8080/api";
        QTest::newRow("name") << "box-7f3a.local"
                              << "/provision/info"
                              << "http://box-7f3a.local/provision/info";
        QTest::newRow("IPv6 literal") << "[fe80::1]:8080"
                                      << "/api"
                                      << "http://[fe80::1]:8080/api";
        QTest::newRow("empty host") << ""
                                    << "/api"
                                    << "";
        QTest::newRow("space in host") << "192.168.1.20 "
                                       << "/api"
                                       << "";
        QTest::newRow("space inside host") << "box one"
                                           << "/api"
                                           << "";
        QTest::newRow("port out of range") << "192.168.1.20:99999"
                                           << "/api"
                                           << "";
        QTest::newRow("user name smuggled in") << "192.168.1.20@evil.example"
                                               << "/api"
                                               << "";
        QTest::newRow("path smuggled in") << "evil.example/x?"
                                          << "/api"
                                          << "";
        QTest::newRow("fragment smuggled in") << "192.168.1.20#"
                                              << "/api"
                                              << "";
        QTest::newRow("backslash") << "evil.example\\x"
                                   << "/api"
                                   << "";
    }

    void url()
    {
        QFETCH(QString, host);
        QFETCH(QString, path);
        QFETCH(QString, url);
        const std::optional<QUrl> made = LanClient::url(host, path);
        QCOMPARE(made ? made->toString(QUrl::FullyEncoded) : QString(), url);
    }

    // What the box printed as its address becomes a request's host only when it is a plain IPv4
    // address that a box can have; the LAN port setting fills a port the box did not print.
    void boxAddress_data()
    {
        QTest::addColumn<QString>("printed");
        QTest::addColumn<int>("lanPort");  // 0: not set
        QTest::addColumn<QString>("host"); // empty: no request
        QTest::newRow("address") << "192.168.1.20" << 0 << "192.168.1.20";
        QTest::newRow("with port") << "192.168.1.20:8080" << 0 << "192.168.1.20:8080";
        QTest::newRow("LAN port") << "192.168.1.20" << 4711 << "192.168.1.20:4711";
        QTest::newRow("printed port wins") << "192.168.1.20:8080" << 4711 << "192.168.1.20:8080";
        // Addresses of no box: the request would reach this computer or everyone.
        QTest::newRow("unspecified") << "0.0.0.0" << 4711 << "";
        QTest::newRow("unspecified with port") << "0.0.0.0:80" << 0 << "";
        QTest::newRow("loopback") << "127.0.0.1" << 0 << "";
        QTest::newRow("loopback elsewhere in its block") << "127.1.2.3:8080" << 0 << "";
        // Only a LAN port setting (the simulated box) lets loopback be asked.
        QTest::newRow("loopback, LAN port set") << "127.0.0.1" << 4711 << "127.0.0.1:4711";
        QTest::newRow("multicast") << "224.0.0.1" << 4711 << "";
        QTest::newRow("multicast, last of its block") << "239.255.255.250" << 0 << "";
        QTest::newRow("broadcast") << "255.255.255.255" << 4711 << "";
        QTest::newRow("next to loopback") << "126.255.255.255" << 0 << "126.255.255.255";
        QTest::newRow("next to multicast") << "223.255.255.254" << 0 << "223.255.255.254";
        QTest::newRow("octet too large") << "192.168.1.256" << 0 << "";
        QTest::newRow("port too large") << "192.168.1.20:65536" << 0 << "";
        QTest::newRow("port zero") << "192.168.1.20:0" << 0 << "";
        QTest::newRow("empty port") << "192.168.1.20:" << 0 << "";
        QTest::newRow("leading zero") << "192.168.01.20" << 0 << "";
        QTest::newRow("name") << "box.local" << 0 << "";
        QTest::newRow("path") << "192.168.1.20/api/restart" << 0 << "";
        QTest::newRow("query") << "192.168.1.20?x" << 0 << "";
        QTest::newRow("fragment") << "192.168.1.20#x" << 0 << "";
        QTest::newRow("user") << "evil.example@192.168.1.20" << 0 << "";
        QTest::newRow("space") << "192.168.1.20 " << 0 << "";
        QTest::newRow("other digits") << "١٩٢.168.1.20" << 0 << "";
        QTest::newRow("line break") << "192.168.1.20\n" << 0 << "";
    }

    void boxAddress()
    {
        QFETCH(QString, printed);
        QFETCH(int, lanPort);
        QFETCH(QString, host);
        const std::optional<quint16> port =
            lanPort ? std::optional<quint16>(quint16(lanPort)) : std::nullopt;
        const std::optional<BoxAddress> found = LanClient::boxAddress(printed, port.has_value());
        QCOMPARE(found ? found->host(port) : QString(), host);
    }

    void portSetting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("port"); // 0: refused
        QTest::newRow("port") << "4711" << 4711;
        QTest::newRow("highest") << "65535" << 65535;
        QTest::newRow("too large") << "65536" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("sign") << "+80" << 0;
        QTest::newRow("space") << " 80" << 0;
        QTest::newRow("word") << "http" << 0;
        QTest::newRow("other digits") << "٨٠" << 0;
    }

    void portSetting()
    {
        QFETCH(QString, text);
        QFETCH(int, port);
        QCOMPARE(int(LanClient::portSetting(text).value_or(0)), port);
    }

    // Against the simulated box: the path and query arrive as the catalogue writes them, on the
    // port named in the host.
    void getReachesTheBox()
    {
        LanApi box;
        QVERIFY(box.listen());
        const LanResult api = fetch(box.hostPort(), QStringLiteral("/api"));
        QVERIFY2(api.ok(), why(api));
        QCOMPARE(api.status, 200);
        QVERIFY(api.body.contains("LN-7F3A21C4"));

        box.setCoredump("dump");
        const LanResult erase = fetch(box.hostPort(), QStringLiteral("/api/coredump?erase=1"));
        QVERIFY(erase.ok());
        QCOMPARE(erase.status, 200);
        QCOMPARE(box.requests().size(), 2);
        QCOMPARE(box.requests().at(1).method, QByteArray("GET"));
        QCOMPARE(box.requests().at(1).target(), QStringLiteral("/api/coredump?erase=1"));
        QVERIFY(box.coredump().isEmpty());
    }

    // The one-shot request reads every answer shape the box's server may write, and its own
    // request is a plain GET of the catalogue's path with its query.
    void onceReadsEveryAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer"); // everything after the status line
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("closeAfter");

        QTest::newRow("sized") << QByteArray(" 200 OK\r\nContent-Length: 5\r\n\r\nhello") << 200
                               << QByteArray("hello") << false;
        QTest::newRow("chunked") << QByteArray(" 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                               "3\r\nhel\r\n2;x=y\r\nlo\r\n0\r\n\r\n")
                                 << 200 << QByteArray("hello") << false;
        QTest::newRow("until closed")
            << QByteArray(" 200 OK\r\n\r\nhello") << 200 << QByteArray("hello") << true;
        QTest::newRow("not found") << QByteArray(" 404 Not Found\r\nContent-Length: 4\r\n\r\nnope")
                                   << 404 << QByteArray("nope") << false;
    }

    void onceReadsEveryAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, closeAfter);
        RawServer server;
        server.answer = [answer, closeAfter](QTcpSocket *socket) {
            socket->write("HTTP/1.1" + answer);
            if (closeAfter)
                socket->disconnectFromHost();
        };
        QVERIFY(server.listen());
        const LanResult result =
            QCoro::waitFor(LanClient::getOnce(server.hostPort(), "/api/coredump?erase=1"));
        QVERIFY2(result.ok(), why(result));
        QCOMPARE(result.status, status);
        QCOMPARE(result.body, body);
        QCOMPARE(server.heads.size(), 1);
        QVERIFY(server.heads.first().startsWith("get /api/coredump?erase=1 http/1.1\r\n"));
    }

    // A host that cannot make a URL fails at once, before any traffic.
    void badHostSendsNothing_data()
    {
        QTest::addColumn<QString>("host");
        QTest::newRow("empty") << QString();
        QTest::newRow("space") << QStringLiteral("127.0.0.1 ");
        QTest::newRow("user name") << QStringLiteral("PORT@127.0.0.1");
    }

    void badHostSendsNothing()
    {
        QFETCH(QString, host);
        LanApi box;
        QVERIFY(box.listen());
        host.replace(QStringLiteral("PORT"), box.hostPort());
        auto task = LanClient::get(host, QStringLiteral("/api"));
        QVERIFY(task.isReady()); // decided without waiting on the network
        const LanResult result = QCoro::waitFor(task);
        QVERIFY(result.error);
        QCOMPARE(result.error->kind, LanError::Kind::badUrl);
        QVERIFY(!result.error->description.isEmpty());
        QCOMPARE(result.status, 0);
        // A request that went out after all would reach the box before the next one is answered.
        QVERIFY(fetch(box.hostPort(), QStringLiteral("/api/cfg")).ok());
        QCOMPARE(box.requests().size(), 1);
        QCOMPARE(box.requests().at(0).target(), QStringLiteral("/api/cfg"));
    }

    // Statuses other than 200 come back with their body; the caller decides what they mean.
    void statusesAreNotErrors()
    {
        LanApi box;
        QVERIFY(box.listen());
        const LanResult missing = fetch(box.hostPort(), QStringLiteral("/api/coredump"));
        QVERIFY(missing.ok());
        QCOMPARE(missing.status, 404);
        QCOMPARE(missing.body, QByteArray("no coredump\n"));

        box.setCoredump(QByteArray("\x7f"
                                   "ELF\0\1",
                                   6));
        const LanResult dump = fetch(box.hostPort(), QStringLiteral("/api/coredump"));
        QCOMPARE(dump.status, 200);
        QCOMPARE(dump.body, QByteArray("\x7f"
                                       "ELF\0\1",
                                       6));

        box.setMode(LanApi::Mode::unauthorized);
        const LanResult denied = fetch(box.hostPort(), QStringLiteral("/api/cfg"));
        QVERIFY(denied.ok());
        QCOMPARE(denied.status, 401);
        QVERIFY(denied.body.contains("unauthorized"));
    }

    // Every HTTP answer comes back as its status and body, also the statuses Qt reports as
    // errors of its own.
    void everyAnswerIsAStatus_data()
    {
        QTest::addColumn<QByteArray>("head"); // the status line and headers
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body"); // empty: not looked at

        QTest::newRow("400") << QByteArray("400 Bad Request") << 400 << QByteArray("bad\n");
        QTest::newRow("407") << QByteArray("407 Proxy Authentication Required\r\n"
                                           "Proxy-Authenticate: Basic realm=\"box\"")
                             << 407 << QByteArray("proxy\n");
        QTest::newRow("418") << QByteArray("418 I'm a teapot") << 418 << QByteArray("tea\n");
        QTest::newRow("401 with a challenge") << QByteArray("401 Unauthorized\r\n"
                                                            "WWW-Authenticate: Basic realm=\"box\"")
                                              << 401 << QByteArray("{\"error\":\"token\"}\n");
        QTest::newRow("redirect without a place to go")
            << QByteArray("302 Found") << 302 << QByteArray("moved\n");
        QTest::newRow("unknown status") << QByteArray("599 Odd") << 599 << QByteArray("odd\n");
    }

    void everyAnswerIsAStatus()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        RawServer server;
        server.answer = [head, body](QTcpSocket *socket) {
            const QByteArray text = body.isEmpty() ? QByteArray("moved\n") : body;
            socket->write("HTTP/1.1 " + head + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                          QByteArray::number(text.size()) + "\r\n\r\n" + text);
        };
        QVERIFY(server.listen());
        const LanResult result = fetch(server.hostPort(), QStringLiteral("/api/restart"));
        QVERIFY2(result.ok(), why(result));
        QCOMPARE(result.status, status);
        if (!body.isEmpty())
            QCOMPARE(result.body, body);
        QCOMPARE(server.heads.size(), 1);
    }

    // A redirect is the box's answer as it came: nothing is asked of the place it names, another
    // host or the box itself, and its status, body and target are kept.
    void redirectsAreNotFollowed_data()
    {
        QTest::addColumn<bool>("sameHost");
        QTest::newRow("to another host") << false;
        QTest::newRow("to the box itself") << true;
    }

    void redirectsAreNotFollowed()
    {
        QFETCH(bool, sameHost);
        RawServer elsewhere;
        elsewhere.answer = [](QTcpSocket *socket) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nnot box\r\n");
        };
        QVERIFY(elsewhere.listen());
        RawServer box;
        QVERIFY(box.listen());
        const QString target =
            (sameHost ? QStringLiteral("http://%1/api/info").arg(box.hostPort())
                      : QStringLiteral("http://%1/api/restart").arg(elsewhere.hostPort()));
        box.answer = [target](QTcpSocket *socket) {
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + target.toUtf8() +
                          "\r\nContent-Length: 6\r\n\r\nmoved\n");
        };
        const LanResult result = fetch(box.hostPort(), QStringLiteral("/api/restart"));
        QVERIFY2(result.ok(), why(result));
        QCOMPARE(result.status, 302);
        QCOMPARE(result.body, QByteArray("moved\n"));
        QCOMPARE(result.redirect, std::optional<QUrl>(QUrl(target)));
        QCOMPARE(box.heads.size(), 1);
        QVERIFY(elsewhere.heads.isEmpty());
    }

    // A compressed answer that would grow past the network stack's decompression limit fails
    // the request with the stack's reason; it is never an empty success.
    void decompressionBombFails()
    {
        const QByteArray bomb = qCompress(QByteArray(32 * 1024 * 1024, 'A'), 1).mid(4);
        RawServer server;
        server.answer = [bomb](QTcpSocket *socket) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                          "Content-Encoding: deflate\r\nContent-Length: " +
                          QByteArray::number(bomb.size()) + "\r\n\r\n" + bomb);
        };
        QVERIFY(server.listen());
        const LanResult result = fetch(server.hostPort(), QStringLiteral("/api/info"));
        QVERIFY(!result.ok());
        QCOMPARE(result.error->kind, LanError::Kind::transport);
        QVERIFY(!result.error->description.isEmpty());
        QVERIFY(result.body.isEmpty());
    }

    // Transport failures carry the platform's description of the error.
    void transportFailures()
    {
        LanApi box;
        QVERIFY(box.listen());
        const LanResult restart = fetch(box.hostPort(), QStringLiteral("/api/restart"));
        QVERIFY(restart.error);
        QCOMPARE(restart.error->kind, LanError::Kind::transport);
        QCOMPARE(restart.error->code, QNetworkReply::RemoteHostClosedError);
        QVERIFY(!restart.error->description.isEmpty());
        // The network stack sends a GET once more when the connection drops before any answer.
        QVERIFY(box.restarts() >= 1);
        // An action that changes the box reaches it once, and the drop is its outcome.
        const int before = box.restarts();
        const LanResult once = QCoro::waitFor(LanClient::getOnce(box.hostPort(), "/api/restart"));
        QVERIFY(once.error);
        QCOMPARE(once.error->kind, LanError::Kind::transport);
        QCOMPARE(once.error->code, QNetworkReply::RemoteHostClosedError);
        QVERIFY(!once.error->description.isEmpty());
        QCOMPARE(box.restarts(), before + 1);

        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString nobody = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        const LanResult refused = fetch(nobody, QStringLiteral("/api"));
        QVERIFY(refused.error);
        QCOMPARE(refused.error->code, QNetworkReply::ConnectionRefusedError);
        QCOMPARE(refused.error->description, QStringLiteral("Connection refused"));
    }

    // The box answers after `delay`; each limit ends the wait on its own.
    void timeouts_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<int>("inactivityMs");
        QTest::addColumn<int>("totalMs");
        QTest::addColumn<bool>("timesOut");

        QTest::newRow("inactivity") << 3000 << 200 << 60000 << true;
        QTest::newRow("total") << 3000 << 60000 << 200 << true;
        QTest::newRow("slow but within both") << 150 << 5000 << 30000 << false;
    }

    void timeouts()
    {
        QFETCH(int, delayMs);
        QFETCH(int, inactivityMs);
        QFETCH(int, totalMs);
        QFETCH(bool, timesOut);
        LanApi box;
        QVERIFY(box.listen());
        box.setMode(LanApi::Mode::slow);
        box.setDelay(delayMs);
        const LanTimings timings{std::chrono::milliseconds(inactivityMs),
                                 std::chrono::milliseconds(totalMs)};
        const LanResult result = fetch(box.hostPort(), QStringLiteral("/api/time"), timings);
        if (!timesOut) {
            QVERIFY2(result.ok(), why(result));
            QCOMPARE(result.status, 200);
            return;
        }
        QVERIFY(result.error);
        QCOMPARE(result.error->kind, LanError::Kind::timeout);
        QCOMPARE(result.error->code, QNetworkReply::TimeoutError);
        QCOMPARE(result.error->description, QStringLiteral("Socket operation timed out"));
        QCOMPARE(result.status, 0);
    }

    // An answer that keeps moving is not ended by the inactivity limit, however long it takes in
    // all; the total limit ends it all the same.
    void totalLimitCountsFromTheStart_data()
    {
        QTest::addColumn<int>("totalMs");
        QTest::addColumn<bool>("timesOut");
        QTest::newRow("within the total") << 30000 << false;
        QTest::newRow("past the total") << 1000 << true;
    }

    void totalLimitCountsFromTheStart()
    {
        QFETCH(int, totalMs);
        QFETCH(bool, timesOut);
        constexpr int bytes = 25;
        RawServer server;
        server.answer = [](QTcpSocket *socket) { answerTrickling(socket, bytes, 100ms); };
        QVERIFY(server.listen());
        // 2.5 s of answer against 1.5 s of allowed silence between bytes.
        const LanTimings timings{1500ms, std::chrono::milliseconds(totalMs)};
        const LanResult result = fetch(server.hostPort(), QStringLiteral("/api/regs"), timings);
        if (!timesOut) {
            QVERIFY2(result.ok(), why(result));
            QCOMPARE(result.body, QByteArray(bytes, 'x'));
            return;
        }
        QVERIFY(result.error);
        QCOMPARE(result.error->kind, LanError::Kind::timeout);
        QVERIFY(result.body.isEmpty());
    }

    // Two requests to a service that sets a cookie and allows caching: the second one reaches
    // the service and carries neither the cookie nor a cache validator.
    void noCookiesOrCacheShared()
    {
        RawServer server;
        server.answer = answerWithCookie;
        QVERIFY(server.listen());
        const LanResult first = fetch(server.hostPort(), QStringLiteral("/api"));
        QCOMPARE(first.status, 200);
        const LanResult second = fetch(server.hostPort(), QStringLiteral("/api"));
        QCOMPARE(second.status, 200);
        QCOMPARE(second.body, QByteArray("ok\n"));
        QCOMPARE(server.heads.size(), 2);
        for (const QByteArray &head : server.heads) {
            QVERIFY2(!head.contains("\r\ncookie:"), head.constData());
            QVERIFY2(!head.contains("if-none-match"), head.constData());
            QVERIFY2(!head.contains("if-modified-since"), head.constData());
        }
    }

    // An answer larger than the limit is refused rather than held in memory.
    void oversizedAnswerRefused()
    {
        LanApi box;
        QVERIFY(box.listen());
        box.setCoredump(QByteArray(3 * 1024 * 1024, 'x'));
        LanTimings timings;
        timings.maxBody = 1024 * 1024;
        const LanResult result = fetch(box.hostPort(), QStringLiteral("/api/coredump"), timings);
        QVERIFY(result.error);
        QCOMPARE(result.error->kind, LanError::Kind::tooLarge);
        QVERIFY(result.body.isEmpty());

        const LanResult whole = fetch(box.hostPort(), QStringLiteral("/api/coredump"));
        QCOMPARE(whole.body.size(), 3 * 1024 * 1024);
    }
};

QTEST_GUILESS_MAIN(TestLanClient)
#include "tst_lanclient.moc"
