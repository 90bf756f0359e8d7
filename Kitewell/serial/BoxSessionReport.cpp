// SPDX-License-Identifier: GPL-3.0-or-later
// The session's support report: the report commands on a connected box, then the text.

#include "CommandCatalog.h"
#include "ProgramVersion.h"
#include "serial/BoxSession.h"
#include "serial/ReportFacts.h"

#include <QDeadlineTimer>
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
    return appVersion(ProgramVersion::number(), ProgramVersion::build());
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

// The box gets at least the whole pacing to answer: a coarse timer may fire 5 % early. A cancel
// ends the wait at once.
QCoro::Task<> pause(std::chrono::milliseconds length, QPointer<ReportRun> run = {})
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    if (run)
        QObject::connect(run, &CancelToken::cancelRequested, &timer, [&timer] { timer.start(0); });
    timer.start(length);
    co_await timer;
}

} // namespace

QCoro::Task<QString> BoxSession::buildReport(std::optional<QString> lanApi, QPointer<ReportRun> run)
{
    QPointer self(this);
    setBusy(true);
    // A run that went away (its report button with it) counts as cancelled.
    const bool withRun = !run.isNull();
    const auto cancelled = [&run, withRun] { return withRun && (!run || run->cancelled()); };

    // The box's answers arrive while the sequence waits and are logged and parsed as usual.
    // Whether the box is still there is not asked again: a refused send is logged by send().
    if (m_conn.isConnected()) {
        QList<BoxCommand> commands;
        for (const QString &id : CommandCatalog::reportSequence()) {
            if (const std::optional<BoxCommand> command = CommandCatalog::command(id))
                commands.append(*command);
        }
        for (qsizetype i = 0; i < commands.size() && !cancelled(); ++i) {
            if (run)
                run->setCommand(int(i) + 1, int(commands.size()));
            const bool sent = send(commands.at(i).lineTemplate) == SendResult::sent;
            const QDeadlineTimer paced(m_timings.reportPacing, Qt::PreciseTimer);
            co_await pause(m_timings.reportPacing, run);
            if (!self) {
                qCInfo(lcReport) << "session ended while the report was being built";
                co_return QString();
            }
            if (cancelled() && sent) {
                co_await letAnswerEnd(paced);
                if (!self)
                    co_return QString();
            }
        }
    }
    if (cancelled()) {
        qCInfo(lcReport) << "report cancelled";
        setBusy(false);
        co_return QString();
    }

    SupportReport report;
    report.appVersion = ReportFacts::appVersion();
    report.macOS = ReportFacts::hostSystem();
    report.port = selectedPort();
    report.createdAt = now();
    report.state = m_state;
    report.lines = ReportFacts::consoleLines(m_log.entries());
    report.lanApi = std::move(lanApi);
    const QString text = report.render();
    setBusy(false);
    co_return text;
}

QCoro::Task<> BoxSession::letAnswerEnd(QDeadlineTimer paced)
{
    // Whatever is sent next takes the lines that follow it as its answer: the box gets the rest
    // of its pacing to answer the command in flight, and is done once it has printed something
    // and then been quiet for the settle time.
    QPointer self(this);
    const qint64 settle = m_timings.reportSettle.count();
    while (!paced.hasExpired()) {
        // Heard since the send, whatever the clock says: the box may answer in the same
        // millisecond.
        const bool answered = m_lastAnswerAt && m_heardSinceCommand;
        const qint64 quiet = answered ? m_lastAnswerAt->msecsTo(now()) : 0;
        if (answered && quiet >= settle)
            co_return;
        co_await pause(std::chrono::milliseconds(qMin(paced.remainingTime(), settle - quiet)));
        if (!self)
            co_return;
    }
}
