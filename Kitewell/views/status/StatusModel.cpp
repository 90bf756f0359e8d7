// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/StatusModel.h"

#include "common/Strings.h"
#include "common/ViewSession.h"
#include "status/LastHeard.h"

// Feeds the status page's lists, flags and help texts from the box session. Most session signals
// only request a frame, so a burst of them need not rebuild the rows each time; the connection's
// state and its help texts follow at once. update() refreshes m_connected first, because the
// last-heard text and the cards' live flag are taken from it. The last-heard text then renews
// itself through a single-shot timer that each pass sets again. Without a session the same path
// runs on an empty state and clears the page.
StatusModel::StatusModel(QObject *parent) : QObject(parent)
{
    m_lastHeardTick.setSingleShot(true);
    QObject::connect(&m_lastHeardTick, &QTimer::timeout, this, &StatusModel::updateLastHeard);
}

void StatusModel::setSession(BoxSession *session)
{
    if (!switchSession(m_session, session, this))
        return;
    if (m_session) {
        for (auto signal :
             {&BoxSession::stateChanged, &BoxSession::orphansChanged,
              &BoxSession::rebootAfterConnectChanged, &BoxSession::awaitingAnswerChanged})
            QObject::connect(m_session, signal, this, [this] { m_frame.request(); });
        // The refresh button and the connection help follow the connection at once.
        QObject::connect(m_session, &BoxSession::connChanged, this, [this] {
            updateConnected();
            updateConnectTrouble();
            m_frame.request();
        });
        QObject::connect(m_session, &BoxSession::openAdviceChanged, this,
                         &StatusModel::updateConnectTrouble);
    }
    // Run for a null session as well, to clear what the previous one left. The signal comes last,
    // so its handlers already read the new session's values.
    updateConnectTrouble();
    update();
    emit sessionChanged();
}

void StatusModel::setClock(Clock clock)
{
    m_clock = std::move(clock);
    updateLastHeard();
}

void StatusModel::setAllFieldsOpen(bool open)
{
    if (open == m_allFieldsOpen)
        return;
    m_allFieldsOpen = open;
    // Closing empties the list, and update() leaves it alone while closed; opening therefore has
    // to fill it from the present state, before the signal.
    m_allFields.setRows(open && m_session ? StatusCards::allFieldLines(m_session->state())
                                          : QList<FieldLine>());
    emit allFieldsOpenChanged();
}

void StatusModel::updateConnected()
{
    const bool connected = m_session && m_session->conn().isConnected();
    if (connected == m_connected)
        return;
    m_connected = connected;
    emit connectedChanged();
}

void StatusModel::updateConnectTrouble()
{
    // Stays empty in every state but a failed connection, so the help disappears as soon as
    // another attempt starts.
    QStringList texts;
    if (m_session && m_session->conn().kind == ConnState::Kind::failed) {
        texts.append(
            Strings::format(QStringLiteral("help.connect.failed"), {m_session->conn().path}));
        for (const Advice &advice : m_session->openAdvice())
            texts.append(Strings::text(advice));
    }
    if (texts == m_connectTrouble)
        return;
    m_connectTrouble = texts;
    emit connectTroubleChanged();
}

// Silent is what the session calls awaiting an answer: a command went out and nothing has come
// back for longer than the answer time. A box that merely has nothing to say is not silent.
void StatusModel::updateLastHeard()
{
    QString text;
    const bool silent = m_session && m_session->awaitingAnswer();
    // Reads m_connected, not the session, so updateConnected() must have run before.
    if (m_session && (!m_connected || silent)) {
        if (const std::optional<QDateTime> at = m_session->lastAnswerAt()) {
            const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
            text = LastHeard::text(*at, now);
            // Brings this method back when the text may next differ: 5 300 ms after the answer the
            // wait is 700 ms.
            m_lastHeardTick.start(LastHeard::unchangedFor(*at, now));
        } else if (silent) {
            text = Strings::text(QStringLiteral("status.last_heard.never"));
        }
    }
    if (text.isEmpty())
        m_lastHeardTick.stop();
    // Only after the timer is set: at three hours it fires every minute while the text stays the
    // same for up to an hour, and returning earlier would end the ticking.
    if (text == m_lastHeard)
        return;
    m_lastHeard = text;
    emit lastHeardChanged();
}

void StatusModel::update()
{
    updateConnected();
    updateLastHeard();
    const BoxState empty;
    const BoxState &s = m_session ? m_session->state() : empty;
    // Equal means the flag is wrong: no fields yet shown, or fields there but hidden.
    if (s.fieldOrder.isEmpty() == m_showFields) {
        m_showFields = !s.fieldOrder.isEmpty();
        emit showFieldsChanged();
    }
    m_callouts.setRows(calloutRows());
    QList<SummaryCard> cards = StatusCards::cards(s);
    // The cards are built from the parsed state alone, which does not know whether the connection
    // still stands.
    for (SummaryCard &card : cards)
        card.live = m_connected;
    m_cards.setRows(cards);
    m_fieldRows.setRows(StatusCards::curatedRows(s));
    m_drops.setRows(StatusCards::recentDrops(s));
    if (m_allFieldsOpen)
        m_allFields.setRows(StatusCards::allFieldLines(s));
}

QList<Callout> StatusModel::calloutRows() const
{
    QList<Callout> out;
    if (!m_session)
        return out;
    for (const OrphanChip &orphan : m_session->orphans()) {
        out.append(
            Callout{QStringLiteral("cable.connector.slash"), Tint::orange(),
                    Strings::text(PortAdvice::orphanCause(orphan.chip, orphan.driverLoaded))});
    }
    if (m_session->rebootAfterConnect()) {
        out.append(Callout{QStringLiteral("arrow.clockwise.circle"), Tint::orange(),
                           Strings::text(QStringLiteral("status.reboot_on_connect"))});
    }
    // Needs the connection as well: once it is gone, a missing answer is no news, and the
    // last-heard text tells the rest.
    if (m_session->conn().isConnected() && m_session->awaitingAnswer()) {
        out.append(Callout{QStringLiteral("hourglass"), Tint::orange(),
                           Strings::text(QStringLiteral("status.no_answer"))});
    }
    return out;
}

void StatusModel::refresh()
{
    if (m_connected)
        m_session->refreshState();
}
