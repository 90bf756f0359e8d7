// SPDX-License-Identifier: GPL-3.0-or-later
// A request that reaches the box at most once. The network stack sends a GET a second time when
// the connection drops before the answer; for an action that restarts or erases the box that
// second request would do it twice. Here the request goes over a connection of its own, written
// once, and whatever happens to the connection then is the request's outcome.

#include "net/HttpAnswer.h"
#include "net/LanClient.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

Q_DECLARE_LOGGING_CATEGORY(lcLanClient)

namespace {

// Wakes the exchange's loop: every event that may move the exchange on pokes it, and the poke
// arrives once, from the event loop, however many came meanwhile.
class Wakeup : public QObject
{
    Q_OBJECT
public:
    Wakeup()
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &Wakeup::woke);
    }
    void poke() { m_timer.start(0); }

signals:
    void woke();

private:
    QTimer m_timer;
};

// The status line and headers never need more; a longer head is no answer of the box's.
constexpr qsizetype maxHead = 64 * 1024;

struct Head
{
    int status = 0;
    qint64 contentLength = -1; // -1: the body ends when the box closes the connection
    bool chunked = false;
    QByteArray location;
};

// The head in `raw` up to its blank line, or absent when it is not a sound HTTP/1.x head.
std::optional<Head> parseHead(QByteArrayView raw)
{
    const QList<QByteArray> lines = raw.toByteArray().split('\n');
    if (lines.isEmpty())
        return std::nullopt;
    const QList<QByteArray> statusLine = lines.first().trimmed().split(' ');
    if (statusLine.size() < 2 || !statusLine.first().startsWith("HTTP/1."))
        return std::nullopt;
    Head head;
    bool ok = false;
    head.status = statusLine.at(1).toInt(&ok);
    if (!ok || head.status < 100 || head.status > 999)
        return std::nullopt;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            head.contentLength = value.toLongLong(&ok);
            if (!ok || head.contentLength < 0)
                return std::nullopt;
        } else if (name == "transfer-encoding") {
            head.chunked = value.toLower().contains("chunked");
        } else if (name == "location") {
            head.location = value;
        }
    }
    return head;
}

// Takes the whole chunks at the front of `wire` into `body`. True once the last chunk has come;
// absent when the chunking is broken.
std::optional<bool> takeChunks(QByteArray &wire, QByteArray &body)
{
    while (true) {
        const qsizetype lineEnd = wire.indexOf("\r\n");
        if (lineEnd < 0)
            return false;
        bool ok = false;
        const qint64 size = wire.left(lineEnd).split(';').first().trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0)
            return std::nullopt;
        if (size == 0)
            return true; // trailers are not read: nothing the box sends needs them
        if (wire.size() < lineEnd + 2 + size + 2)
            return false;
        body += wire.mid(lineEnd + 2, size);
        wire.remove(0, lineEnd + 2 + size + 2);
    }
}

LanError transportError(const QTcpSocket &socket)
{
    const QAbstractSocket::SocketError error = socket.error();
    const QNetworkReply::NetworkError code =
        error == QAbstractSocket::ConnectionRefusedError ? QNetworkReply::ConnectionRefusedError
        : error == QAbstractSocket::HostNotFoundError    ? QNetworkReply::HostNotFoundError
                                                         : QNetworkReply::RemoteHostClosedError;
    const QString text = error == QAbstractSocket::UnknownSocketError
                             ? QCoreApplication::translate("QAbstractSocket",
                                                           "The remote host closed the connection")
                             : socket.errorString();
    return {LanError::Kind::transport, code, text};
}

} // namespace

