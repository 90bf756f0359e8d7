#include "log/LogModel.h"

#include "CommandCatalog.h"
#include "common/SaveFile.h"
#include "common/Strings.h"
#include "common/ViewSession.h"
#include "status/StatusCards.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// First entry of the session's log with an id above `id` (the log is ordered by id).
QList<LogLine>::const_iterator firstAfter(const QList<LogLine> &lines, qint64 id)
{
    return std::upper_bound(lines.cbegin(), lines.cend(), id,
                            [](qint64 value, const LogLine &line) { return value < line.id; });
}

} // namespace

LogModel::LogModel(QObject *parent) : QAbstractListModel(parent)
{
    m_briefTimer.setSingleShot(true);
    QObject::connect(&m_briefTimer, &QTimer::timeout, this, &LogModel::endBrief);
}

int LogModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LogModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !m_session)
        return {};
    const LogLine *found = lineAt(index.row());
    if (!found)
        return {};
    const LogLine &line = *found;
    switch (role) {
    case IdRole:
        return line.id;
    case TimeRole:
        return TimeText::timeOfDay(line.at);
    case Qt::DisplayRole:
    case TextRole:
        return line.text;
    case ToneRole:
        return line.sent ? QStringLiteral("sent") : rawValue(line.level);
    default:
        return {};
    }
}

QHash<int, QByteArray> LogModel::roleNames() const
{
    return {{IdRole, "lineId"}, {TimeRole, "time"}, {TextRole, "text"}, {ToneRole, "tone"}};
}

void LogModel::setSession(BoxSession *session)
{
    if (!switchSession(m_session, session, this))
        return;
    if (m_session) {
        QObject::connect(m_session, &BoxSession::linesChanged, this, [this] { m_frame.request(); });
        QObject::connect(m_session, &QObject::destroyed, this, [this] { recompute(); });
        QObject::connect(m_session, &BoxSession::connChanged, this, &LogModel::updateCanSend);
    }
    endBrief(); // lines cleared from another session are not put back into this one
    updateCanSend();
    recompute();
    emit sessionChanged();
}

void LogModel::recompute()
{
    beginResetModel();
    m_rows.clear();
    if (m_session) {
        const QList<LogLine> &lines = m_session->lines();
        for (const LogLine &line : lines) {
            if (m_matcher.keeps(line))
                m_rows.append(line.id);
        }
        m_lastSeenId = lines.isEmpty() ? m_lastSeenId : qMax(m_lastSeenId, lines.last().id);
        m_frontId = lines.isEmpty() ? m_lastSeenId + 1 : lines.first().id;
    }
    endResetModel();
    emit countsChanged();
}

void LogModel::takeSessionLines()
{
    if (!m_session)
        return;
    const QList<LogLine> &lines = m_session->lines();
    // Cleared lines put back in front of the rows (an undone clear): the rows are built afresh.
    if (!lines.isEmpty() && lines.first().id < m_frontId)
        return recompute();
    // Lines the session dropped (its cap, or a clear) leave from the front.
    const qint64 firstId = lines.isEmpty() ? std::numeric_limits<qint64>::max() : lines.first().id;
    qsizetype dropped = 0;
    while (dropped < m_rows.size() && m_rows.at(dropped) < firstId)
        ++dropped;
    if (dropped > 0) {
        beginRemoveRows({}, 0, int(dropped - 1));
        m_rows.remove(0, dropped);
        endRemoveRows();
    }
    // New lines join at the end, one insertion per frame.
    QList<qint64> added;
    for (auto it = firstAfter(lines, m_lastSeenId); it != lines.cend(); ++it) {
        if (m_matcher.keeps(*it))
            added.append(it->id);
    }
    const bool arrived = !lines.isEmpty() && lines.last().id > m_lastSeenId;
    if (arrived)
        m_lastSeenId = lines.last().id;
    m_frontId = lines.isEmpty() ? m_lastSeenId + 1 : lines.first().id;
    if (!added.isEmpty()) {
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + added.size() - 1));
        m_rows.append(added);
        endInsertRows();
    }
    emit countsChanged();
    if (arrived)
        emit linesArrived();
}

void LogModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    m_matcher = LogMatcher(m_filter, m_query);
    recompute();
    emit queryChanged();
}

void LogModel::setFilter(LogFilter filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    m_matcher = LogMatcher(m_filter, m_query);
    recompute();
    emit filterChanged();
}

int LogModel::filterIndex() const
{
    return int(LogFilters::all().indexOf(m_filter));
}

void LogModel::setFilterIndex(int index)
{
    const auto &filters = LogFilters::all();
    if (index >= 0 && index < filters.size())
        setFilter(filters.at(index));
}

QStringList LogModel::filterLabels() const
{
    QStringList labels;
    for (LogFilter f : LogFilters::all())
        labels.append(Strings::text(LogFilters::labelKey(f)));
    return labels;
}

