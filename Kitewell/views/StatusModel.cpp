/*
 * Turns the session's state into the lists and flags a QML page binds to. It keeps no copy: the
 * getters read the session again at each call. setSession funnels five session signals into the
 * single changed() signal, which makes QML re-read every property except session. Without a
 * session the lists are empty and the flags false, so the bindings still work before one is set or
 * after it is destroyed.
 */
#include "StatusModel.h"

#include "Callout.h"
#include "PortLabels.h"
#include "StatusCards.h"
#include "Strings.h"
#include "ViewSession.h"

namespace {

template <typename T> QVariantList toVariants(const QList<T> &rows)
{
    QVariantList out;
    out.reserve(rows.size());
    for (const T &row : rows)
        out.append(row.toVariant());
    return out;
}

} // namespace

StatusModel::StatusModel(QObject *parent) : QObject(parent) {}

void StatusModel::setSession(BoxSession *session)
{
    // When switchSession returns false nothing is connected or emitted. Going on regardless could
    // connect the same signals twice and run each update twice.
    if (!switchSession(m_session, session, this))
        return;
    if (m_session) {
        for (auto signal :
             {&BoxSession::stateChanged, &BoxSession::connChanged, &BoxSession::orphansChanged,
              &BoxSession::rebootAfterConnectChanged, &BoxSession::awaitingAnswerChanged})
            QObject::connect(m_session, signal, this, &StatusModel::changed);
    }
    // Both signals go out for a null session too, so the page drops the rows of the old one.
    emit sessionChanged();
    emit changed();
}

bool StatusModel::connected() const
{
    return m_session && m_session->conn().isConnected();
}

QVariantList StatusModel::callouts() const
{
    QVariantList out;
    if (!m_session)
        return out;
    for (const OrphanChip &orphan : m_session->orphans()) {
        out.append(QVariant::fromValue(Callout{QStringLiteral("cable.connector.slash"),
                                               Tint::orange(), PortLabels::orphanText(orphan)}));
    }
    if (m_session->rebootAfterConnect()) {
        out.append(QVariant::fromValue(
            Callout{QStringLiteral("arrow.clockwise.circle"), Tint::orange(),
                    Strings::text(QStringLiteral("status.reboot_on_connect"))}));
    }
    // The hint needs a live connection as well as the session's flag, so it is not shown on a
    // closed port.
    if (connected() && m_session->awaitingAnswer()) {
        out.append(QVariant::fromValue(Callout{QStringLiteral("hourglass"), Tint::orange(),
                                               Strings::text(QStringLiteral("status.no_answer"))}));
    }
    return out;
}

QVariantList StatusModel::cards() const
{
    return m_session ? toVariants(StatusCards::cards(m_session->state())) : QVariantList();
}

bool StatusModel::showFields() const
{
    return m_session && !m_session->state().fieldOrder.isEmpty();
}

QVariantList StatusModel::fieldRows() const
{
    return m_session ? toVariants(StatusCards::curatedRows(m_session->state())) : QVariantList();
}

QVariantList StatusModel::drops() const
{
    return m_session ? toVariants(StatusCards::recentDrops(m_session->state())) : QVariantList();
}

QStringList StatusModel::allFields() const
{
    return m_session ? StatusCards::allFieldLines(m_session->state()) : QStringList();
}

void StatusModel::refresh()
{
    // connected() is false for a null session, so it also guards the pointer used next.
    if (connected())
        m_session->refreshState();
}