namespace LanClient {

QCoro::Task<LanResult> getOnce(QString host, QString path, LanTimings timings,
                               QPointer<CancelToken> cancel)
{
    LanResult result;
    const std::optional<QUrl> target = url(host, path);
    if (!target) {
        // The same refusal as an ordinary request's.
        co_return co_await get(host, path, timings, cancel);
    }

    QTcpSocket socket;
    // Every event that may move the exchange on wakes the loop below once; the loop then looks
    // at the socket's whole state, so an event that came while it was busy is not lost.
    Wakeup wake;
    const auto poke = [&wake] { wake.poke(); };
    QObject::connect(&socket, &QTcpSocket::connected, &wake, poke);
    QObject::connect(&socket, &QTcpSocket::readyRead, &wake, poke);
    QObject::connect(&socket, &QTcpSocket::disconnected, &wake, poke);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &wake, poke);
    bool cancelled = cancel && cancel->cancelled();
    if (cancel) {
        QObject::connect(cancel, &CancelToken::cancelRequested, &wake, [&cancelled, poke] {
            cancelled = true;
            poke();
        });
    }
    bool overTime = false;
    QTimer total;
    total.setSingleShot(true);
    QObject::connect(&total, &QTimer::timeout, &wake, [&overTime, poke] {
        overTime = true;
        poke();
    });
    total.start(timings.total);

    const QByteArray request = "GET " +
                               target->toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) +
                               " HTTP/1.1\r\nHost: " + target->authority().toUtf8() +
                               "\r\nConnection: close\r\nAccept-Encoding: identity\r\n\r\n";
    socket.connectToHost(target->host(), quint16(target->port(80)));

    bool sent = false;
    QByteArray wire;
    std::optional<Head> head;
    const auto fail = [&result](LanError error) { result.error = std::move(error); };
    while (!result.error) {
        if (cancelled) {
            fail(HttpAnswer::cancelled());
            break;
        }
        if (overTime) {
            fail(HttpAnswer::timeout());
            break;
        }
        if (!sent && socket.state() == QAbstractSocket::ConnectedState) {
            socket.write(request);
            sent = true;
        }
        wire += socket.readAll();
        if (!head) {
            const qsizetype end = wire.indexOf("\r\n\r\n");
            if (end < 0 && wire.size() > maxHead) {
                fail({LanError::Kind::transport, QNetworkReply::ProtocolFailure,
                      QCoreApplication::translate("QHttp", "Invalid HTTP response header")});
                break;
            }
            if (end >= 0) {
                head = parseHead(QByteArrayView(wire).first(end));
                if (!head) {
                    fail({LanError::Kind::transport, QNetworkReply::ProtocolFailure,
                          QCoreApplication::translate("QHttp", "Invalid HTTP response header")});
                    break;
                }
                wire.remove(0, end + 4);
            }
        }
        bool complete = false;
        if (head) {
            if (head->chunked) {
                const std::optional<bool> last = takeChunks(wire, result.body);
                if (!last) {
                    fail({LanError::Kind::transport, QNetworkReply::ProtocolFailure,
                          QCoreApplication::translate("QHttp", "Invalid chunk size")});
                    break;
                }
                complete = *last;
            } else {
                result.body += wire;
                wire.clear();
                complete = head->contentLength >= 0 && result.body.size() >= head->contentLength;
            }
            if (result.body.size() > timings.maxBody) {
                fail(HttpAnswer::tooLarge(timings.maxBody));
                break;
            }
        }
        const bool closed = socket.state() == QAbstractSocket::UnconnectedState;
        if (complete || (closed && head && !head->chunked && head->contentLength < 0)) {
            result.status = head->status;
            if (!head->chunked && head->contentLength >= 0)
                result.body.truncate(head->contentLength);
            result.redirect =
                HttpAnswer::redirect(*target, result.status, QUrl::fromEncoded(head->location));
            break;
        }
        if (closed) {
            // Refused, or dropped before the whole answer: it is not sent again.
            fail(transportError(socket));
            break;
        }
        if (!co_await qCoro(&wake, &Wakeup::woke, timings.inactivity)) {
            fail(HttpAnswer::timeout());
            break;
        }
    }
    socket.abort();
    if (result.error) {
        result.body.clear();
        qCInfo(lcLanClient) << "GET once" << target->toString()
                            << "failed:" << result.error->description;
    }
    co_return result;
}

} // namespace LanClient

#include "LanClientOnce.moc"
