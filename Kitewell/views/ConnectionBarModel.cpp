/*
 * Feeds a connection bar from a session: port rows, the current row, a badge, orphan texts and a
 * report to save. The getters ask the session afresh and fall back to empty or default values
 * without one; setSession() forwards the session's signals so that views read again. A report goes
 * from startReport() through the saveReport() coroutine to saveRequested, and ends when
 * finishReport() is called with the chosen file. m_reportBusy spans that stretch, so one report
 * runs at a time.
 */
#include "ConnectionBarModel.h"

#include "PortLabels.h"
#include "SaveFile.h"
#include "Strings.h"
#include "SupportReport.h"
#include "ViewSession.h"
#include "net/LanClient.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSysInfo>
#include <QUrl>

namespace {

// Report seam: the session's buildReport(lanApi) runs the report sequence on a connected box
// and renders the report. Until the session has it, the bar renders the state as it is.
template <typename Session>
QCoro::Task<QString> buildReport(Session *session, std::optional<QString> lanApi)
{
    // Decided at compile time. The branch not taken is discarded because Session is a template
    // parameter, so this compiles whether or not the session has buildReport().
    if constexpr (requires { session->buildReport(lanApi); }) {
        co_return co_await session->buildReport(lanApi);
    } else {
        SupportReport report;
        report.appVersion = QStringLiteral("? (?)");
        report.macOS = QSysInfo::prettyProductName();
        report.port = session->selectedPort();
        report.createdAt = QDateTime::currentDateTime();
        report.state = session->state();
        report.lanApi = lanApi;
        const QList<LogLine> &lines = session->lines();
        // Keeps the newest 5000 lines: with 5200 the loop starts at 200, with 300 the difference
        // is negative and qMax makes it 0.
        for (qsizetype i = qMax<qsizetype>(0, lines.size() - 5000); i < lines.size(); ++i) {
            const LogLine &l = lines.at(i);
            // Sent lines lose their first two characters; the flag still tells them apart from
            // received ones.
            report.lines.append({l.at, l.sent ? l.text.mid(2) : l.text, l.sent});
        }
        co_return report.render();
    }
}

} // namespace

ConnectionBarModel::ConnectionBarModel(QObject *parent) : QObject(parent) {}

void ConnectionBarModel::setSession(BoxSession *session)
{
    if (!switchSession(m_session, session, this))
        return;
    if (m_session) {
        // Row labels depend on the identities and the current row on the selection, so these three
        // signals all become portsChanged.
        for (auto signal : {&BoxSession::portsChanged, &BoxSession::identitiesChanged,
                            &BoxSession::selectedPortChanged})
            QObject::connect(m_session, signal, this, &ConnectionBarModel::portsChanged);
        QObject::connect(m_session, &BoxSession::connChanged, this,
                         &ConnectionBarModel::connChanged);
        QObject::connect(m_session, &BoxSession::orphansChanged, this,
                         &ConnectionBarModel::orphansChanged);
    }
    // Emitted for a null session too, so views drop what they showed of the old one.
    emit sessionChanged();
    emit portsChanged();
    emit connChanged();
    emit orphansChanged();
}

QVariantList ConnectionBarModel::entries() const
{
    QVariantList out;
    if (!m_session)
        return out;
    const QStringList ports = m_session->ports();
    if (ports.isEmpty()) {
        // A placeholder row with an invalid path; currentIndex() gives 0 for it while nothing is
        // selected.
        out.append(
            QVariantMap{{QStringLiteral("label"), Strings::text(QStringLiteral("bar.no_ports"))},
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
    if (!selected)
        return m_session->ports().isEmpty() ? 0 : -1;
    // A selected port that is no longer listed gives -1, as indexOf() finds nothing.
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
            lines.append(PortLabels::orphanText(orphan));
    }
    return lines.join(u'\n');
}

void ConnectionBarModel::select(int index)
{
    if (!m_session)
        return;
    const QStringList ports = m_session->ports();
    // An index outside the list clears the selection. That covers -1 and the placeholder row:
    // index 0 with no ports.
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
    if (m_reportBusy || !m_session)
        return;
    saveReport();
}

QCoro::Task<> ConnectionBarModel::saveReport()
{
    // The model may be destroyed while the coroutine is suspended, so self is checked after each
    // co_await before a member is touched.
    QPointer self(this);
    setReportBusy(true);
    std::optional<QString> lanApi;
    if (const auto ip = m_session->state().lanIP()) {
        const LanResult answer = co_await LanClient::get(*ip, QStringLiteral("/api"));
        if (!self)
            co_return;
        if (answer.ok())
            lanApi = LanClient::pretty(answer.body);
    }
    // The session can go away during the request. No saveRequested follows then, so the busy flag
    // has to be released here.
    if (!m_session) {
        setReportBusy(false);
        co_return;
    }
    const QString text = co_await buildReport(m_session.data(), lanApi);
    if (!self)
        co_return;
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
    m_report = text;
    const BoxState state = m_session ? m_session->state() : BoxState();
    // The flag stays set past this point. Whoever handles the signal must call finishReport(),
    // with an empty URL when no file was chosen, or later reports are ignored.
    emit saveRequested(SaveFile::proposedUrl(reportFileName(state, QDateTime::currentDateTime())),
                       Strings::text(QStringLiteral("report.saved_clipboard")));
}

void ConnectionBarModel::finishReport(const QUrl &file)
{
    if (!m_reportBusy)
        return;
    // A failed write leaves the clipboard copy; it is not reported otherwise.
    if (!file.isEmpty())
        SaveFile::writeText(file, m_report);
    m_report.clear();
    setReportBusy(false);
}

QString ConnectionBarModel::reportFileName(const BoxState &state, const QDateTime &now)
{
    // The name comes from "dev", else "uid", else the word "box".
    auto box = state.value(QStringLiteral("dev"));
    if (!box)
        box = state.value(QStringLiteral("uid"));
    // The box's UID goes into a file name: keep it to a safe set of characters.
    QString name = box.value_or(QStringLiteral("box"));
    // "a:b/c" becomes "a_b_c". Letters and digits of other scripts stay, as the test is
    // Unicode-wide.
    for (QChar &c : name) {
        if (!(c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.'))
            c = u'_';
    }
    // MM is the month and mm the minute. Without seconds, two reports on one box within a minute
    // propose the same name.
    return QStringLiteral("larkspan-") + name + u'-' +
           now.toString(QStringLiteral("yyyy-MM-dd_HH-mm")) + QStringLiteral(".txt");
}

void ConnectionBarModel::setReportBusy(bool busy)
{
    if (busy == m_reportBusy)
        return;
    m_reportBusy = busy;
    emit reportBusyChanged();
}
