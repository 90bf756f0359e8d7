// The session's support report: the report commands on a connected box, then the text.

#include "BoxSession.h"
#include "CommandCatalog.h"
#include "ReportFacts.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSysInfo>
#include <QTimer>

#include <qcoro/qcorotimer.h>

Q_LOGGING_CATEGORY(lcReport, "kitewell.report")

namespace ReportFacts {

QString appVersion(const QString &version, const QString &build)
{
    const auto shown = [](const QString &value) {
        return value.isEmpty() ? QStringLiteral("?") : value;
    };
    return shown(version) + QStringLiteral(" (") + shown(build) + u')';
}

QString appVersion()
{
#ifdef KITEWELL_VERSION
    const QString version = QStringLiteral(KITEWELL_VERSION);
#else
    const QString version;
#endif
#ifdef KITEWELL_BUILD_NUMBER
    const QString build = QStringLiteral(KITEWELL_BUILD_NUMBER);
#else
    const QString build;
#endif
    return appVersion(version, build);
}

QString hostSystem()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (kernel ") + QSysInfo::kernelVersion() +
           u')';
}

QList<SupportReport::Line> consoleLines(const QList<LogLine> &log, qsizetype max)
{
    static const QString sentMarker = QStringLiteral("→ ");
    QList<SupportReport::Line> result;
    const qsizetype first = qMax<qsizetype>(0, log.size() - qMax<qsizetype>(0, max));
    result.reserve(log.size() - first);
    for (qsizetype i = first; i < log.size(); ++i) {
        const LogLine &entry = log.at(i);
        // The session puts the marker in front of every sent line; the report writes its own.
        const bool marked = entry.sent && entry.text.startsWith(sentMarker);
        result.append(
            {entry.at, marked ? entry.text.mid(sentMarker.size()) : entry.text, entry.sent});
    }
    return result;
}

} // namespace ReportFacts

namespace {

// The box gets at least the whole pacing to answer: a coarse timer may fire 5 % early.
QCoro::Task<> pause(std::chrono::milliseconds length)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(length);
    co_await timer;
}

} // namespace

QCoro::Task<QString> BoxSession::buildReport(std::optional<QString> lanApi)
{
    QPointer self(this);
    setBusy(true);

    // The box's answers arrive while the sequence waits and are logged and parsed as usual.
    // Whether the box is still there is not asked again: a refused send is logged by send().
    if (m_conn.isConnected()) {
        for (const QString &id : CommandCatalog::reportSequence()) {
            const std::optional<BoxCommand> command = CommandCatalog::command(id);
            if (!command)
                continue;
            send(command->lineTemplate);
            co_await pause(m_timings.reportPacing);
            if (!self) {
                qCInfo(lcReport) << "session ended while the report was being built";
                co_return QString();
            }
        }
    }

    SupportReport report;
    report.appVersion = ReportFacts::appVersion();
    report.macOS = ReportFacts::hostSystem();
    report.port = m_selectedPort;
    report.createdAt = now();
    report.state = m_state;
    report.lines = ReportFacts::consoleLines(m_lines);
    report.lanApi = std::move(lanApi);
    const QString text = report.render();
    setBusy(false);
    co_return text;
}
