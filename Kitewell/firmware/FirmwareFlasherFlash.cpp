// SPDX-License-Identifier: GPL-3.0-or-later
// The flash: download and check the image, start the update, stream the blocks, wait for "DONE"
// and for the box to come back on the new version. Steps in protocol order; every failure is a
// returned phase, published by flash() once the tap is gone.

#include "firmware/FirmwareFlasher.h"

#include "firmware/SleepInhibitor.h"
#include "serial/BoxSession.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPointer>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

Q_DECLARE_LOGGING_CATEGORY(lcFlasher)

using FirmwareFlash::Offer;
using FirmwareFlash::Reply;
using Kind = FirmwareFlasher::Phase::Kind;
using Phase = FirmwareFlasher::Phase;

namespace {

Phase failed(const QString &key)
{
    return Phase::failed(key);
}

// A wait that ended without its reply: the user's cancel, or the step's own failure.
Phase cancelledOr(bool cancelled, const QString &key)
{
    return Phase::failed(cancelled ? QStringLiteral("fw.err.cancelled") : key);
}

// A "FAIL" from the box: its reason picks the message; only an unknown reason is shown raw.
Phase failedBy(const Reply &reply)
{
    const QString key = FirmwareFlash::failKey(reply.text);
    return Phase::failed(key, key == QLatin1String("fw.fail.other") ? std::optional(reply.text)
                                                                    : std::nullopt);
}

} // namespace

QCoro::Task<void> FirmwareFlasher::flash(Offer offer)
{
    if (!m_session.conn().isConnected()) {
        fail(QStringLiteral("fw.err.not_connected"));
        co_return;
    }
    // The report's commands would land in the block stream.
    if (m_session.busy()) {
        fail(QStringLiteral("fw.err.report_busy"));
        co_return;
    }
    QPointer<FirmwareFlasher> self(this);
    m_cancelled = false;
    m_portLost = false;
    m_before.reset();
    setPast(std::nullopt);
    setPhase(Phase::of(Kind::downloading));
    // Held by this frame: whichever way the flash ends, the lock goes with it.
    const QDBusConnection bus = m_bus ? *m_bus : QDBusConnection::systemBus();
    QDBusUnixFileDescriptor sleepLock = co_await SleepInhibitor::inhibit(
        bus, QStringLiteral("Прошивка коробки кабелем"), m_timings.inhibit);
    if (!self)
        co_return;
    const Phase end = co_await flashSteps(std::move(offer));
    if (!self)
        co_return;
    detach();
    m_lineConnection.reset();
    m_portLost = false;
    sleepLock = QDBusUnixFileDescriptor();
    // The box is back on the connection it restarted into, or the run ended on this one.
    bindToConnection();
    setPhase(end);
}

