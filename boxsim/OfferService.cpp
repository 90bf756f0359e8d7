// SPDX-License-Identifier: GPL-3.0-or-later
#include "OfferService.h"

#include <QCryptographicHash>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QLoggingCategory>

// Answers two kinds of HTTP request: a POST asking for a firmware offer, and a download of the
// image that the offer names. Both handlers record the request first, then build the answer in a
// lambda and pass it to SimHttp::respond with the configured delay, unless the connection is to be
// dropped. The mode shapes offer answers alone, while the options feed both routes, so the version
// in an offer and the file name a download must match come from the same m_options. Call listen()
// before handing out a URL, because the port is filled in there.
Q_LOGGING_CATEGORY(lcOffer, "kitewell.boxsim.offer")

namespace {

using Status = QHttpServerResponse::StatusCode;

const QString offerPath = QStringLiteral("/api/v1/tools/firmware/offer");

QHttpServerResponse json(const QJsonObject &object, Status status = Status::Ok)
{
    // The service answers compactly, as a real one would; clients must not rely on layout.
    return QHttpServerResponse("application/json",
                               QJsonDocument(object).toJson(QJsonDocument::Compact), status);
}

QHttpServerResponse error(const QString &word, Status status, QJsonObject extra = {})
{
    // Inserted last, so the word replaces an "error" key already in extra. A chip mismatch with
    // env "box-classic" gives {"env":"box-classic","error":"chip_mismatch"}.
    extra.insert(QStringLiteral("error"), word);
    return json(extra, status);
}

QHttpServerResponse forced(int status)
{
    // The cast also lets through numbers that have no enumerator. 503 gives the body "status 503"
    // and a line feed.
    return SimHttp::text("status " + QByteArray::number(status) + '\n', Status(status));
}

QJsonObject optional(const QString &key, const QString &value)
{
    // An empty value yields an object without the key, so clients see the field missing and not as
    // an empty string.
    return value.isEmpty() ? QJsonObject{} : QJsonObject{{key, value}};
}

} // namespace

OfferService::OfferService(QObject *parent) : OfferService(Options{}, parent) {}

OfferService::OfferService(Options options, QObject *parent)
    : QObject(parent), m_server(new QHttpServer(this))
{
    // Builds the image before the routes exist, so no download can meet an empty m_image by
    // accident of order.
    setOptions(std::move(options));
    m_server->route(offerPath, QHttpServerRequest::Method::Post,
                    [this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                        answerOffer(request, std::move(responder));
                    });
    // The argument is matched against imageName() in answerImage. The route names no method,
    // unlike the offer route, which takes POST alone.
    m_server->route(QStringLiteral("/firmware/<arg>"),
                    [this](const QString &name, const QHttpServerRequest &request,
                           QHttpServerResponder &&responder) {
                        answerImage(name, request, std::move(responder));
                    });
    // Strays go into the same list as the routed requests, which keeps requests() in order of
    // arrival.
    SimHttp::answerStrays(*m_server, m_requests);
}

OfferService::~OfferService() = default;

bool OfferService::listen(quint16 port)
{
    m_port = SimHttp::listenLocal(*m_server, port);
    return m_port != 0;
}

QUrl OfferService::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

QUrl OfferService::imageUrl() const
{
    QUrl url = baseUrl();
    url.setPath(QStringLiteral("/firmware/") + imageName());
    return url;
}

void OfferService::setOptions(Options options)
{
    // The bytes depend on the size alone, so a change of version or fault keeps the image. The
    // null test covers a first call with size 0, where the sizes already match.
    if (options.imageSize != m_image.size() || m_image.isNull())
        m_image = makeImage(options.imageSize);
    m_options = std::move(options);
}

QString OfferService::imageMd5() const
{
    return QString::fromLatin1(QCryptographicHash::hash(m_image, QCryptographicHash::Md5).toHex());
}

QString OfferService::announcedMd5() const
{
    if (!m_options.wrongMd5)
        return imageMd5();
    // Still a well-formed digest, so only the check against the bytes can catch it.
    return QString::fromLatin1(
        QCryptographicHash::hash(m_image + '\0', QCryptographicHash::Md5).toHex());
}

qint64 OfferService::announcedSize() const
{
    // Integer division rounds down: 65536 bytes are announced as 32768, and 5 bytes as 2.
    return m_options.halfSize ? m_image.size() / 2 : m_image.size();
}

QJsonObject OfferService::offer(const QString &uid) const
{
    // Size and digest are the announced ones, so halfSize and wrongMd5 show up here while the
    // download still serves the true bytes.
    QJsonObject answer{
        {QStringLiteral("update"), true},
        {QStringLiteral("uid"), uid},
        {QStringLiteral("version"), m_options.version},
        {QStringLiteral("size"), announcedSize()},
        {QStringLiteral("md5"), announcedMd5()},
        {QStringLiteral("url"), imageUrl().toString()},
    };
    for (const auto &extra : {optional(QStringLiteral("channel"), m_options.channel),
                              optional(QStringLiteral("env"), m_options.env)}) {
        for (auto it = extra.begin(); it != extra.end(); ++it)
            answer.insert(it.key(), it.value());
    }
    return answer;
}

