// SPDX-License-Identifier: GPL-3.0-or-later
// The flasher's state, the identification of the box and the offer request. The line queue is
// in FirmwareFlasherLines.cpp, the flash itself in FirmwareFlasherFlash.cpp.

#include "firmware/FirmwareFlasher.h"

#include "ProgramVersion.h"

#include "serial/BoxSession.h"

#include <QLoggingCategory>
#include <QPointer>

#include <qcoro/qcorotask.h>

Q_LOGGING_CATEGORY(lcFlasher, "kitewell.firmware")

using FirmwareFlash::Reply;
using Kind = FirmwareFlasher::Phase::Kind;

FirmwareFlasher::FirmwareFlasher(BoxSession &session, QObject *parent)
    : FirmwareFlasher(session, Options{}, parent)
{
}

FirmwareFlasher::FirmwareFlasher(BoxSession &session, Options options, QObject *parent)
    : QObject(parent), m_session(session), m_timings(options.timings), m_bus(options.bus),
      m_http(this)
{
    m_waitTimer.setSingleShot(true);
    QObject::connect(&m_waitTimer, &QTimer::timeout, this, [this] { endWait(std::nullopt); });
    QObject::connect(&session, &BoxSession::connChanged, this, &FirmwareFlasher::connChanged);
    QObject::connect(&session, &BoxSession::boxNamed, this, &FirmwareFlasher::boxNamed);
}

// A suspended step is never resumed once the flasher is gone: its timer and its queued
// resumption belong to this object, and the claim's tap holds the flasher weakly.
FirmwareFlasher::~FirmwareFlasher() = default;

void FirmwareFlasher::setPhase(const Phase &phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    if (!phase.busy())
        m_phaseAt = QDateTime::currentDateTime();
    qCDebug(lcFlasher) << "phase" << phase.description();
    emit phaseChanged();
}

void FirmwareFlasher::setCode(const QString &code)
{
    if (m_code == code)
        return;
    m_code = code;
    emit codeChanged();
}

void FirmwareFlasher::setUid(const QString &uid)
{
    if (m_uid == uid)
        return;
    m_uid = uid;
    emit uidChanged();
}

void FirmwareFlasher::setCurrent(const QString &version)
{
    if (m_current == version)
        return;
    m_current = version;
    emit currentChanged();
}

void FirmwareFlasher::fail(const QString &key, const std::optional<QString> &detail)
{
    m_line.setSuppressAcks(false);
    setPhase(Phase::failed(key, detail));
}

void FirmwareFlasher::setPast(const std::optional<Past> &past)
{
    if (m_past == past)
        return;
    m_past = past;
    emit pastChanged();
}

bool FirmwareFlasher::wroteToBox(const QString &failureKey)
{
    static const QStringList keys{
        QStringLiteral("fw.err.no_ready"),     QStringLiteral("fw.err.no_ack"),
        QStringLiteral("fw.err.cable_pulled"), QStringLiteral("fw.err.no_done"),
        QStringLiteral("fw.err.cancelled"),    QStringLiteral("fw.err.reboot_timeout"),
        QStringLiteral("fw.err.not_applied")};
    return failureKey.startsWith(QLatin1String("fw.fail.")) || keys.contains(failureKey);
}

// --- The box on the line ----------------------------------------------------------------------

void FirmwareFlasher::connChanged()
{
    if (m_session.conn().isConnected()) {
        ++m_connection;
        m_namedNow.reset();
    }
    // From "UPDATE" on the blocks belong to one connection: a port that goes, even one that is
    // back already, has cut the image short.
    if (m_lineConnection && !m_portLost) {
        m_portLost = true;
        endWait(std::nullopt);
        return;
    }
    if (!m_phase.busy() && m_session.conn().isConnected() && m_connection != m_boundConnection)
        forgetBox();
}

void FirmwareFlasher::boxNamed(const QString &uid)
{
    m_namedNow = uid;
    m_named.append(uid);
    if (!m_phase.busy() && m_uid && uid != *m_uid)
        forgetBox();
}

void FirmwareFlasher::forgetBox()
{
    bindToConnection();
    const bool history =
        m_phase.kind == Kind::finished || (m_phase.kind == Kind::failed && wroteToBox(m_phase.key));
    if (history)
        setPast(Past{m_phase, m_phaseAt});
    // The next check asks the box on the line who it is and what it runs; until then the page
    // shows what the box prints.
    m_reidentify = true;
    if (std::exchange(m_uid, std::nullopt))
        emit uidChanged();
    if (std::exchange(m_current, std::nullopt))
        emit currentChanged();
    setPhase(Phase{});
}

void FirmwareFlasher::cancel()
{
    m_cancelled = true;
    endWait(std::nullopt);
}

QString FirmwareFlasher::server() const
{
    if (m_server)
        return *m_server;
    if (qEnvironmentVariableIsSet("KITEWELL_SERVER"))
        return qEnvironmentVariable("KITEWELL_SERVER");
    return FirmwareFlash::defaultServer;
}

QString FirmwareFlasher::appVersion()
{
    const QString version = ProgramVersion::number();
    return version.isEmpty() ? QStringLiteral("dev") : version;
}

// --- Identification ---------------------------------------------------------------------------

