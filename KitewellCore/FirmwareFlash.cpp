// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirmwareFlash.h"

#include "ConsoleParser.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace FirmwareFlash {

namespace {

// Console text is trimmed of horizontal white space only; line breaks stay.
QString trimmedLine(QStringView text)
{
    return ConsoleParser::trimmed(text).toString();
}

// A JSON number with an integral value that fits a signed 64-bit integer.
std::optional<qint64> jsonInteger(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // The range is checked on the double before toInteger() is asked, so a fraction such as 1.5 or
    // a value of 2^63 gives no result instead of a default or a changed number.
    const double d = value.toDouble();
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 ||
        d >= 9223372036854775808.0)
        return std::nullopt;
    return value.toInteger();
}

std::optional<QString> jsonString(const QJsonObject &object, QLatin1String key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

QString orUnknown(const std::optional<QString> &text)
{
    return text && !text->isEmpty() ? *text : QStringLiteral("?");
}

// Fills `offer` only after every member has passed, so on false the caller's object is unchanged.
// A required member that is missing or of the wrong type rejects the whole answer.
bool decodeOffer(const QJsonObject &o, Offer &offer)
{
    const auto uid = jsonString(o, QLatin1String("uid"));
    const auto version = jsonString(o, QLatin1String("version"));
    const auto size = jsonInteger(o.value(QLatin1String("size")));
    const auto md5 = jsonString(o, QLatin1String("md5"));
    const auto url = jsonString(o, QLatin1String("url"));
    if (!uid || !version || !size || !md5 || !url)
        return false;
    // Optional members may be absent or null, but not of another type.
    auto optionalString = [&o](QLatin1String key, std::optional<QString> &out) {
        const QJsonValue value = o.value(key);
        // Reports success but leaves `out` unset, which is how an absent channel or env reaches
        // the Offer.
        if (value.isUndefined() || value.isNull())
            return true;
        if (!value.isString())
            return false;
        out = value.toString();
        return true;
    };
    std::optional<QString> channel;
    std::optional<QString> env;
    if (!optionalString(QLatin1String("channel"), channel) ||
        !optionalString(QLatin1String("env"), env))
        return false;
    offer = Offer{*uid, *version, channel, env, *size, *md5, *url};
    return true;
}

} // namespace

const QList<QString> &failKeys()
{
    // failKey() picks from this list by index, so the order here and the indexes there must change
    // together.
    static const QList<QString> keys{"fw.fail.begin", "fw.fail.timeout", "fw.fail.write",
                                     "fw.fail.end", "fw.fail.other"};
    return keys;
}

// Exact words are tested whole, while PONG, UID and FAIL carry text after a space. "FAIL write 3"
// gives a fail with the reason "write 3", whereas "FAILED" is `other`.
Reply classify(const QString &line)
{
    const QString t = trimmedLine(line);
    if (t == u"READY")
        return Reply::of(Reply::Kind::ready);
    if (t == u"OK")
        return Reply::of(Reply::Kind::ok);
    if (t == u"DONE")
        return Reply::of(Reply::Kind::done);
    // A PONG followed only by spaces has lost them in the trim above, so it misses this prefix and
    // ends as `other`.
    if (t.startsWith(u"PONG ")) {
        const QString version = trimmedLine(QStringView(t).sliced(5));
        return version.isEmpty() ? Reply::of(Reply::Kind::other) : Reply::pong(version);
    }
    if (t.startsWith(u"UID ")) {
        const QString uid = trimmedLine(QStringView(t).sliced(4));
        return uid.startsWith(u"LN-") ? Reply::uid(uid) : Reply::of(Reply::Kind::other);
    }
    // Cutting four characters suits both forms: a bare FAIL leaves an empty reason, and the space
    // after a longer one is trimmed off.
    if (t == u"FAIL" || t.startsWith(u"FAIL "))
        return Reply::fail(trimmedLine(QStringView(t).sliced(4)));
    if (t.startsWith(u"FLUSH"))
        return Reply::of(Reply::Kind::flush);
    return Reply::of(Reply::Kind::other);
}

// Upper-cases the input and drops white space and hyphens, so "ac2d-ef34" becomes "AC2DEF34".
// Nothing else is removed; wrong characters are left for looksLikeCode() to refuse.
QString normalizeCode(const QString &typed)
{
    const QString upper = typed.toUpper();
    QString out;
    out.reserve(upper.size());
    for (QChar c : upper) {
        if (!c.isSpace() && c != u'-')
            out.append(c);
    }
    return out;
}

bool looksLikeCode(const QString &typed)
{
    const QString code = normalizeCode(typed);
    if (code.size() != codeLength)
        return false;
    return std::all_of(code.begin(), code.end(), [](QChar c) { return codeAlphabet.contains(c); });
}

bool isUidPart(const QString &typed, const QString &uid)
{
    const QString code = normalizeCode(typed);
    // Without the length check an empty input would match, since every string contains the empty
    // one.
    if (code.size() != codeLength)
        return false;
    QString cleaned = uid.toUpper();
    cleaned.remove(QLatin1String("LN-"));
    return cleaned.contains(code);
}

