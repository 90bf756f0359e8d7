// SPDX-License-Identifier: GPL-3.0-or-later
#include "wifi/WifiModel.h"

#include "WifiCommand.h"
#include "cards/CommandListModel.h"
#include "common/Strings.h"
#include "common/ViewSession.h"

#include <QVariantMap>

#include <QTimer>

namespace {

QString noteIf(bool applies, const char *key)
{
    return applies ? Strings::text(QString::fromLatin1(key)) : QString();
}

} // namespace

WifiModel::WifiModel(QObject *parent) : QObject(parent)
{
    // The box's answer is kept until the follow-up's own status request closes it.
    m_answer.setQuiet(m_followUp);
    QObject::connect(&m_answer, &AnswerWindow::linesChanged, this, &WifiModel::answerChanged);
}

void WifiModel::setSession(BoxSession *session)
{
    if (!switchSession(m_session, session, this))
        return;
    if (m_session) {
        for (auto signal : {&BoxSession::connChanged, &BoxSession::stateChanged,
                            &BoxSession::flashOwnsLineChanged})
            QObject::connect(m_session, signal, this, &WifiModel::changed);
        // Each state change may be the one that shows the box on the new network.
        QObject::connect(m_session, &BoxSession::stateChanged, this, &WifiModel::checkJoined);
    }
    // Before the signals, so whoever reacts to them finds the answer window on the new session.
    m_answer.setSession(m_session);
    emit sessionChanged();
    emit changed();
}

// Made on first use. The getters read m_host directly, so showing the page's texts does not create
// it; appear and rescan do.
HostWifi *WifiModel::host()
{
    if (!m_host)
        setHost(new HostWifi);
    return m_host;
}

void WifiModel::setHost(HostWifi *host)
{
    if (host == m_host)
        return;
    // The model owns its host: the old one is deleted and the new one becomes its child. After a
    // null, the next call of host() makes a fresh one.
    delete m_host;
    m_host = host;
    if (m_host) {
        m_host->setParent(this);
        for (auto signal :
             {&HostWifi::networksChanged, &HostWifi::currentChanged, &HostWifi::scanningChanged,
              &HostWifi::failedChanged, &HostWifi::availabilityChanged})
            connect(m_host, signal, this, &WifiModel::hostChanged);
    }
    emit hostChanged();
}

bool WifiModel::connected() const
{
    return m_session && m_session->conn().isConnected();
}

QVariantList WifiModel::notices() const
{
    return CommandListModel::notices(m_session);
}

bool WifiModel::canSend() const
{
    // connected() is false without a session, so it must come first to guard the access after it.
    return connected() && !m_session->flashOwnsLine();
}

QString WifiModel::ssidLine() const
{
    // The key is the box's own label for its network; checkJoined looks up the same one, so the
    // two must stay alike.
    std::optional<QString> name =
        m_session ? m_session->state().value(QStringLiteral("мережа")) : std::nullopt;
    return Strings::format(QStringLiteral("wifi.current.ssid"),
                           {name.value_or(Strings::text(QStringLiteral("status.unknown")))});
}

QString WifiModel::ipLine() const
{
    std::optional<QString> ip = m_session ? m_session->state().lanIP() : std::nullopt;
    return Strings::format(QStringLiteral("wifi.current.ip"),
                           {ip.value_or(Strings::text(QStringLiteral("wifi.not_connected")))});
}

QString WifiModel::rssiLine() const
{
    const std::optional<qint64> rssi = m_session ? m_session->state().rssi() : std::nullopt;
    if (!rssi)
        return {};
    return Strings::format(QStringLiteral("wifi.current.rssi"),
                           {QString::number(*rssi), Strings::text(BoxState::signalKey(*rssi))});
}

QString WifiModel::lastDropLine() const
{
    if (!m_session || m_session->state().wifiDrops.isEmpty())
        return {};
    const qint64 reason = m_session->state().wifiDrops.constLast().drop.reason;
    return Strings::format(
        QStringLiteral("wifi.last_drop"),
        {QString::number(reason), Strings::text(ConsoleParser::wifiReasonKey(reason))});
}

void WifiModel::setSsid(const QString &ssid)
{
    if (ssid == m_ssid)
        return;
    m_ssid = ssid;
    // From the first edit on, ssidError may speak; an untouched field shows no complaint until
    // start().
    m_ssidChecked = true;
    emit formChanged();
}

void WifiModel::setPassword(const QString &password)
{
    if (password == m_password)
        return;
    m_password = password;
    m_passwordChecked = true;
    emit formChanged();
}

void WifiModel::setShowPassword(bool show)
{
    if (show == m_showPassword)
        return;
    m_showPassword = show;
    emit formChanged();
}

QString WifiModel::confirmText() const
{
    return Strings::format(QStringLiteral("wifi.confirm"), {m_ssid});
}

QString WifiModel::ssidError() const
{
    // Worked out at each read, so the error always fits the current text and no stored copy can
    // fall behind.
    const std::optional<QString> key = WifiCommand::ssidRefusal(m_ssid);
    return m_ssidChecked && key ? Strings::text(*key) : QString();
}

QString WifiModel::passwordError() const
{
    const std::optional<QString> key = WifiCommand::passwordRefusal(m_password);
    return m_passwordChecked && key ? Strings::text(*key) : QString();
}

