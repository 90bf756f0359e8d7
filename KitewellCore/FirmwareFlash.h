// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pure half of firmware updating over the cable: protocol constants, classification of
// console replies, update-code rules, the image check, and the offer service's request body and
// answers. The flasher in the application does the waiting and the I/O.

#include "PortIdentity.h"

#include <QByteArray>
#include <QLatin1String>
#include <QList>
#include <QString>

#include <optional>

namespace FirmwareFlash {

// Size in bytes of one image block; the box acknowledges each with "OK".
inline constexpr qint64 chunk = 1024;

// Protocol waits, in seconds.
inline constexpr double pingTimeout = 8;
inline constexpr double readyTimeout = 150;
inline constexpr double ackTimeout = 10;
inline constexpr double doneTimeout = 30;
inline constexpr double rebootTimeout = 120;

// Base address of the maker's offer service when KITEWELL_SERVER is not set. Request paths are
// appended by plain concatenation, so it has no trailing slash.
inline constexpr QLatin1String defaultServer{"https://firmware.larkspan.com"};

// Path of the offer request below the service address.
inline constexpr QLatin1String offerPath{"/api/v1/tools/firmware/offer"};

// The characters an update code is made of (no 0, 1, 5, 8, B, I, L, O, S).
inline constexpr QLatin1String codeAlphabet{"234679ACDEFGHJKMNPQRTUVWXYZ"};
inline constexpr int codeLength = 8;

// One console line as the flashing protocol sees it.
struct Reply
{
    enum class Kind
    {
        pong,
        uid,
        fail,
        ready,
        ok,
        done,
        flush,
        other
    };

    Kind kind = Kind::other;
    // pong: the running firmware version (never empty); uid: the box UID (starts with "LN-");
    // fail: the reason (possibly empty); empty for every other kind.
    QString text;

    static Reply pong(const QString &version) { return {Kind::pong, version}; }
    static Reply uid(const QString &uid) { return {Kind::uid, uid}; }
    static Reply fail(const QString &reason) { return {Kind::fail, reason}; }
    static Reply of(Kind kind) { return {kind, {}}; }

    bool operator==(const Reply &) const = default;
};

// Every key failKey can return, in order.
const QList<QString> &failKeys();

Reply classify(const QString &line);
QString normalizeCode(const QString &typed);
bool looksLikeCode(const QString &typed);
bool isUidPart(const QString &typed, const QString &uid);
std::optional<QString> chip(UsbChip chip);
bool verify(const QByteArray &data, qint64 size, const QString &md5);
qint64 blockCount(qint64 size);
QString failKey(const QString &reason);

// One offered firmware image, decoded from the service's answer.
struct Offer
{
    QString uid;
    QString version;
    std::optional<QString> channel;
    std::optional<QString> env;
    qint64 size = 0;
    QString md5;
    QString url;

    bool operator==(const Offer &) const = default;
};

// What one offer request came to. Only the payload of the current kind is set; the others keep
// their defaults, so equality compares kind and payload.
struct OfferResult
{
    enum class Kind
    {
        update,
        tooManyAttempts,
        chipMismatch,
        notForCable,
        server,
        upToDate,
        invalidCode
    };

    Kind kind = Kind::server;
    std::optional<Offer> offer{}; // update
    qint64 retryAfter = 0;        // tooManyAttempts, seconds
    QString env{};                // chipMismatch
    QString version{};            // notForCable
    int status = 0;               // server: HTTP status, 0 without an HTTP response

    static OfferResult update(const Offer &offer) { return {.kind = Kind::update, .offer = offer}; }
    static OfferResult tooManyAttempts(qint64 retryAfter)
    {
        return {.kind = Kind::tooManyAttempts, .retryAfter = retryAfter};
    }
    static OfferResult chipMismatch(const QString &env)
    {
        return {.kind = Kind::chipMismatch, .env = env};
    }
    static OfferResult notForCable(const QString &version)
    {
        return {.kind = Kind::notForCable, .version = version};
    }
    static OfferResult server(int status) { return {.kind = Kind::server, .status = status}; }
    static OfferResult upToDate() { return {.kind = Kind::upToDate}; }
    static OfferResult invalidCode() { return {.kind = Kind::invalidCode}; }

    bool operator==(const OfferResult &) const = default;
};

// The failure message an offer result is shown with: a message key and its detail text.
struct OfferFailure
{
    QString key;
    std::optional<QString> detail;

    bool operator==(const OfferFailure &) const = default;
};

// The JSON body of the offer request: compact, keys sorted, "current" and "chip" only when known.
QByteArray offerBody(const QString &uid, const QString &code, const std::optional<QString> &current,
                     const std::optional<QString> &chip);

// Decodes the service's answer; never fails (anything not understood is `server` with the status).
OfferResult parseOffer(int status, const QByteArray &body);

// The message for a refused offer; absent for `update` and `upToDate`.
std::optional<OfferFailure> offerFailure(const OfferResult &result);

} // namespace FirmwareFlash