QByteArray OfferService::makeImage(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 0x2545F491u; // xorshift32: fixed seed, so every run serves the same image
    // The loop must write each byte, since the buffer starts uninitialised. The state never
    // reaches zero from a non-zero seed. The first round turns 0x2545F491 into 0xE124B63A, and its
    // top byte 0xE1 becomes byte 0.
    for (qint64 i = 0; i < size; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        bytes[i] = char(state >> 24);
    }
    return bytes;
}

QString OfferService::imageName() const
{
    // The version is part of the name, so after a version change the old address answers 404.
    return QStringLiteral("kitewell-%1.bin").arg(m_options.version);
}

void OfferService::answerOffer(const QHttpServerRequest &request, QHttpServerResponder &&responder)
{
    const SimRequest seen = SimHttp::record(request);
    m_requests.append(seen);
    qCDebug(lcOffer) << "offer request" << seen.body << "mode" << m_mode;

    const auto retry = QJsonObject{{QStringLiteral("retry_after"), m_options.retryAfter}};
    // Each mode returns its answer from the lambda. drop breaks out to a placeholder 500 that is
    // discarded below.
    QHttpServerResponse answer = [&]() -> QHttpServerResponse {
        switch (m_mode) {
        case Mode::decide:
            return decide(seen.json());
        case Mode::upToDate:
            return json({{QStringLiteral("update"), false}});
        case Mode::invalidCode:
            return error(QStringLiteral("invalid"), Status::NotFound);
        case Mode::chipMismatch:
            return error(QStringLiteral("chip_mismatch"), Status::Conflict,
                         optional(QStringLiteral("env"), m_options.env));
        case Mode::notForCable:
            return error(QStringLiteral("not_for_cable"), Status::Conflict,
                         {{QStringLiteral("version"), m_options.version}});
        case Mode::tooManyAttempts:
            return error(QStringLiteral("too_many_attempts"), Status::TooManyRequests, retry);
        case Mode::tooManyNoRetry:
            return error(QStringLiteral("too_many_attempts"), Status::TooManyRequests);
        case Mode::serverError:
            return QHttpServerResponse(
                "text/html", "<html><body><h1>500 Internal Server Error</h1></body></html>\n",
                Status::InternalServerError);
        case Mode::drop:
            break;
        }
        return Status::InternalServerError;
    }();
    // Tested before forcedStatus, so a drop wins over a forced status and does not wait for
    // delayMs.
    if (m_mode == Mode::drop) {
        SimHttp::drop(std::move(responder));
        return;
    }
    if (m_options.forcedStatus != 0)
        answer = forced(m_options.forcedStatus);
    SimHttp::respond(std::move(responder), std::move(answer), m_options.delayMs);
}

QHttpServerResponse OfferService::decide(const QJsonObject &body) const
{
    const QJsonValue uid = body.value(QStringLiteral("uid"));
    const QJsonValue code = body.value(QStringLiteral("code"));
    // The checks run from the request's form to its content, and the first failure decides. An
    // unknown code therefore gives 404 even when the chip is wrong too.
    if (!uid.isString() || !code.isString())
        return error(QStringLiteral("bad_request"), Status::BadRequest);
    if (!m_options.codes.contains(code.toString()))
        return error(QStringLiteral("invalid"), Status::NotFound);
    const QJsonValue chip = body.value(QStringLiteral("chip"));
    // A request without a chip string passes, as does any chip when the option is empty.
    if (chip.isString() && !m_options.chip.isEmpty() && chip.toString() != m_options.chip)
        return error(QStringLiteral("chip_mismatch"), Status::Conflict,
                     optional(QStringLiteral("env"), m_options.env));
    // Plain equality, not an ordering: with 2.5.0 on offer, both 2.4.0 and 2.6.0 get the offer. A
    // missing "current" reads as an empty string.
    if (body.value(QStringLiteral("current")).toString() == m_options.version)
        return json({{QStringLiteral("update"), false}});
    return json(offer(uid.toString()));
}

void OfferService::answerImage(const QString &name, const QHttpServerRequest &request,
                               QHttpServerResponder &&responder)
{
    m_requests.append(SimHttp::record(request));
    QHttpServerResponse answer = [&]() -> QHttpServerResponse {
        // A forced status outranks a missing image, which in turn outranks a redirect. m_mode
        // plays no part in downloads.
        if (m_options.forcedStatus != 0)
            return forced(m_options.forcedStatus);
        if (m_options.imageMissing || name != imageName())
            return SimHttp::text("no such image\n", Status::NotFound);
        if (!m_options.imageRedirect.isEmpty()) {
            QHttpServerResponse moved(Status::Found);
            moved.setHeader("Location", m_options.imageRedirect.toUtf8());
            return moved;
        }
        return QHttpServerResponse("application/octet-stream", m_image);
    }();
    SimHttp::respond(std::move(responder), std::move(answer), m_options.delayMs);
}
