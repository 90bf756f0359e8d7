// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogModel.h"

#include "common/SaveFile.h"
#include "common/Strings.h"
#include "log/ReplayLaunch.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <algorithm>
#include <utility>

// Carries out the log view's commands on the rows inherited from LogRows: copying, saving,
// clearing with undo, picking a search text or filter, and replay. Commands that need the newest
// rows call catchUp() before shown(). Results are reported in one brief note, which shares its
// timer and lifetime with the lines an undo would restore. save() and replay() are coroutines that
// wait for the asker and test a QPointer before touching the model again.
Q_LOGGING_CATEGORY(lcLogView, "kitewell.logview", QtInfoMsg)

namespace {
void toClipboard(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
}
} // namespace

LogModel::LogModel(QObject *parent)
    : LogRows(parent), m_replayProgram(QCoreApplication::applicationFilePath())
{
    m_follower.watch(this);
    QObject::connect(&m_follower, &LogFollow::followChanged, this, &LogModel::followChanged);
    // Lines cleared from another session are not put back into this one.
    QObject::connect(this, &LogRows::sessionChanged, this, &LogModel::endBrief);
    m_briefTimer.setSingleShot(true);
    QObject::connect(&m_briefTimer, &QTimer::timeout, this, &LogModel::endBrief);
}

void LogModel::copy()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // The newest lines too, not only those of the last batch.
    catchUp();
    const QList<LogLine> lines = shown();
    clipboard->clear();
    clipboard->setText(BoxSession::logText(lines));
    showBrief(qtTrId("log.copied", int(lines.size())), m_timings.note);
}

void LogModel::setAsker(Asker *asker)
{
    if (asker == m_asker)
        return;
    m_asker = asker;
    emit askerChanged();
}

// A QCoro task runs as soon as it is called, so dropping the returned one does not stop the save.
void LogModel::startSave()
{
    save();
}

