// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimHttp.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

// Holds the plumbing that simulated HTTP services share: copying a request into a SimRequest,
// listening on loopback, and sending an answer now, later or not at all. Handlers are expected to
// record first and then give up their responder to either respond or drop, since each request gets
// one outcome.
Q_LOGGING_CATEGORY(lcHttp, "kitewell.boxsim.http")

QByteArray SimRequest::header(const QByteArray &name) const
{
    // With repeated headers the first one wins.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QJsonObject SimRequest::json() const
{
    return QJsonDocument::fromJson(body).object();
}

namespace SimHttp {

SimRequest record(const QHttpServerRequest &request)
{
    const auto methods = QMetaEnum::fromType<QHttpServerRequest::Method>();
    const QUrl url = request.url();
    // The enum key supplies the method name, so Post is stored as "POST".
    return SimRequest{
        .method = QByteArray(methods.valueToKey(int(request.method()))).toUpper(),
        .path = url.path(),
        .query = url.query(QUrl::FullyEncoded),
        .headers = request.headers(),
        .body = request.body(),
    };
}

quint16 listenLocal(QHttpServer &server, quint16 port)
{
    const quint16 bound = server.listen(QHostAddress::LocalHost, port);
    if (bound == 0)
        qCWarning(lcHttp) << "cannot listen on 127.0.0.1 port" << port;
    return bound;
}

void answerStrays(QHttpServer &server, QList<SimRequest> &log)
{
    // The handler keeps a reference to log, so the list must outlive the server's handling of
    // requests.
    server.setMissingHandler(
        [&log](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
            log.append(record(request));
            respond(std::move(responder),
                    text("not found\n", QHttpServerResponse::StatusCode::NotFound));
        });
}

void respond(QHttpServerResponder &&responder, QHttpServerResponse &&response, int delayMs)
{
    if (delayMs <= 0) {
        response.write(std::move(responder));
        return;
    }
    // The timer runs in the socket's context, so it dies with a connection the client closed.
    QPointer<QTcpSocket> socket = responder.socket();
    // The responder can only be moved, so a shared holder lets the timer's lambda carry it. The
    // lambda owns the last reference, and the pair is freed with it even when nothing is written.
    auto pending = std::make_shared<std::pair<QHttpServerResponder, QHttpServerResponse>>(
        std::move(responder), std::move(response));
    QTimer::singleShot(delayMs, socket.data(), [socket, pending] {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            pending->second.write(std::move(pending->first));
    });
}

void drop(QHttpServerResponder &&responder)
{
    // abort() resets the connection at once; the server deletes the socket after the handler.
    responder.socket()->abort();
}

QHttpServerResponse text(const QByteArray &body, QHttpServerResponse::StatusCode status)
{
    return QHttpServerResponse("text/plain; charset=utf-8", body, status);
}

} // namespace SimHttp
