// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;

namespace QCoro {
template <typename T> class Task;
}

// What one HTTP exchange came to: an answer with its status and body, or the transport's error.
struct HttpOutcome
{
    std::optional<QString> error; // the platform's description; no answer arrived
    int status = 0;               // HTTP status; 0 when the answer was not an HTTP answer
    QByteArray body;
    bool tooLarge = false; // the body outgrew the limit and was not kept

    bool operator==(const HttpOutcome &) const = default;
};

// The flasher's HTTP side: the offer request and the image download, both through one network
// manager. Nothing is cached or written to disk; the image is held in memory only.
class OfferClient
{
public:
    explicit OfferClient(QObject *parent);

    // The offer request's address: the service address with the request path appended as text.
    // Absent when that is not a sound http or https URL.
    static std::optional<QUrl> offerUrl(const QString &server);
    // The image address as the offer names it; absent unless it is a sound http or https URL.
    static std::optional<QUrl> imageUrl(const QString &text);

    // POSTs a JSON body. An answer bigger than maxBody is not kept (tooLarge).
    QCoro::Task<HttpOutcome> post(QUrl url, QByteArray body, QByteArray userAgent,
                                  std::chrono::milliseconds timeout, qint64 maxBody);
    // A plain GET. A body bigger than maxBody is not kept (tooLarge).
    QCoro::Task<HttpOutcome> get(QUrl url, std::chrono::milliseconds timeout, qint64 maxBody);

private:
    static QCoro::Task<HttpOutcome> finish(QNetworkReply *reply, qint64 maxBody);

    QNetworkAccessManager *m_manager;
};