int LogModel::totalCount() const
{
    return m_session ? int(m_session->lines().size()) : 0;
}

QString LogModel::countText() const
{
    // Counted by the whole log: "12 of 3000 lines", "1 з 21 рядка".
    return Strings::substitute(qtTrId("log.count", totalCount()), {QString::number(shownCount())});
}

void LogModel::setFollow(bool follow)
{
    if (follow == m_follow)
        return;
    m_follow = follow;
    emit followChanged();
}

void LogModel::setInput(const QString &input)
{
    m_history.endWalk();
    showInput(input);
}

void LogModel::showInput(const QString &input)
{
    if (input != m_input) {
        m_input = input;
        emit inputChanged();
    }
    updateCanSend();
}

void LogModel::updateCanSend()
{
    const bool can = m_session && m_session->conn().isConnected() && !m_input.isEmpty();
    if (can != m_canSend) {
        m_canSend = can;
        emit canSendChanged();
    }
}

bool LogModel::canSend() const
{
    return m_canSend;
}

void LogModel::setNote(const QString &note)
{
    if (note == m_note)
        return;
    m_note = note;
    emit noteChanged();
}

const LogLine *LogModel::lineAt(qsizetype row) const
{
    const QList<LogLine> &lines = m_session->lines();
    const qint64 id = m_rows.at(row);
    if (lines.isEmpty() || id < lines.first().id)
        return nullptr; // dropped by the session; the row leaves at the next frame
    const qsizetype guess = id - lines.first().id;
    if (guess < lines.size() && lines.at(guess).id == id)
        return &lines.at(guess);
    const auto after = firstAfter(lines, id); // ids with gaps: still found, a little slower
    return std::prev(after)->id == id ? &*std::prev(after) : nullptr;
}

QList<LogLine> LogModel::shown() const
{
    QList<LogLine> out;
    if (!m_session)
        return out;
    out.reserve(m_rows.size());
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        if (const LogLine *line = lineAt(row))
            out.append(*line);
    }
    return out;
}

void LogModel::sendQuick()
{
    const QString line = QuickLine::trimmed(m_input);
    if (line.isEmpty() || !m_session)
        return;
    const auto refuse = [this](const char *key) {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            QApplication::beep();
        setNote(Strings::text(QString::fromLatin1(key)));
        emit refused();
    };
    if (QuickLine::refused(line, CommandCatalog::serviceOnly()))
        return refuse("log.service_only");
    // The session refuses a pasted line break and any line while a firmware update holds the
    // line, with a notice in the log; the typed text stays for another try.
    const SendResult result = m_session->send(line);
    if (result == SendResult::lineBreak || result == SendResult::heldByFlash)
        return refuse(sendResultKey(result).toLatin1().constData());
    m_history.record(line);
    setNote(QString());
    setInput(QString());
}

void LogModel::historyUp()
{
    if (const auto shown = m_history.up(m_input))
        showInput(*shown);
}

void LogModel::historyDown()
{
    if (const auto shown = m_history.down())
        showInput(*shown);
}

void LogModel::copy()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    const QList<LogLine> lines = shown();
    clipboard->clear();
    clipboard->setText(BoxSession::logText(lines));
    showBrief(qtTrId("log.copied", int(lines.size())), m_timings.note);
}

bool LogModel::save(const QUrl &file)
{
    const QList<LogLine> lines = shown();
    const SaveFile::Outcome saved = SaveFile::write(file, BoxSession::logText(lines).toUtf8());
    if (!saved.ok()) {
        emit saveFailed(SaveFile::failureText(saved));
        return false;
    }
    showBrief(Strings::substitute(qtTrId("log.saved", int(lines.size())),
                                  {QFileInfo(saved.path).fileName()}),
              m_timings.note);
    return true;
}

QUrl LogModel::proposedSaveUrl() const
{
    return SaveFile::proposedUrl(QStringLiteral("larkspan-console.log"));
}

void LogModel::clear()
{
    if (!m_session)
        return;
    const QList<LogLine> cleared = m_session->clearLines();
    m_frame.flush(); // the list empties at once
    if (cleared.isEmpty())
        return;
    // Cleared again while the first can still be undone: Undo brings back both.
    QList<LogLine> kept = std::exchange(m_cleared, {});
    kept.append(cleared);
    const int count = int(kept.size());
    showBrief(qtTrId("log.cleared", count), m_timings.undo, std::move(kept));
}

void LogModel::undoClear()
{
    if (!m_session || m_cleared.isEmpty())
        return;
    const QList<LogLine> cleared = std::exchange(m_cleared, {});
    endBrief();
    m_session->restoreLines(cleared);
    m_frame.flush(); // the lines are back at once
}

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
    if (m_brief.isEmpty() && m_cleared.isEmpty())
        return;
    m_brief.clear();
    m_cleared.clear();
    emit briefChanged();
}
