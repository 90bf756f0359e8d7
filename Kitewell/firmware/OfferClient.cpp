// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/OfferClient.h"

#include "FirmwareFlash.h"
#include "net/HttpAnswer.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotask.h>

Q_LOGGING_CATEGORY(lcOfferClient, "kitewell.firmware.http")

namespace {

// Only these schemes are ever fetched: an address from outside must not reach local files or
// other handlers of the network stack.
std::optional<QUrl> webUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

QNetworkRequest request(const QUrl &url, std::chrono::milliseconds timeout)
{
    QNetworkRequest request(url);
    // The network stack ends a transfer on its own when nothing moves for this long.
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return request;
}

} // namespace

OfferClient::OfferClient(QObject *parent) : m_manager(new QNetworkAccessManager(parent))
{
    // No disk cache is ever set, so neither the offer nor the image lands in a file.
    m_manager->setCookieJar(nullptr);
}

std::optional<QUrl> OfferClient::offerUrl(const QString &server)
{
    return webUrl(server + FirmwareFlash::offerPath);
}

std::optional<QUrl> OfferClient::imageUrl(const QString &text)
{
    return webUrl(text);
}

QCoro::Task<HttpOutcome> OfferClient::post(QUrl url, QByteArray body, QByteArray userAgent,
                                           std::chrono::milliseconds timeout, qint64 maxBody)
{
    QNetworkRequest req = request(url, timeout);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    req.setRawHeader("Accept", "application/json");
    req.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    co_return co_await finish(m_manager->post(req, body), maxBody);
}

QCoro::Task<HttpOutcome> OfferClient::get(QUrl url, std::chrono::milliseconds timeout,
                                          qint64 maxBody)
{
    co_return co_await finish(m_manager->get(request(url, timeout)), maxBody);
}

QCoro::Task<HttpOutcome> OfferClient::finish(QNetworkReply *raw, qint64 maxBody)
{
    QPointer<QNetworkReply> reply(raw);
    HttpOutcome outcome;
    // Stop taking bytes as soon as the answer is bigger than anything the caller can use.
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw,
                     [&outcome, raw, maxBody](qint64 received) {
                         if (received > maxBody && !outcome.tooLarge) {
                             outcome.tooLarge = true;
                             raw->abort();
                         }
                     });
    co_await qCoro(raw).waitForFinished();
    if (!reply) {
        outcome.error = QStringLiteral("request abandoned");
        co_return outcome;
    }
    const std::optional<int> status = HttpAnswer::status(*reply);
    if (outcome.tooLarge) {
        outcome.status = status.value_or(0);
    } else if (status) {
        outcome.status = *status;
        outcome.body = reply->readAll();
    } else {
        // Nothing here cancels a request but the stack's own inactivity limit.
        outcome.error = reply->error() == QNetworkReply::OperationCanceledError
                            ? HttpAnswer::timedOut()
                            : reply->errorString();
        qCInfo(lcOfferClient) << reply->operation() << reply->url().toString()
                              << "failed:" << *outcome.error;
    }
    reply->deleteLater();
    co_return outcome;
}
