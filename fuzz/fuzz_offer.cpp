// SPDX-License-Identifier: GPL-3.0-or-later
// The firmware offer service's answers, decoded. The input is an HTTP status on its first line
// (200 when that line is no number) and the body after it. The result's kind always fits the
// status, an offer carries exactly what the body said, and every refusal has a message. The
// request body built from text taken from the input reads back as the same values.

#include "FirmwareFlash.h"
#include "FuzzCheck.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace FirmwareFlash;
using Kind = OfferResult::Kind;

namespace {

void checkResult(int status, const QByteArray &body)
{
    const OfferResult result = parseOffer(status, body);
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    const QJsonValue error = o.value(QLatin1String("error"));
    switch (status) {
    case 200:
        FUZZ_CHECK(result.kind == Kind::update || result.kind == Kind::upToDate ||
                   result == OfferResult::server(200));
        if (result.kind == Kind::upToDate)
            FUZZ_CHECK(o.value(QLatin1String("update")) == QJsonValue(false));
        if (result.kind == Kind::update) {
            FUZZ_CHECK(o.value(QLatin1String("update")) == QJsonValue(true));
            FUZZ_CHECK(result.offer.has_value());
            const Offer &offer = *result.offer;
            FUZZ_CHECK(o.value(QLatin1String("uid")) == QJsonValue(offer.uid));
            FUZZ_CHECK(o.value(QLatin1String("version")) == QJsonValue(offer.version));
            FUZZ_CHECK(o.value(QLatin1String("md5")) == QJsonValue(offer.md5));
            FUZZ_CHECK(o.value(QLatin1String("url")) == QJsonValue(offer.url));
            FUZZ_CHECK(o.value(QLatin1String("size")).toDouble() == double(offer.size));
            FUZZ_CHECK(offer.channel.has_value() == o.value(QLatin1String("channel")).isString());
            FUZZ_CHECK(offer.env.has_value() == o.value(QLatin1String("env")).isString());
        }
        break;
    case 404:
        FUZZ_CHECK(result == (error == QJsonValue(QLatin1String("invalid"))
                                  ? OfferResult::invalidCode()
                                  : OfferResult::server(404)));
        break;
    case 409:
        if (error == QJsonValue(QLatin1String("chip_mismatch")))
            FUZZ_CHECK(result.kind == Kind::chipMismatch && !result.env.isEmpty());
        else if (error == QJsonValue(QLatin1String("not_for_cable")))
            FUZZ_CHECK(result.kind == Kind::notForCable && !result.version.isEmpty());
        else
            FUZZ_CHECK(result == OfferResult::server(409));
        break;
    case 429:
        FUZZ_CHECK(result.kind == Kind::tooManyAttempts);
        break;
    default:
        FUZZ_CHECK(result == OfferResult::server(status));
    }
    // Only the offer kind carries an offer.
    FUZZ_CHECK(result.offer.has_value() == (result.kind == Kind::update));

    const std::optional<OfferFailure> failure = offerFailure(result);
    FUZZ_CHECK(failure.has_value() ==
               (result.kind != Kind::update && result.kind != Kind::upToDate));
    if (failure) {
        FUZZ_CHECK(failure->key.startsWith(u"fw.offer."));
        if (result.kind == Kind::tooManyAttempts)
            FUZZ_CHECK(failure->detail && failure->detail->toLongLong() >= 1);
        if (result.kind == Kind::server)
            FUZZ_CHECK(failure->detail == QStringLiteral("HTTP %1").arg(status));
    }
}

void checkRequestBody(const QByteArray &input)
{
    const QList<QByteArray> parts = input.split('\n');
    const QString uid = QString::fromUtf8(parts.value(0));
    const QString code = QString::fromUtf8(parts.value(1));
    const std::optional<QString> current =
        parts.size() > 2 ? std::optional(QString::fromUtf8(parts[2])) : std::nullopt;
    const std::optional<QString> chip =
        parts.size() > 3 ? std::optional(QString::fromUtf8(parts[3])) : std::nullopt;
    const QByteArray body = offerBody(uid, code, current, chip);
    const QJsonObject o = QJsonDocument::fromJson(body).object();
    FUZZ_CHECK(o.value(QLatin1String("uid")) == QJsonValue(uid));
    FUZZ_CHECK(o.value(QLatin1String("code")) == QJsonValue(normalizeCode(code)));
    FUZZ_CHECK(o.contains(QLatin1String("current")) == (current && !current->isEmpty()));
    FUZZ_CHECK(o.contains(QLatin1String("chip")) == chip.has_value());
    // Compact: one line, and the keys in ascending order.
    FUZZ_CHECK(!body.contains('\n'));
    FUZZ_CHECK(body.startsWith(chip ? "{\"chip\":" : "{\"code\":"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    bool numeric = false;
    const int status = newline > 0 ? input.left(newline).toInt(&numeric) : 0;
    const QByteArray body = numeric ? input.mid(newline + 1) : input;
    checkResult(numeric ? status : 200, body);
    // The same body under the statuses the decoder tells apart.
    for (int other : {0, 200, 404, 409, 429, 500})
        checkResult(other, body);
    checkRequestBody(input);
    return 0;
}
