// SPDX-License-Identifier: GPL-3.0-or-later
#include "bar/ReportSaver.h"

#include "SupportReport.h"
#include "common/SaveFile.h"
#include "common/Strings.h"
#include "serial/BoxSession.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReportSave, "kitewell.views.report")

ReportSaver::ReportSaver(BoxSession *session, Asker *asker, QObject *parent)
    : QObject(parent), m_session(session), m_asker(asker)
{
}

// Cancels while the run still exists: it is a child of this object, and QObject's destructor
// deletes children only after this body has finished.
ReportSaver::~ReportSaver()
{
    if (m_run)
        m_run->cancel();
}

// The returned task is dropped on purpose. A QCoro task starts at once and its coroutine keeps
// going after the task object is gone.
void ReportSaver::start()
{
    // The task runs on by itself; the button is disabled through reportBusy meanwhile.
    save();
}

void ReportSaver::cancel()
{
    if (cancellable())
        m_run->cancel();
}

bool ReportSaver::cancellable() const
{
    // False while idle, after a first cancel and from the saving step on, when the report is
    // already meant for the clipboard.
    return m_run && !m_run->cancelled() && m_run->step() != ReportRun::Step::saving;
}

QString ReportSaver::progress() const
{
    if (!m_run)
        return QString();
    // Comes before the step, because a cancelled run keeps its last step until save() notices and
    // finishes.
    if (m_run->cancelled())
        return Strings::text(QStringLiteral("bar.report.stopping"));
    switch (m_run->step()) {
    case ReportRun::Step::starting:
        break;
    case ReportRun::Step::lanRequest:
        return Strings::text(QStringLiteral("bar.report.lan"));
    case ReportRun::Step::command:
        // The total goes to qtTrId as the count and the current number is substituted afterwards:
        // commands() 8 and command() 3 give "Command 3 of 8".
        return Strings::substitute(qtTrId("bar.report.command", m_run->commands()),
                                   {QString::number(m_run->command())});
    case ReportRun::Step::saving:
        return Strings::text(QStringLiteral("bar.report.saving"));
    }
    return Strings::text(QStringLiteral("bar.report.starting"));
}

// Runs in order: LAN section, report, clipboard, file. The saver, session or asker may be
// destroyed during any co_await, so each is checked again before use. Once the run is set up,
// every exit with the saver alive must go through finish(), or the button stays busy.
QCoro::Task<> ReportSaver::save()
{
    // The busy flag is set before the first co_await, so a second call made meanwhile stops here.
    if (m_reportBusy || !m_session)
        co_return;
    // Lives in the coroutine, not in the saver, so it can still be read after the saver is
    // destroyed.
    QPointer self(this);
    // The run belongs to this saver: should the saver go, the run goes and the session takes
    // that as a cancel.
    QPointer<ReportRun> run = new ReportRun(this);
    m_run = run;
    connect(run, &ReportRun::stepChanged, this, &ReportSaver::progressChanged);
    connect(run, &ReportRun::cancelRequested, this, &ReportSaver::progressChanged);
    setReportBusy(true);
    emit progressChanged();

    const QString lanApi = co_await lanSection(m_session->state().lanIP().value_or(QString()), run);
    if (!self)
        co_return;

    QString text;
    // A cancel during the LAN request skips the box's commands; text stays empty and the check
    // below ends the run.
    if (m_session && !run->cancelled())
        text = co_await m_session->buildReport(lanApi, run);
    // Must come before any use of run, which is destroyed together with the saver.
    if (!self)
        co_return;
    if (!m_session || text.isEmpty() || run->cancelled()) {
        finish();
        co_return;
    }

    // The clipboard copy comes first and stays whatever happens to the file.
    run->setStep(ReportRun::Step::saving);
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }

    const QString name = proposedFileName(m_session->state(), QDateTime::currentDateTime());
    // Made once a file is chosen, and held here while it is written.
    QByteArray bytes;
    // Encodes only when the asker calls it. The captured references stay valid because both
    // variables live in this coroutine while it waits for the asker.
    const Asker::Bytes encoded = [&bytes, &text] {
        bytes = text.toUtf8();
        return &bytes;
    };
    std::optional<SaveFile::Outcome> saved;
    const FileQuestion question{.proposedName = name,
                                .title = Strings::text(QStringLiteral("report.saved_clipboard"))};
    if (m_asker)
        saved = co_await m_asker->save(question, encoded);
    if (!self)
        co_return;
    // An empty result means there was no asker or it gave no outcome, so there is no failure to
    // tell. The asker may also have gone while the dialog was open.
    if (saved && !saved->ok() && m_asker)
        m_asker->tellNotSaved(SaveFile::failureText(*saved) + u' ' +
                              Strings::text(QStringLiteral("report.kept_on_clipboard")));
    finish();
}

