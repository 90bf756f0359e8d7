// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/LanClient.h"

#include "LanCatalog.h"
#include "net/HttpAnswer.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotask.h>

#include <memory>

Q_LOGGING_CATEGORY(lcLanClient, "kitewell.lan")

namespace {

// How much of an answer the network stack holds for the window at a time.
constexpr qint64 readPiece = 1024 * 1024;

// Characters that would move part of the host text out of the URL's authority: a user name
// ("@"), a path ("/", "\"), a query ("?") or a fragment ("#").
bool isPlainAuthority(const QString &host)
{
    for (const QChar c : host) {
        if (c == u'@' || c == u'/' || c == u'\\' || c == u'?' || c == u'#')
            return false;
    }
    return true;
}

} // namespace

QString BoxAddress::host(std::optional<quint16> lanPort) const
{
    const std::optional<quint16> shown = port ? port : lanPort;
    return shown ? address + u':' + QString::number(*shown) : address;
}

namespace LanClient {

std::optional<QUrl> url(const QString &host, const QString &path)
{
    // Plain concatenation: the path keeps its query exactly as the catalogue writes it.
    const QUrl made(QStringLiteral("http://") + host + path, QUrl::StrictMode);
    if (!made.isValid() || made.host().isEmpty() || !isPlainAuthority(host))
        return std::nullopt;
    return made;
}

QCoro::Task<LanResult> get(QString host, QString path, LanTimings timings,
                           QPointer<CancelToken> cancel)
{
    LanResult result;
    const std::optional<QUrl> target = url(host, path);
    if (!target) {
        const QString text = QStringLiteral("http://") + host + path;
        const QString why = QUrl(text, QUrl::StrictMode).errorString();
        result.error = LanError{LanError::Kind::badUrl, QNetworkReply::ProtocolUnknownError,
                                why.isEmpty() ? qtTrId("lan.error.bad_url").arg(text) : why};
        co_return result;
    }

    // A manager of its own: nothing learned from one request reaches another.
    QNetworkAccessManager manager;
    manager.setCookieJar(nullptr);
    QNetworkRequest request(*target);
    request.setTransferTimeout(static_cast<int>(timings.inactivity.count()));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // A redirect comes back as the answer it is, status and body; nothing is asked of the place
    // it names, which may be another host that would answer as if it were the box.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);

    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    std::optional<LanError> ownError;
    QTimer total;
    total.setSingleShot(true);
    QObject::connect(&total, &QTimer::timeout, reply.get(), [&ownError, reply = reply.get()] {
        ownError = HttpAnswer::timeout();
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [&ownError, reply = reply.get(), max = timings.maxBody](qint64 received) {
                         if (received <= max || ownError)
                             return;
                         ownError = HttpAnswer::tooLarge(max);
                         reply->abort();
                     });
    // Taken as it arrives, a bounded piece at a time: one copy of a large answer at its end, or
    // of whatever piled up meanwhile, would hold the window up.
    reply->setReadBufferSize(readPiece);
    QByteArray body;
    QObject::connect(reply.get(), &QIODevice::readyRead, reply.get(),
                     [&body, reply = reply.get()] { body += reply->readAll(); });
    const auto callOff = [&ownError, reply = reply.get()] {
        ownError = HttpAnswer::cancelled();
        reply->abort();
    };
    if (cancel)
        QObject::connect(cancel, &CancelToken::cancelRequested, reply.get(), callOff);
    total.start(timings.total);
    if (cancel && cancel->cancelled())
        callOff();

    co_await qCoro(reply.get()).waitForFinished();
    total.stop();

    const std::optional<int> status = HttpAnswer::status(*reply);
    const QNetworkReply::NetworkError code = reply->error();
    if (ownError) {
        result.error = ownError;
    } else if (status) {
        result.status = *status;
        body += reply->readAll();
        result.body = std::move(body);
        result.redirect = HttpAnswer::redirect(
            *target, *status, reply->header(QNetworkRequest::LocationHeader).toUrl());
        co_return result;
    } else if (code == QNetworkReply::TimeoutError ||
               code == QNetworkReply::OperationCanceledError) {
        // The inactivity limit: the network stack ends the transfer on its own.
        result.error = HttpAnswer::timeout();
    } else {
        result.error = LanError{LanError::Kind::transport, code, reply->errorString()};
    }
    qCInfo(lcLanClient) << "GET" << target->toString() << "failed:" << result.error->description;
    co_return result;
}

std::optional<BoxAddress> boxAddress(const QString &printed, bool loopbackAllowed)
{
    // Dotted decimal without leading zeros (which some parsers read as octal), then an optional
    // port: nothing else may reach the URL.
    // A whole-text match: "$" alone would let a trailing line feed through.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("(0|[1-9][0-9]{0,2})\\.(0|[1-9][0-9]{0,2})\\.(0|[1-9][0-9]{0,2})\\."
                       "(0|[1-9][0-9]{0,2})(?::([1-9][0-9]{0,4}))?")));
    const QRegularExpressionMatch match = form.match(printed);
    if (!match.hasMatch())
        return std::nullopt;
    QStringList octets;
    for (int i = 1; i <= 4; ++i) {
        const int octet = match.captured(i).toInt();
        if (octet > 255)
            return std::nullopt;
        octets.append(QString::number(octet));
    }
    // A box not yet on its network prints 0.0.0.0, which reaches this computer itself.
    const QHostAddress address(octets.join(u'.'));
    if (address == QHostAddress(QHostAddress::AnyIPv4) ||
        (address.isLoopback() && !loopbackAllowed) || address.isMulticast() ||
        address.isBroadcast())
        return std::nullopt;
    BoxAddress found{octets.join(u'.'), std::nullopt};
    if (match.hasCaptured(5)) {
        found.port = portSetting(match.captured(5));
        if (!found.port)
            return std::nullopt;
    }
    return found;
}

std::optional<quint16> portSetting(const QString &text)
{
    // Digits only: no sign, spaces or other scripts' digits.
    if (text.isEmpty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int value = text.toInt();
    if (value == 0 || value > 65535)
        return std::nullopt;
    return quint16(value);
}

QString pretty(const QByteArray &data)
{
    return LanCatalog::pretty(data);
}

} // namespace LanClient