QCoro::Task<Phase> FirmwareFlasher::flashSteps(Offer offer)
{
    QPointer<FirmwareFlasher> self(this);
    Phase failure;
    std::optional<QByteArray> image = co_await download(offer, &failure);
    if (!self)
        co_return {};
    if (!image)
        co_return failure;

    m_buffer.clear();
    attach();
    // The image goes to the box it was offered for: a box plugged in on the same port since the
    // check is found out the way the first one was identified, and gets nothing.
    if (m_checkedUid) {
        const std::optional<QString> uid = co_await askUid();
        if (!self)
            co_return {};
        if (m_cancelled)
            co_return failed(QStringLiteral("fw.err.cancelled"));
        if (!uid)
            co_return failed(QStringLiteral("fw.err.no_uid"));
        if (*uid != *m_checkedUid) {
            // The next check asks the box on the line who it is and what it runs.
            m_reidentify = true;
            co_return Phase::failed(QStringLiteral("fw.err.box_changed"), *uid);
        }
    }

    m_session.send(QStringLiteral("PING"));
    std::optional<Reply> reply = co_await waitFor(Reply::Kind::pong, m_timings.ping);
    if (!self)
        co_return {};
    if (!reply || reply->kind != Reply::Kind::pong)
        co_return cancelledOr(m_cancelled, QStringLiteral("fw.err.no_pong"));
    m_before = reply->text;

    // Whatever box the console named since the check, however briefly, and however the box
    // answers now: another box was on this line, and the image is for the checked one only.
    if (m_checkedUid) {
        for (const QString &named : std::as_const(m_named)) {
            if (named != *m_checkedUid) {
                m_reidentify = true;
                co_return Phase::failed(QStringLiteral("fw.err.box_changed"), named);
            }
        }
    }

    // From here until the transfer has ended nobody else writes to the box: a line in the
    // middle of the blocks would become part of the image.
    if (!m_line.hold())
        co_return failed(QStringLiteral("fw.err.line_taken"));
    m_portLost = false;
    m_lineConnection = m_connection;
    setPhase(Phase::of(Kind::waitingReady));
    m_line.send(QStringLiteral("UPDATE %1").arg(image->size()));
    reply = co_await waitFor(Reply::Kind::ready, m_timings.ready);
    if (!self)
        co_return {};
    if (m_portLost)
        co_return cablePulled();
    if (!reply)
        co_return cancelledOr(m_cancelled, QStringLiteral("fw.err.no_ready"));
    if (reply->kind == Reply::Kind::fail)
        co_return failedBy(*reply);

    const std::optional<Phase> transferFailure = co_await transfer(*std::exchange(image, {}));
    if (!self)
        co_return {};
    m_line.unhold();
    m_lineConnection.reset();
    if (transferFailure)
        co_return *transferFailure;
    co_return co_await awaitReboot(std::move(offer));
}

QCoro::Task<std::optional<QByteArray>> FirmwareFlasher::download(Offer offer, Phase *failure)
{
    QPointer<FirmwareFlasher> self(this);
    // The address comes from the service: only http and https are ever fetched.
    const std::optional<QUrl> url = OfferClient::imageUrl(offer.url);
    if (!url) {
        *failure = failed(QStringLiteral("fw.err.download"));
        co_return std::nullopt;
    }
    // The offer's size bounds what is kept in memory; more than that cannot pass the check.
    if (offer.size < 0 || offer.size > maxImageSize) {
        *failure = failed(QStringLiteral("fw.err.verify"));
        co_return std::nullopt;
    }
    HttpOutcome outcome = co_await m_http.get(*url, m_timings.image, offer.size);
    if (!self)
        co_return std::nullopt;
    if (outcome.error) {
        *failure = Phase::failed(QStringLiteral("fw.err.download"), outcome.error);
        co_return std::nullopt;
    }
    if (outcome.status != 200) {
        *failure = Phase::failed(QStringLiteral("fw.err.download"),
                                 QStringLiteral("HTTP %1").arg(outcome.status));
        co_return std::nullopt;
    }
    if (outcome.tooLarge || !FirmwareFlash::verify(outcome.body, offer.size, offer.md5)) {
        *failure = failed(QStringLiteral("fw.err.verify"));
        co_return std::nullopt;
    }
    co_return std::move(outcome.body);
}