std::optional<PortIdentity> FirmwareFlasher::portIdentity() const
{
    const ConnState conn = m_session.conn();
    const auto &identities = m_session.identities();
    const auto found = identities.constFind(conn.path);
    if (conn.path.isEmpty() || found == identities.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<QString> FirmwareFlasher::chipHint() const
{
    const std::optional<PortIdentity> identity = portIdentity();
    return identity ? FirmwareFlash::chip(identity->chip) : std::nullopt;
}

QCoro::Task<void> FirmwareFlasher::identify()
{
    if (!m_session.conn().isConnected()) {
        fail(QStringLiteral("fw.err.not_connected"));
        co_return;
    }
    QPointer<FirmwareFlasher> self(this);
    m_cancelled = false;
    m_portLost = false;
    setPast(std::nullopt);
    setPhase(Phase::of(Kind::identifying));
    m_buffer.clear();
    m_named.clear();
    attach();
    const Phase end = co_await identifySteps();
    if (!self)
        co_return;
    // The tap goes before the outcome is published, so whoever reacts to it starts clean.
    detach();
    bindToConnection();
    setPhase(end);
}

QCoro::Task<FirmwareFlasher::Phase> FirmwareFlasher::identifySteps()
{
    QPointer<FirmwareFlasher> self(this);
    const std::optional<QString> uid = co_await askUid();
    if (!self)
        co_return {};
    if (uid)
        setUid(*uid);

    m_session.send(QStringLiteral("PING"));
    const std::optional<Reply> reply = co_await waitFor(Reply::Kind::pong, m_timings.ping);
    if (!self)
        co_return {};
    if (reply && reply->kind == Reply::Kind::pong)
        setCurrent(reply->text);

    if (!m_uid)
        co_return Phase::failed(QStringLiteral("fw.err.no_uid"));
    if (!m_current)
        co_return Phase::failed(QStringLiteral("fw.err.no_pong"));
    m_reidentify = false;
    m_checkedUid = m_uid;
    co_return Phase::of(Kind::idle);
}

QCoro::Task<std::optional<QString>> FirmwareFlasher::askUid()
{
    QPointer<FirmwareFlasher> self(this);
    m_session.send(QStringLiteral("UID"));
    const std::optional<Reply> reply = co_await waitFor(Reply::Kind::uid, m_timings.ping);
    if (!self)
        co_return std::nullopt;
    if (reply && reply->kind == Reply::Kind::uid)
        co_return reply->text;
    // The box did not say. What its console named last on this connection is the newest word;
    // then the port knows which box was last seen on it, or its USB serial number tells.
    if (m_namedNow) {
        // A copy: the task's result is moved from what is returned.
        const QString named = *m_namedNow;
        co_return named;
    }
    if (const std::optional<PortIdentity> identity = portIdentity())
        co_return identity->boxUid();
    co_return std::nullopt;
}

// --- Offer ------------------------------------------------------------------------------------

QCoro::Task<void> FirmwareFlasher::check()
{
    // One operation at a time: a second one would take over the first one's line wait.
    if (m_phase.busy())
        co_return;
    // The report's commands and the box's answers to them would cross the identification.
    if (m_session.busy()) {
        fail(QStringLiteral("fw.err.report_busy"));
        co_return;
    }
    QPointer<FirmwareFlasher> self(this);
    if (!m_uid || !m_current || m_reidentify) {
        co_await identify();
        if (!self || m_phase.kind != Kind::idle)
            co_return;
    }
    if (!m_uid)
        co_return;
    if (!FirmwareFlash::looksLikeCode(m_code)) {
        fail(QStringLiteral("fw.err.code_format"));
        co_return;
    }
    if (FirmwareFlash::isUidPart(m_code, *m_uid)) {
        fail(QStringLiteral("fw.err.code_is_uid"));
        co_return;
    }
    // The address comes from the environment: one that does not make a web URL is refused.
    const QString base = server();
    const std::optional<QUrl> url = OfferClient::offerUrl(base);
    if (!url) {
        fail(QStringLiteral("fw.err.server_address"), base);
        co_return;
    }

    setPhase(Phase::of(Kind::checking));
    const QByteArray body = FirmwareFlash::offerBody(*m_uid, m_code, m_current, chipHint());
    const QByteArray userAgent =
        QByteArrayLiteral("Larkspan-Diagnostics-macOS/") + appVersion().toUtf8();
    const HttpOutcome outcome =
        co_await m_http.post(*url, body, userAgent, m_timings.offer, maxOfferAnswer);
    if (!self)
        co_return;
    if (outcome.error) {
        fail(QStringLiteral("fw.err.network"), outcome.error);
        co_return;
    }
    const FirmwareFlash::OfferResult result =
        FirmwareFlash::parseOffer(outcome.status, outcome.body);
    switch (result.kind) {
    case FirmwareFlash::OfferResult::Kind::update:
        setPhase(Phase::offered(*result.offer));
        break;
    case FirmwareFlash::OfferResult::Kind::upToDate:
        setPhase(Phase::of(Kind::upToDate));
        break;
    default: {
        const std::optional<FirmwareFlash::OfferFailure> failure =
            FirmwareFlash::offerFailure(result);
        // Every result but update and upToDate has its message.
        fail(failure->key, failure->detail);
    }
    }
}