// The three USB serial bridges share one answer; an unknown chip gives none, and offerBody() then
// leaves the field out.
std::optional<QString> chip(UsbChip chip)
{
    switch (chip) {
    case UsbChip::espNative:
        return QStringLiteral("s3");
    case UsbChip::cp210x:
    case UsbChip::ch340:
    case UsbChip::ftdi:
        return QStringLiteral("classic");
    case UsbChip::unknown:
        break;
    }
    return std::nullopt;
}

bool verify(const QByteArray &data, qint64 size, const QString &md5)
{
    // The cheap length comparison spares hashing data of the wrong size.
    if (data.size() != size)
        return false;
    const QByteArray digest = QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
    // toHex() writes lower-case digits, so the expected sum is lowered to match.
    return QString::fromLatin1(digest) == md5.toLower();
}

qint64 blockCount(qint64 size)
{
    // Written without adding first, so a size near the integer limit cannot overflow.
    if (size <= 0)
        return 0;
    // A partial last block counts as a whole one: 1024 bytes make 1 block, 1025 make 2.
    return size / chunk + (size % chunk != 0 ? 1 : 0);
}

// Matches the start of the reason regardless of case, so "Write 3" gives "fw.fail.write".
// "stalled" shares the timeout key, and an empty or unfamiliar reason gets "fw.fail.other".
QString failKey(const QString &reason)
{
    const QString r = reason.toLower();
    if (r.startsWith(u"begin"))
        return failKeys()[0];
    if (r.startsWith(u"timeout") || r.startsWith(u"stalled"))
        return failKeys()[1];
    if (r.startsWith(u"write"))
        return failKeys()[2];
    if (r.startsWith(u"end"))
        return failKeys()[3];
    return failKeys()[4];
}

QByteArray offerBody(const QString &uid, const QString &code, const std::optional<QString> &current,
                     const std::optional<QString> &chip)
{
    // QJsonObject keeps its keys sorted, which gives the wire order chip, code, current, uid.
    QJsonObject o;
    // The code is normalized here, so callers may pass it as typed.
    o.insert(QLatin1String("uid"), uid);
    o.insert(QLatin1String("code"), normalizeCode(code));
    if (current && !current->isEmpty())
        o.insert(QLatin1String("current"), *current);
    if (chip)
        o.insert(QLatin1String("chip"), *chip);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

OfferResult parseOffer(int status, const QByteArray &body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    // A body that is not a JSON object becomes an empty one. Every lookup then finds nothing, and
    // the cases below fall back to their defaults.
    const QJsonObject o = doc.isObject() ? doc.object() : QJsonObject();
    const std::optional<QString> error = jsonString(o, QLatin1String("error"));

    switch (status) {
    case 200: {
        // `update` must be a real boolean. False means up to date, true needs a complete offer,
        // and a missing or other value ends as server(200).
        const QJsonValue update = o.value(QLatin1String("update"));
        if (update.isBool() && !update.toBool())
            return OfferResult::upToDate();
        Offer offer;
        if (update.isBool() && decodeOffer(o, offer))
            return OfferResult::update(offer);
        return OfferResult::server(status);
    }
    case 404:
        return error == u"invalid" ? OfferResult::invalidCode() : OfferResult::server(status);
    case 409:
        // An empty name says as little as none: the message then shows "?".
        if (error == u"chip_mismatch")
            return OfferResult::chipMismatch(orUnknown(jsonString(o, QLatin1String("env"))));
        if (error == u"not_for_cable")
            return OfferResult::notForCable(orUnknown(jsonString(o, QLatin1String("version"))));
        return OfferResult::server(status);
    case 429:
        // Without a usable retry_after the wait is taken as 3600 seconds, which offerFailure()
        // shows as 60 minutes.
        return OfferResult::tooManyAttempts(
            jsonInteger(o.value(QLatin1String("retry_after"))).value_or(3600));
    default:
        return OfferResult::server(status);
    }
}

std::optional<OfferFailure> offerFailure(const OfferResult &result)
{
    using Kind = OfferResult::Kind;
    switch (result.kind) {
    case Kind::update:
    case Kind::upToDate:
        return std::nullopt;
    case Kind::invalidCode:
        return OfferFailure{QStringLiteral("fw.offer.invalid"), std::nullopt};
    case Kind::tooManyAttempts: {
        // Whole minutes, rounded down but at least 1: 45 seconds gives 1, and 150 gives 2.
        const qint64 minutes = result.retryAfter < 60 ? 1 : result.retryAfter / 60;
        return OfferFailure{QStringLiteral("fw.offer.too_many"), QString::number(minutes)};
    }
    case Kind::chipMismatch:
        return OfferFailure{QStringLiteral("fw.offer.chip"), result.env};
    case Kind::notForCable:
        return OfferFailure{QStringLiteral("fw.offer.not_for_cable"), result.version};
    case Kind::server:
        return OfferFailure{QStringLiteral("fw.offer.server"),
                            QStringLiteral("HTTP ") + QString::number(result.status)};
    }
    // Reached only if `kind` holds a value outside the enum, as each case above returns.
    return std::nullopt;
}

} // namespace FirmwareFlash