QCoro::Task<std::optional<Phase>> FirmwareFlasher::transfer(QByteArray image)
{
    QPointer<FirmwareFlasher> self(this);
    // The stream of "OK"s stays out of the log; the tap still sees every one.
    m_line.setSuppressAcks(true);
    const qint64 total = FirmwareFlash::blockCount(image.size());
    setPhase(Phase::sending(0, total));
    // A block's time is the mean round trip so far; before the first one there is none.
    QElapsedTimer sending;
    sending.start();
    for (qint64 block = 0; block < total; ++block) {
        if (m_cancelled)
            co_return failed(QStringLiteral("fw.err.cancelled"));
        const qint64 from = block * FirmwareFlash::chunk;
        if (m_portLost || !writeBlock(QByteArrayView(image).sliced(
                              from, std::min<qint64>(FirmwareFlash::chunk, image.size() - from))))
            co_return cablePulled();
        const std::chrono::milliseconds stall =
            block == 0 ? m_timings.ack
                       : std::max(m_timings.stallAtLeast,
                                  std::chrono::milliseconds(2 * sending.elapsed() / block));
        const std::optional<Reply> reply = co_await awaitAck(block, total, stall);
        if (!self)
            co_return std::nullopt;
        if (m_portLost)
            co_return cablePulled();
        if (!reply)
            co_return cancelledOr(m_cancelled, QStringLiteral("fw.err.no_ack"));
        if (reply->kind == Reply::Kind::fail)
            co_return failedBy(*reply);
        const qint64 done = block + 1;
        // Every 16th block, the last, and the one that ended a wait: the page is not redrawn
        // for every block.
        if (done % 16 == 0 || done == total || m_phase.waiting)
            setPhase(Phase::sending(done, total));
    }
    m_line.setSuppressAcks(false);

    const std::optional<Reply> reply = co_await waitFor(Reply::Kind::done, m_timings.done);
    if (!self)
        co_return std::nullopt;
    if (m_portLost)
        co_return cablePulled();
    if (!reply)
        co_return failed(QStringLiteral("fw.err.no_done"));
    if (reply->kind == Reply::Kind::fail)
        co_return failedBy(*reply);
    co_return std::nullopt;
}

QCoro::Task<std::optional<Reply>> FirmwareFlasher::awaitAck(qint64 done, qint64 total,
                                                            std::chrono::milliseconds stall)
{
    QPointer<FirmwareFlasher> self(this);
    const QDeadlineTimer deadline(m_timings.ack);
    std::optional<Reply> reply = co_await waitFor(Reply::Kind::ok, std::min(stall, m_timings.ack));
    if (!self || reply || m_cancelled || m_portLost || deadline.hasExpired())
        co_return reply;
    // No countdown while the box is silent: the time left would be a guess that runs out.
    setPhase(Phase::sending(done, total, true));
    co_return co_await waitFor(Reply::Kind::ok,
                               std::chrono::milliseconds(deadline.remainingTime()));
}

Phase FirmwareFlasher::cablePulled() const
{
    // Until "DONE" the box keeps running the firmware it answered with before "UPDATE".
    return Phase::failed(QStringLiteral("fw.err.cable_pulled"), m_before.value_or(QString()));
}

QCoro::Task<Phase> FirmwareFlasher::awaitReboot(Offer offer)
{
    QPointer<FirmwareFlasher> self(this);
    setPhase(Phase::of(Kind::rebooting));
    const QDeadlineTimer deadline(m_timings.reboot);
    co_await QCoro::sleepFor(m_timings.rebootPause);
    if (!self)
        co_return {};
    std::optional<QString> version;
    while (!version && !deadline.hasExpired() && !m_cancelled) {
        // The session reopens a port that went away while the box restarted.
        if (!m_session.conn().isConnected()) {
            co_await QCoro::sleepFor(m_timings.reconnectPause);
            if (!self)
                co_return {};
            continue;
        }
        m_session.send(QStringLiteral("PING"));
        const std::optional<Reply> reply =
            co_await waitFor(Reply::Kind::pong, m_timings.rebootPing);
        if (!self)
            co_return {};
        if (reply && reply->kind == Reply::Kind::pong)
            version = reply->text;
    }
    if (!version)
        co_return cancelledOr(m_cancelled, QStringLiteral("fw.err.reboot_timeout"));
    setCurrent(*version);
    if (*version != offer.version)
        co_return Phase::failed(QStringLiteral("fw.err.not_applied"), *version);
    qCInfo(lcFlasher) << "box runs" << *version;
    co_return Phase::finished(*version);
}

bool FirmwareFlasher::writeBlock(QByteArrayView block)
{
    // Raw bytes, past send(): no line feed, no log entry.
    return m_session.conn().isConnected() && m_line.writeRaw(block);
}
