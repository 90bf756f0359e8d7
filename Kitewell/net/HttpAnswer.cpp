// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/HttpAnswer.h"

#include <QCoreApplication>
#include <QNetworkReply>

#include <algorithm>
#include <climits>

namespace HttpAnswer {

namespace {

// The error the network stack reports for an HTTP status by itself (its own table); none below 400.
QNetworkReply::NetworkError statusError(int status)
{
    using E = QNetworkReply::NetworkError;
    switch (status) {
    case 400:
    case 418:
        return E::ProtocolInvalidOperationError;
    case 401:
        return E::AuthenticationRequiredError;
    case 403:
        return E::ContentAccessDenied;
    case 404:
        return E::ContentNotFoundError;
    case 405:
        return E::ContentOperationNotPermittedError;
    case 407:
        return E::ProxyAuthenticationRequiredError;
    case 409:
        return E::ContentConflictError;
    case 410:
        return E::ContentGoneError;
    case 500:
        return E::InternalServerError;
    case 501:
        return E::OperationNotImplementedError;
    case 503:
        return E::ServiceUnavailableError;
    default:
        return status > 500    ? E::UnknownServerError
               : status >= 400 ? E::UnknownContentError
                               : E::NoError;
    }
}

} // namespace

std::optional<int> status(const QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return std::nullopt;
    using E = QNetworkReply::NetworkError;
    const E code = reply.error();
    // The connection's own failures (closed early, timed out, cancelled, TLS, the redirect
    // policy), the proxy's and a broken answer leave the body incomplete even when a status line
    // came; only the error that restates the status is no failure.
    // Any other error than the one the status itself stands for came after the status: a body that
    // would not decompress, or one that grew past the network stack's decompression limit (a
    // compressed bomb), is no answer either.
    const int value = status.toInt();
    // A redirect the network stack will not follow (another scheme, too many, to an insecure
    // place) is the redirect's own answer.
    const bool refusedRedirect =
        value >= 300 && value < 400 &&
        (code == E::ProtocolUnknownError || code == E::InsecureRedirectError ||
         code == E::TooManyRedirectsError);
    if (code != E::NoError && code != statusError(value) && !refusedRedirect)
        return std::nullopt;
    return value;
}

QString timedOut()
{
    return QCoreApplication::translate("QAbstractSocket", "Socket operation timed out");
}

LanError timeout()
{
    return {LanError::Kind::timeout, QNetworkReply::TimeoutError, timedOut()};
}

LanError cancelled()
{
    return {LanError::Kind::cancelled, QNetworkReply::OperationCanceledError,
            QCoreApplication::translate("QNetworkReply", "Operation canceled")};
}

LanError tooLarge(qint64 maxBody)
{
    return {LanError::Kind::tooLarge, QNetworkReply::UnknownContentError,
            qtTrId("lan.error.too_large", int(std::min<qint64>(maxBody, INT_MAX)))};
}

std::optional<QUrl> redirect(const QUrl &request, int status, const QUrl &location)
{
    if (status < 300 || status >= 400 || !location.isValid() || location.isEmpty())
        return std::nullopt;
    return request.resolved(location);
}

} // namespace HttpAnswer