// Gives true only once the file is written. No asker, no outcome from the dialog and a failed
// write all give false, but only the failed write is told to the user.
QCoro::Task<bool> LogModel::save()
{
    if (!m_asker)
        co_return false;
    QPointer self(this);
    // The lines shown once the file is chosen (more may have come meanwhile), held here while
    // they are written.
    qsizetype count = 0;
    QByteArray bytes;
    // Refers to count and bytes in the coroutine's frame, which lives on across the await below,
    // so the returned pointer stays valid while the asker uses it.
    const Asker::Bytes shownText = [self, &count, &bytes]() -> const QByteArray * {
        if (!self)
            return nullptr;
        self->catchUp();
        const QList<LogLine> lines = self->shown();
        count = lines.size();
        // A text file's last line ends like the others.
        bytes = BoxSession::logText(lines).toUtf8();
        // With no lines shown the file stays empty instead of holding a lone line break.
        if (!bytes.isEmpty())
            bytes += '\n';
        return &bytes;
    };
    // The time in the name: a second save does not offer the first one's file.
    const QString name =
        QStringLiteral("larkspan-console-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
        QStringLiteral(".log");
    const FileQuestion question{.proposedName = name,
                                .title = Strings::text(QStringLiteral("log.save_title"))};
    const std::optional<SaveFile::Outcome> saved = co_await m_asker->save(question, shownText);
    if (!self || !saved)
        co_return false;
    if (!saved->ok()) {
        // The asker can be changed during the wait, so it is tested again.
        if (m_asker)
            m_asker->tellNotSaved(SaveFile::failureText(*saved));
        co_return false;
    }
    showBrief(
        Strings::substitute(qtTrId("log.saved", int(count)), {QFileInfo(saved->path).fileName()}),
        m_timings.note);
    co_return true;
}

void LogModel::clear()
{
    if (!session())
        return;
    const QList<LogLine> cleared = session()->clearLines();
    catchUp(); // the list empties at once
    // Clearing an empty log leaves a running note and its undo as they are.
    if (cleared.isEmpty())
        return;
    // Cleared again while the first can still be undone: Undo brings back both.
    QList<LogLine> kept = std::exchange(m_cleared, {});
    // Older lines stay in front. Clearing 5 lines and then 3 more keeps 8, and the undo time
    // starts afresh for all of them.
    kept.append(cleared);
    const int count = int(kept.size());
    showBrief(qtTrId("log.cleared", count), m_timings.undo, std::move(kept));
}

void LogModel::undoClear()
{
    if (!session() || m_cleared.isEmpty())
        return;
    // Moved out first, because endBrief() empties m_cleared.
    const QList<LogLine> cleared = std::exchange(m_cleared, {});
    endBrief();
    session()->restoreLines(cleared);
    catchUp(); // the lines are back at once
}

// Replaces note, time and undo lines together, so m_cleared holds lines only while their own note
// is up.
void LogModel::showBrief(const QString &text, std::chrono::milliseconds time,
                         QList<LogLine> cleared)
{
    m_cleared = std::move(cleared);
    m_brief = text;
    m_briefTimer.start(time);
    emit briefChanged();
}

void LogModel::endBrief()
{
    m_briefTimer.stop();
    // Nothing to end, so no signal; a session change often arrives here without a note.
    if (m_brief.isEmpty() && m_cleared.isEmpty())
        return;
    m_brief.clear();
    m_cleared.clear();
    emit briefChanged();
}

void LogModel::copyLine(int row)
{
    const qint64 id = data(index(row), IdRole).toLongLong();
    if (!session() || row < 0 || row >= rowCount())
        return;
    const QList<LogLine> &lines = session()->lines();
    // Row numbers count only the rows shown, so the line is looked up by id in the session's list,
    // which must ascend by id. When the line is gone, the search stops at a later one or the end,
    // hence the equality test.
    const auto line = std::lower_bound(lines.cbegin(), lines.cend(), id,
                                       [](const LogLine &l, qint64 value) { return l.id < value; });
    if (line != lines.cend() && line->id == id)
        toClipboard(BoxSession::logText({*line}));
}

void LogModel::copySelection()
{
    if (m_selection.active())
        toClipboard(m_selection.text());
}

// A selection within one line wins; otherwise the word around offset, bounded by spaces. In "boot
// ok now", offset 6 finds spaces at 4 and 7 and gives "ok"; offset 4, on the space itself, gives
// "boot".
QString LogModel::searchTextAt(int row, int offset) const
{
    const QString selected = m_selection.text();
    if (!selected.isEmpty() && !selected.contains(u'\n'))
        return selected;
    const QString text = data(index(row), TextRole).toString();
    offset = qBound(0, offset, int(text.size()));
    // Offset 0 is handled apart because lastIndexOf takes -1 as the last character and would
    // search the whole text. A from of -1 makes the word begin at 0.
    const qsizetype from = offset > 0 ? text.lastIndexOf(u' ', offset - 1) : -1;
    qsizetype to = text.indexOf(u' ', offset);
    if (to < 0)
        to = text.size();
    return text.mid(from + 1, to - from - 1);
}

// Gives a position in LogFilters::all(), not the filter's own value, or -1 when the row's tone has
// no matching filter.
int LogModel::classFilterAt(int row) const
{
    const QString tone = data(index(row), ToneRole).toString();
    std::optional<LogFilter> filter;
    if (tone == u"sent")
        filter = LogFilter::mine;
    else if (tone == u"error" || tone == u"boot")
        filter = LogFilter::errors;
    else if (tone == u"event")
        filter = LogFilter::events;
    return filter ? int(LogFilters::all().indexOf(*filter)) : -1;
}

void LogModel::openLogFolder()
{
    if (!session())
        return;
    const QString folder = session()->keeper()->folder();
    // Does nothing when the folder exists; otherwise there would be nothing to open.
    QDir().mkpath(folder);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        qCWarning(lcLogView) << "no file manager opened" << folder;
}

void LogModel::startReplay()
{
    replay();
}

QCoro::Task<bool> LogModel::replay()
{
    if (!m_asker || !session())
        co_return false;
    QPointer self(this);
    const FileQuestion question{.proposedName = session()->keeper()->folder(),
                                .title = Strings::text(QStringLiteral("log.replay_title")),
                                .open = true};
    const QUrl file = co_await m_asker->chooseFile(question);
    // An empty URL means no file was chosen.
    if (!self || file.isEmpty())
        co_return false;
    // Qt's own dialog may hand back a typed path without the file scheme.
    co_return launchReplay(file.isLocalFile() ? file.toLocalFile() : file.toString());
}

// Hands the file to m_replayProgram, which the constructor sets to the running application's own
// path. The note appears only after a successful start.
bool LogModel::launchReplay(const QString &file)
{
    if (!ReplayLaunch::start(m_replayProgram, file))
        return false;
    showBrief(qtTrId("log.replay_started").arg(QFileInfo(file).fileName()), m_timings.note);
    return true;
}
