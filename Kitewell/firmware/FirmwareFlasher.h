// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FirmwareFlash.h"
#include "PortIdentity.h"
#include "firmware/OfferClient.h"
#include "serial/BoxSession.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <coroutine>
#include <optional>

namespace QCoro {
template <typename T> class Task;
}

// Updates the box's firmware over the USB cable: identifies the box over the console, asks the
// offer service for an offer with the typed code, then downloads and checks the image, streams it
// in acknowledged 1024-byte blocks and waits for the box to come back on the offered version.
// Borrows the session's line through one claim: listens through the claim's tap, sends through
// the session and, while the claim holds the line, writes the blocks through the claim. Dropping
// the claim undoes all of it. Lives on the main thread; the operations are coroutines that
// suspend there.
class FirmwareFlasher : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase WRITE setPhase NOTIFY phaseChanged)
    Q_PROPERTY(std::optional<QString> uid READ uid NOTIFY uidChanged)
    Q_PROPERTY(std::optional<QString> current READ current NOTIFY currentChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(std::optional<Past> past READ past NOTIFY pastChanged)

public:
    // What the flasher is doing or how it ended. Only the payload of the current kind is set.
    struct Phase
    {
        enum class Kind
        {
            idle,
            identifying,
            checking,
            upToDate,
            offered,
            downloading,
            waitingReady,
            sending,
            rebooting,
            finished,
            failed
        };

        Kind kind = Kind::idle;
        std::optional<FirmwareFlash::Offer> offer{}; // offered
        qint64 done = 0;                             // sending: blocks acknowledged
        qint64 total = 0;                            // sending: blocks in the image
        bool waiting = false;            // sending: no block acknowledged for twice a block's time
        QString version{};               // finished
        QString key{};                   // failed: message key
        std::optional<QString> detail{}; // failed: shown with the message

        static Phase of(Kind kind) { return {.kind = kind}; }
        static Phase offered(const FirmwareFlash::Offer &offer)
        {
            return {.kind = Kind::offered, .offer = offer};
        }
        static Phase sending(qint64 done, qint64 total, bool waiting = false)
        {
            return {.kind = Kind::sending, .done = done, .total = total, .waiting = waiting};
        }
        static Phase finished(const QString &version)
        {
            return {.kind = Kind::finished, .version = version};
        }
        static Phase failed(const QString &key, const std::optional<QString> &detail = {})
        {
            return {.kind = Kind::failed, .key = key, .detail = detail};
        }

        // identifying, checking, downloading, waitingReady, sending and rebooting.
        bool busy() const;
        // The case name, then its payload in parentheses: "sending(done: 16, total: 20)".
        QString description() const;

        bool operator==(const Phase &) const = default;
    };

    // How long each step waits; tests shorten them.
    struct Timings
    {
        std::chrono::milliseconds ping = ms(FirmwareFlash::pingTimeout);
        std::chrono::milliseconds ready = ms(FirmwareFlash::readyTimeout);
        std::chrono::milliseconds ack = ms(FirmwareFlash::ackTimeout);
        std::chrono::milliseconds done = ms(FirmwareFlash::doneTimeout);
        std::chrono::milliseconds reboot = ms(FirmwareFlash::rebootTimeout);
        std::chrono::milliseconds rebootPause{4000};    // after "DONE", before the first ping
        std::chrono::milliseconds reconnectPause{1000}; // while the port is away
        std::chrono::milliseconds rebootPing{3000};     // one ping's wait after the reboot
        std::chrono::milliseconds offer{30000};
        std::chrono::milliseconds image{120000};
        std::chrono::milliseconds inhibit{3000}; // logind's answer to the sleep lock
        // The least quiet after a block before the transfer shows that it waits for the box
        // (otherwise twice a block's time): a scheduling hiccup is no stalled box.
        std::chrono::milliseconds stallAtLeast{300};

    private:
        static constexpr std::chrono::milliseconds ms(double seconds)
        {
            return std::chrono::milliseconds(static_cast<qint64>(seconds * 1000));
        }
    };

    // How a run ended on an earlier connection or with another box: history, not the state of
    // the box that is connected now.
    struct Past
    {
        Phase phase; // finished, or failed after the box was written to
        QDateTime at;

        bool operator==(const Past &) const = default;
    };

    struct Options
    {
        Timings timings;
        // Where logind is asked for the sleep lock; absent: the system bus.
        std::optional<QDBusConnection> bus;
    };

    // Unread console lines are capped; the oldest are dropped.
    static constexpr qsizetype maxBufferedLines = 512;
    // Bigger than any application partition of the box: an offer beyond it is not downloaded.
    static constexpr qint64 maxImageSize = 32LL * 1024 * 1024;
    // The offer service's answer is small; anything bigger is not kept.
    static constexpr qint64 maxOfferAnswer = 1024 * 1024;

    explicit FirmwareFlasher(BoxSession &session, QObject *parent = nullptr);
    FirmwareFlasher(BoxSession &session, Options options, QObject *parent = nullptr);
    ~FirmwareFlasher() override;

    Phase phase() const { return m_phase; }
    // The page's retry sets idle.
    void setPhase(const Phase &phase);
    std::optional<QString> uid() const { return m_uid; }
    std::optional<QString> current() const { return m_current; }
    std::optional<Past> past() const { return m_past; }
    QString code() const { return m_code; }
    void setCode(const QString &code);

    // Learns uid and current from the box; ends idle or failed.
    QCoro::Task<void> identify();
    // Identifies when needed, then asks the offer service; ends offered, upToDate or failed.
    // Does nothing while busy; refused ("fw.err.report_busy") while the session builds a report.
    QCoro::Task<void> check();
    // Installs the offered image; ends finished or failed. Refused ("fw.err.report_busy") while
    // the session builds a report. Holds the session's line from "UPDATE" to the transfer's end.
    QCoro::Task<void> flash(FirmwareFlash::Offer offer);
    // Ends the current wait for a reply at once; later steps see the mark.
    void cancel();

    // The offer service's base address: KITEWELL_SERVER when set (even empty), read anew for
    // every request, else the default.
    // The offer service: the one set here, else KITEWELL_SERVER, else the default.
    QString server() const;
    void setServer(const std::optional<QString> &server) { m_server = server; }
    // The application version sent with the offer request; "dev" when the build has none.
    static QString appVersion();
    // Failures that come only once "UPDATE" has been sent: the box has been written to.
    static bool wroteToBox(const QString &failureKey);

signals:
    void phaseChanged();
    void uidChanged();
    void currentChanged();
    void codeChanged();
    void pastChanged();

private:
    struct LineWait;
    struct Waiter
    {
        quint64 id = 0;
        std::coroutine_handle<> handle;
        std::optional<QString> *slot = nullptr;
    };

    void setUid(const QString &uid);
    void setCurrent(const QString &version);
    void fail(const QString &key, const std::optional<QString> &detail = {});
    void setPast(const std::optional<Past> &past);
    // The connection or the box changed: what was learned and shown belongs to the other one.
    void connChanged();
    void boxNamed(const QString &uid);
    void forgetBox();
    // The current connection is the one the flasher's uid, current and phase speak of.
    void bindToConnection() { m_boundConnection = m_connection; }

    // The line queue between the claim's tap and the waiting steps; detach() drops the claim.
    void attach();
    void detach();
    void feed(const QString &line);
    LineWait nextLine(std::chrono::milliseconds timeout);
    enum class Resume
    {
        now,
        fromEventLoop
    };
    void endWait(std::optional<QString> line, Resume resume = Resume::fromEventLoop);
    // Waits for a reply of the kind or a "FAIL", skipping every other line. Absent at the
    // deadline or on cancellation.
    QCoro::Task<std::optional<FirmwareFlash::Reply>> waitFor(FirmwareFlash::Reply::Kind kind,
                                                             std::chrono::milliseconds timeout);

    QCoro::Task<Phase> identifySteps();
    // The box's UID as it answers "UID", else as the port knows it; absent when neither tells.
    QCoro::Task<std::optional<QString>> askUid();
    QCoro::Task<Phase> flashSteps(FirmwareFlash::Offer offer);
    QCoro::Task<std::optional<QByteArray>> download(FirmwareFlash::Offer offer, Phase *failure);
    QCoro::Task<std::optional<Phase>> transfer(QByteArray image);
    // One block's "OK"; once it is overdue by twice a block's time the transfer says it waits.
    QCoro::Task<std::optional<FirmwareFlash::Reply>> awaitAck(qint64 done, qint64 total,
                                                              std::chrono::milliseconds stall);
    // The line went away after "UPDATE": what the box runs and what to do next.
    Phase cablePulled() const;
    QCoro::Task<Phase> awaitReboot(FirmwareFlash::Offer offer);
    bool writeBlock(QByteArrayView block);
    // The identity of the port the session is on, when the session knows one.
    std::optional<PortIdentity> portIdentity() const;
    std::optional<QString> chipHint() const;

    BoxSession &m_session;
    const Timings m_timings;
    // Absent: the system bus, reached at the first flash rather than while the window opens.
    std::optional<QDBusConnection> m_bus;
    OfferClient m_http;

    Phase m_phase;
    std::optional<QString> m_uid;
    std::optional<QString> m_current;
    QString m_code;
    bool m_cancelled = false;
    // Another box was found on the line at the flash: uid and current are not its own.
    bool m_reidentify = false;
    std::optional<Past> m_past;
    QDateTime m_phaseAt;
    // The UID the last identification found; the image goes only to that box.
    std::optional<QString> m_checkedUid;
    // The version the box answered just before "UPDATE".
    std::optional<QString> m_before;
    // Boxes the console named since the last identification began.
    QStringList m_named;
    // The box the console named last on this connection.
    std::optional<QString> m_namedNow;
    // Counts the connections; the one the flasher's knowledge belongs to.
    quint64 m_connection = 0;
    quint64 m_boundConnection = 0;
    // From "UPDATE" to the transfer's end: the connection the blocks go over, and whether it went.
    std::optional<quint64> m_lineConnection;
    bool m_portLost = false;

    // The claim on the session's line from attach() to detach(); it holds the line from
    // "UPDATE" until the transfer has ended.
    LineClaim m_line;
    QList<QString> m_buffer;
    std::optional<Waiter> m_waiter;
    quint64 m_waiterSeq = 0;
    QTimer m_waitTimer;
    std::optional<QString> m_server;
};

QString rawValue(FirmwareFlasher::Phase::Kind kind);
