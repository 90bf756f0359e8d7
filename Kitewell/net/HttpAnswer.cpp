#include "net/HttpAnswer.h"

#include <QCoreApplication>
#include <QNetworkReply>

namespace HttpAnswer {

std::optional<int> status(const QNetworkReply &reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return std::nullopt;
    using E = QNetworkReply::NetworkError;
    const E code = reply.error();
    // The connection's own failures (below 100: closed early, timed out, cancelled, TLS, the
    // redirect policy), the proxy's and a broken answer leave the body incomplete even when a
    // status line came; every other error only restates the status.
    const bool connectionFailed =
        (code > E::NoError && code < E::ProxyConnectionRefusedError) ||
        (code >= E::ProxyConnectionRefusedError && code <= E::ProxyTimeoutError) ||
        code == E::UnknownProxyError || code == E::ProtocolFailure;
    if (connectionFailed)
        return std::nullopt;
    return status.toInt();
}

QString timedOut()
{
    return QCoreApplication::translate("QAbstractSocket", "Socket operation timed out");
}

} // namespace HttpAnswer