QVariantList WifiModel::networks() const
{
    QVariantList rows;
    if (!m_host)
        return rows;
    // With no current network the optional is empty and equals no name, so no row gets the note.
    const std::optional<QString> current = m_host->current();
    for (const HostNetwork &n : m_host->networks()) {
        rows.append(QVariantMap{
            {QStringLiteral("ssid"), n.ssid},
            {QStringLiteral("currentNote"), noteIf(n.ssid == current, "wifi.mac_current")},
            {QStringLiteral("band5Note"), noteIf(n.is5GHz, "wifi.band5")},
            {QStringLiteral("spaceNote"), noteIf(n.ssid.contains(u' '), "wifi.has_space")},
            {QStringLiteral("signal"),
             Strings::format(QStringLiteral("wifi.dbm"), {QString::number(n.rssi)})}});
    }
    return rows;
}

bool WifiModel::scanning() const
{
    return m_host && m_host->scanning();
}

QString WifiModel::hostNote() const
{
    // A note explains an empty list only: there is none while a scan runs or once networks are
    // listed.
    if (!m_host || m_host->scanning() || !m_host->networks().isEmpty())
        return {};
    switch (m_host->availability()) {
    case HostWifi::Availability::noNetworkManager:
        return Strings::text(QStringLiteral("wifi.mac_no_service"));
    case HostWifi::Availability::noWifiDevice:
        return Strings::text(QStringLiteral("wifi.mac_no_device"));
    // The service and the device are there, so the reason is either a failed scan or simply no
    // networks.
    case HostWifi::Availability::available:
        break;
    }
    return Strings::text(m_host->failed() ? QStringLiteral("wifi.mac_scan_failed")
                                          : QStringLiteral("wifi.mac_none"));
}

void WifiModel::appear()
{
    // host() also creates m_host, which the next line uses. Networks already listed are kept
    // without a new scan.
    if (host()->networks().isEmpty())
        m_host->scan();
}

void WifiModel::rescan()
{
    host()->scan();
}

void WifiModel::pick(const QString &ssid)
{
    // Through setSsid, so a picked name is checked just like a typed one.
    setSsid(ssid);
}

void WifiModel::setAsker(Asker *asker)
{
    if (asker == m_asker)
        return;
    m_asker = asker;
    emit askerChanged();
}

void WifiModel::start()
{
    // One question at a time: a second press while it is open does nothing.
    if (m_confirming)
        return;
    // Shows the errors of fields never touched as well.
    m_ssidChecked = true;
    m_passwordChecked = true;
    // Only the verdict is used here; send() renders the line again.
    const RenderResult result = WifiCommand::render(m_ssid, m_password);
    emit formChanged();
    if (!result.error && canSend())
        confirmThenSend();
}

QCoro::Task<> WifiModel::confirmThenSend()
{
    if (!m_asker)
        co_return;
    // The model may be destroyed while the question is open. Once the answer is in, `self` tells
    // whether its members may still be touched.
    QPointer self(this);
    // Set before waiting, as this is what keeps start() from asking twice.
    setConfirming(true);
    const Confirmation question{.message = confirmText()};
    const bool yes = co_await m_asker->confirm(question);
    if (!self)
        co_return;
    setConfirming(false);
    if (yes)
        send();
}

void WifiModel::send()
{
    const RenderResult result = WifiCommand::render(m_ssid, m_password);
    if (!result.line || !m_session)
        return;
    const SendResult sent = m_answer.send(*result.line, m_followUp);
    if (sent == SendResult::sent) {
        // Remembers which network checkJoined has to wait for.
        m_joining = m_ssid;
        setOutcome(QStringLiteral("sent"),
                   Strings::format(QStringLiteral("wifi.outcome.sent"), {m_ssid}));
    } else {
        // Drops an earlier wait too, so a later state change does not replace the failure with
        // "joined".
        m_joining.reset();
        setOutcome(QStringLiteral("failed"), Strings::text(sendResultKey(sent)));
    }
    // The fresh status once the box has had a while to join the new network. The timer belongs
    // to the session, so leaving the page does not end it and nothing outlives the session.
    BoxSession *session = m_session;
    QTimer::singleShot(m_followUp, session, [session] { session->refreshState(); });
}

void WifiModel::setConfirming(bool confirming)
{
    if (confirming == m_confirming)
        return;
    m_confirming = confirming;
    emit confirmingChanged();
}

void WifiModel::refresh()
{
    if (connected())
        m_session->refreshState();
}

void WifiModel::setOutcome(const QString &kind, const QString &text)
{
    // The kind is compared as well, so the same text with another kind is still announced.
    if (kind == m_outcomeKind && text == m_outcome)
        return;
    m_outcomeKind = kind;
    m_outcome = text;
    emit outcomeChanged();
}

void WifiModel::checkJoined()
{
    if (!m_joining || !m_session)
        return;
    const BoxState &state = m_session->state();
    const std::optional<QString> ip = state.lanIP();
    // Needs both the requested name and an address. While the box still reports its old network,
    // that network's address does not count as success.
    if (state.value(QStringLiteral("мережа")) != m_joining || !ip)
        return;
    setOutcome(QStringLiteral("joined"),
               Strings::format(QStringLiteral("wifi.outcome.joined"), {*m_joining, *ip}));
    // Last, because the text above reads the name. Once cleared, further state changes do not
    // announce the join again.
    m_joining.reset();
}
