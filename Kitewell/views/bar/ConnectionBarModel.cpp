// SPDX-License-Identifier: GPL-3.0-or-later
#include "bar/ConnectionBarModel.h"

#include "bar/PortLabels.h"
#include "common/Strings.h"
#include "common/ViewSession.h"

#include <QUrl>

ConnectionBarModel::ConnectionBarModel(QObject *parent) : QObject(parent) {}

// Moves the bar to another session. The saver is bound to one session at construction, so it is
// replaced here, and the four signals at the end make QML re-read everything that came from the
// old session. The session may be null.
void ConnectionBarModel::setSession(BoxSession *session)
{
    if (!switchSession(m_session, session, this))
        return;
    // A run in progress keeps its own saver; the next press uses the new session.
    if (m_saver && !m_saver->reportBusy())
        delete m_saver;
    else if (m_saver)
        m_saver->disconnect(this);
    // Made even without a session: such a saver's save() returns at once. It takes the current
    // asker, so setAsker may be called before or after this.
    m_saver = new ReportSaver(m_session, m_asker, this);
    QObject::connect(m_saver, &ReportSaver::reportBusyChanged, this,
                     &ConnectionBarModel::reportBusyChanged);
    // A change of the busy state also decides whether a report may start, so the same signal feeds
    // canReport.
    QObject::connect(m_saver, &ReportSaver::reportBusyChanged, this,
                     &ConnectionBarModel::updateCanReport);
    QObject::connect(m_saver, &ReportSaver::progressChanged, this,
                     &ConnectionBarModel::reportProgressChanged);
    if (m_session) {
        // The picker's entries, its index and canConnect all notify through portsChanged. A new
        // identity changes a label and the first look for ports changes the placeholder, so these
        // signals join it.
        for (auto signal : {&BoxSession::portsChanged, &BoxSession::identitiesChanged,
                            &BoxSession::selectedPortChanged, &BoxSession::startedChanged})
            QObject::connect(m_session, signal, this, &ConnectionBarModel::portsChanged);
        QObject::connect(m_session, &BoxSession::connChanged, this,
                         &ConnectionBarModel::connChanged);
        QObject::connect(m_session, &BoxSession::orphansChanged, this,
                         &ConnectionBarModel::orphansChanged);
    }
    emit sessionChanged();
    emit portsChanged();
    emit connChanged();
    emit orphansChanged();
    updateCanReport();
}

void ConnectionBarModel::setFlasher(FirmwareFlasher *flasher)
{
    if (flasher == m_flasher)
        return;
    // Cuts the old flasher's connections to this model; otherwise its phases would go on
    // triggering updates here.
    if (m_flasher)
        m_flasher->QObject::disconnect(this);
    m_flasher = flasher;
    if (m_flasher)
        QObject::connect(m_flasher, &FirmwareFlasher::phaseChanged, this,
                         &ConnectionBarModel::updateCanReport);
    emit flasherChanged();
    updateCanReport();
}

void ConnectionBarModel::setAsker(Asker *asker)
{
    if (asker == m_asker)
        return;
    m_asker = asker;
    // Reaches the current saver only. A saver left running by a session switch keeps the asker it
    // had.
    if (m_saver)
        m_saver->setAsker(asker);
    emit askerChanged();
}

// Computed afresh from the saver and the flasher. A missing saver or flasher does not block, so
// this can be true before a session is set; startReport() therefore checks the saver itself.
bool ConnectionBarModel::canReport() const
{
    return !reportBusy() && !(m_flasher && m_flasher->phase().busy());
}

void ConnectionBarModel::updateCanReport()
{
    const bool can = canReport();
    // The phase and busy signals may fire without altering the answer. Comparing with the last
    // announced value keeps canReportChanged to real changes.
    if (can == m_canReport)
        return;
    m_canReport = can;
    emit canReportChanged();
}

// Entry order is the session's port order, and select() and currentIndex() rely on that to use a
// row number as an index into ports().
QVariantList ConnectionBarModel::entries() const
{
    QVariantList out;
    if (!m_session)
        return out;
    const QStringList ports = m_session->ports();
    if (ports.isEmpty()) {
        // Before the session has looked, an empty list says nothing about the ports.
        const QString key = m_session->started() ? QStringLiteral("bar.no_ports")
                                                 : QStringLiteral("bar.looking_for_ports");
        // The invalid QVariant reaches QML as undefined, which marks this row as no real port.
        out.append(QVariantMap{{QStringLiteral("label"), Strings::text(key)},
                               {QStringLiteral("path"), QVariant()}});
        return out;
    }
    const IdentityMap identities = m_session->identities();
    for (const QString &path : ports) {
        out.append(QVariantMap{{QStringLiteral("label"), PortLabels::label(path, identities)},
                               {QStringLiteral("path"), path}});
    }
    return out;
}

int ConnectionBarModel::currentIndex() const
{
    if (!m_session)
        return -1;
    const auto selected = m_session->selectedPort();
    // With no ports the list holds just the placeholder, so index 0 shows it. With ports but no
    // selection, -1 leaves the picker blank.
    if (!selected)
        return m_session->ports().isEmpty() ? 0 : -1;
    // indexOf gives -1 when the selected port is no longer listed.
    return int(m_session->ports().indexOf(*selected));
}

bool ConnectionBarModel::connected() const
{
    return m_session && m_session->conn().isConnected();
}

bool ConnectionBarModel::canConnect() const
{
    return m_session && m_session->selectedPort().has_value();
}

QString ConnectionBarModel::badgeText() const
{
    return Strings::text(PortLabels::badge(m_session ? m_session->conn() : ConnState()).textKey);
}

QString ConnectionBarModel::badgeIcon() const
{
    return PortLabels::badge(m_session ? m_session->conn() : ConnState()).icon;
}

QColor ConnectionBarModel::badgeColor() const
{
    return PortLabels::badge(m_session ? m_session->conn() : ConnState()).color;
}

bool ConnectionBarModel::hasOrphans() const
{
    return m_session && !m_session->orphans().isEmpty();
}

QString ConnectionBarModel::orphanTooltip() const
{
    QStringList lines;
    if (m_session) {
        for (const OrphanChip &orphan : m_session->orphans())
            lines.append(Strings::text(PortAdvice::orphan(orphan.chip)));
    }
    return lines.join(u'\n');
}

void ConnectionBarModel::select(int index)
{
    if (!m_session)
        return;
    const QStringList ports = m_session->ports();
    // Any index outside the port list clears the selection. With two ports, index 1 picks the
    // second while -1 and 2 clear it; with none, choosing the placeholder at index 0 clears it
    // too.
    m_session->setSelectedPort(index >= 0 && index < ports.size() ? std::optional(ports.at(index))
                                                                  : std::nullopt);
}

void ConnectionBarModel::connectPort()
{
    if (m_session && !connected())
        m_session->connect();
}

void ConnectionBarModel::disconnectPort()
{
    if (m_session)
        m_session->disconnect();
}

void ConnectionBarModel::startReport()
{
    // Checked again here because a call from QML need not come through the enabled button.
    if (m_saver && canReport())
        m_saver->start();
}

void ConnectionBarModel::cancelReport()
{
    // The saver decides whether the run can still be cancelled.
    if (m_saver)
        m_saver->cancel();
}
