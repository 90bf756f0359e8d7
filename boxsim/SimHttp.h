// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHttpServerResponse>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;

// One request as a simulated HTTP service saw it, kept so tests can look at what a client sent.
struct SimRequest
{
    QByteArray method; // "GET", "POST", ...
    QString path;      // "/api/coredump"
    QString query;     // "erase=1"; empty when the address has none
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // Header value by case-insensitive name; empty when the request did not carry it.
    QByteArray header(const QByteArray &name) const;
    // Path with its query, as the client asked for it.
    QString target() const { return query.isEmpty() ? path : path + u'?' + query; }
    // The body as a JSON object; empty when it is not one.
    QJsonObject json() const;
};

// What the box's HTTP services share: loopback binding, delayed answers and dropped connections.
namespace SimHttp {

SimRequest record(const QHttpServerRequest &request);

// Binds the server to 127.0.0.1 only; returns the bound port, 0 when it could not listen.
quint16 listenLocal(QHttpServer &server, quint16 port);

// Requests no route takes are logged and answered 404, as a real service does.
void answerStrays(QHttpServer &server, QList<SimRequest> &log);

// Writes the answer at once, or after delayMs on the event loop; a client that has hung up by
// then gets nothing and nothing is kept.
void respond(QHttpServerResponder &&responder, QHttpServerResponse &&response, int delayMs = 0);

// Closes the connection without sending a single byte of an answer.
void drop(QHttpServerResponder &&responder);

QHttpServerResponse
text(const QByteArray &body,
     QHttpServerResponse::StatusCode status = QHttpServerResponse::StatusCode::Ok);

} // namespace SimHttp
