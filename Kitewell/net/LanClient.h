// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "async/CancelToken.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

namespace QCoro {
template <typename T> class Task;
}

// Limits of one request to the box; tests shorten them.
struct LanTimings
{
    std::chrono::milliseconds inactivity{6000}; // no byte moving for this long ends the request
    std::chrono::milliseconds total{60000};     // the whole answer must be in by then
    qint64 maxBody = 64LL * 1024 * 1024;        // larger answers are refused, not buffered
};

// Why a request to the box failed. HTTP statuses are never errors here.
struct LanError
{
    enum class Kind
    {
        badUrl,    // the host and path do not form a sound http URL; nothing was sent
        timeout,   // inactivity or total time-out
        tooLarge,  // the answer outgrew LanTimings::maxBody
        transport, // unreachable host, refused or dropped connection, ...
        cancelled, // the caller called the request off
    };
    Kind kind = Kind::transport;
    QNetworkReply::NetworkError code = QNetworkReply::UnknownNetworkError;
    QString description; // the platform's text, shown under the page's own message

    bool operator==(const LanError &) const = default;
};

// The box's answer, or why there is none.
struct LanResult
{
    QByteArray body;
    int status = 0; // HTTP status; 0 when the answer was not an HTTP answer
    // Where a redirect answer pointed (its Location, resolved against the request). Redirects are
    // never followed: the box's API has none, and an answer from another host is not the box's.
    std::optional<QUrl> redirect;
    std::optional<LanError> error;

    bool ok() const { return !error.has_value(); }
};

// Where the box says it is on the LAN, as its console printed it.
struct BoxAddress
{
    QString address;             // plain dotted IPv4, without leading zeros
    std::optional<quint16> port; // when the box printed one

    // The host text of a request: the address with the printed port, else with `lanPort`.
    QString host(std::optional<quint16> lanPort) const;

    bool operator==(const BoxAddress &) const = default;
};

// One GET against the box's LAN API. Every request has its own network manager: no cookies,
// cache or connections are shared between requests.
namespace LanClient {

// Requests "http://" + host + path. host is an address or name, optionally with ":" and a port;
// path is a catalogue path. Awaited on the main thread. A cancel aborts the request at once
// (an error of kind cancelled).
QCoro::Task<LanResult> get(QString host, QString path, LanTimings timings = {},
                           QPointer<CancelToken> cancel = {});

// The same request for an action that changes or erases the box: it reaches the box at most
// once. The network stack sends a GET again when the connection drops before the answer; this
// one is written once on a connection of its own, and a dropped connection is its outcome.
QCoro::Task<LanResult> getOnce(QString host, QString path, LanTimings timings = {},
                               QPointer<CancelToken> cancel = {});

// The URL of a request, or absent when host and path do not make a sound one: the host text
// must name only a host and port (no user, path, query or fragment hidden in it).
std::optional<QUrl> url(const QString &host, const QString &path);

// The box's printed address when it is a plain IPv4 address, optionally with ":" and a port;
// absent for anything else, and for the unspecified, loopback (unless allowed), multicast and
// broadcast addresses: no box has one, and the request would reach this computer or everyone.
std::optional<BoxAddress> boxAddress(const QString &printed, bool loopbackAllowed = false);

// A port setting's value (KITEWELL_LAN_PORT): a decimal port from 1 to 65535, else absent.
std::optional<quint16> portSetting(const QString &text);

// An answer for display (pretty-printed JSON, otherwise the text).
QString pretty(const QByteArray &data);

} // namespace LanClient