void ReportSaver::finish()
{
    // m_run is cleared before the signals, so a listener that reads progress() or cancellable()
    // sees an idle saver. deleteLater keeps the run alive for code still using it up the call
    // stack.
    if (ReportRun *run = m_run.data()) {
        m_run = nullptr;
        run->deleteLater();
    }
    setReportBusy(false);
    emit progressChanged();
}

// The parameters are taken by value so that they outlive the caller's temporaries across the
// co_await. No member is touched after the request, so no check for a destroyed saver is needed
// here.
QCoro::Task<QString> ReportSaver::lanSection(QString printedAddress, QPointer<ReportRun> run)
{
    using Gap = SupportReport::LanGap;
    if (printedAddress.isEmpty())
        co_return SupportReport::lanGap(Gap::noAddress);
    // The address comes from the box's console: only a plain IPv4 address (and port) is asked.
    // A LAN port set for the simulated box lets it answer on loopback.
    const std::optional<quint16> lanPort = m_session ? m_session->lanPort() : std::nullopt;
    const std::optional<BoxAddress> address =
        LanClient::boxAddress(printedAddress, lanPort.has_value());
    // The printed text goes into the report, so the reader can see what the box gave.
    if (!address)
        co_return SupportReport::lanGap(Gap::unusableAddress, printedAddress);
    run->setStep(ReportRun::Step::lanRequest);
    const LanResult answer =
        co_await LanClient::get(address->host(lanPort), QStringLiteral("/api"), m_lanTimings,
                                QPointer<CancelToken>(run.data()));
    if (const std::optional<LanError> &error = answer.error) {
        qCInfo(lcReportSave) << "the report goes without the LAN overview:" << error->description;
        // Timeout is judged by kind first, then refusal by network code; whatever remains counts
        // as failed.
        const Gap why = error->kind == LanError::Kind::timeout                 ? Gap::timedOut
                        : error->code == QNetworkReply::ConnectionRefusedError ? Gap::refused
                                                                               : Gap::failed;
        co_return SupportReport::lanGap(why, error->description);
    }
    // Any HTTP status: a 401 body tells support that the box wants a token.
    co_return SupportReport::lanAnswer(answer.status, answer.body);
}

QString ReportSaver::proposedFileName(const BoxState &state, const QDateTime &localNow)
{
    const std::optional<QString> box = state.boxName();
    const QString part = SaveFile::safeNamePart(box.value_or(QStringLiteral("box")), maxNamePart);
    // The time has no colons, which Windows forbids in file names. It stops at minutes, so two
    // reports from one box in the same minute are proposed the same name.
    return QStringLiteral("larkspan-") + part + u'-' +
           localNow.toString(QStringLiteral("yyyy-MM-dd_HH-mm")) + QStringLiteral(".txt");
}

void ReportSaver::setReportBusy(bool busy)
{
    if (busy == m_reportBusy)
        return;
    m_reportBusy = busy;
    emit reportBusyChanged();
}
