// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogRows.h"

#include "common/Strings.h"
#include "common/ViewSession.h"
#include "status/StatusCards.h"

#include <algorithm>
#include <limits>

namespace {

// First entry of the session's log with an id above `id` (the log is ordered by id).
QList<LogLine>::const_iterator firstAfter(const QList<LogLine> &lines, qint64 id)
{
    return std::upper_bound(lines.cbegin(), lines.cend(), id,
                            [](qint64 value, const LogLine &line) { return value < line.id; });
}

} // namespace

LogRows::LogRows(QObject *parent) : QAbstractListModel(parent) {}

int LogRows::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a row has no children, so a valid parent counts zero.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LogRows::data(const QModelIndex &index, int role) const
{
    // lineAt() dereferences the session and indexes m_rows unchecked, so both are checked here
    // first.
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
        // A sent line is toned "sent" whatever its level.
        return line.sent ? QStringLiteral("sent") : rawValue(line.level);
    default:
        return {};
    }
}

QHash<int, QByteArray> LogRows::roleNames() const
{
    return {{IdRole, "lineId"}, {TimeRole, "time"}, {TextRole, "text"}, {ToneRole, "tone"}};
}

void LogRows::setSession(BoxSession *session)
{
    if (!switchSession(m_session, session, this))
        return;
    if (m_session) {
        // The signal only asks for a frame, so a burst of chunks ends in one takeSessionLines().
        // By the time destroyed is emitted the QPointer is already null, so that recompute()
        // leaves the rows empty.
        QObject::connect(m_session, &BoxSession::linesChanged, this, [this] { m_frame.request(); });
        QObject::connect(m_session, &QObject::destroyed, this, [this] { recompute(); });
    }
    recompute();
    emit sessionChanged();
}

void LogRows::recompute()
{
    // The reset also reaches LogSelection, which drops its selection on modelReset because its
    // places may no longer be shown.
    beginResetModel();
    m_rows.clear();
    if (m_session) {
        const QList<LogLine> &lines = m_session->lines();
        for (const LogLine &line : lines) {
            if (m_matcher.keeps(line))
                m_rows.append(line.id);
        }
        // The mark never moves back, even for an emptied log, so takeSessionLines() appends only
        // lines that this pass has not tested.
        m_lastSeenId = lines.isEmpty() ? m_lastSeenId : qMax(m_lastSeenId, lines.last().id);
        m_frontId = lines.isEmpty() ? m_lastSeenId + 1 : lines.first().id;
    }
    endResetModel();
    emit countsChanged();
}

void LogRows::takeSessionLines()
{
    if (!m_session)
        return;
    const QList<LogLine> &lines = m_session->lines();
    // Cleared lines put back in front of the rows (an undone clear): the rows are built afresh.
    if (!lines.isEmpty() && lines.first().id < m_frontId)
        return recompute();
    // Lines the session dropped (its cap, or a clear) leave from the front.
    const qint64 firstId = lines.isEmpty() ? std::numeric_limits<qint64>::max() : lines.first().id;
    // Row ids rise, so the dropped ones form a prefix. Rows 3, 5, 9 with a first id of 6 lose two;
    // an empty log, whose firstId is the largest value, loses them all.
    qsizetype dropped = 0;
    while (dropped < m_rows.size() && m_rows.at(dropped) < firstId)
        ++dropped;
    if (dropped > 0) {
        // The last index is inclusive, and a range ending before it starts is not allowed, hence
        // the check for zero.
        beginRemoveRows({}, 0, int(dropped - 1));
        m_rows.remove(0, dropped);
        endRemoveRows();
    }
    // New lines join at the end, one insertion per frame.
    QList<qint64> added;
    // Starts after the last line seen rather than the last row, so lines the filter hid are not
    // tested again.
    for (auto it = firstAfter(lines, m_lastSeenId); it != lines.cend(); ++it) {
        if (m_matcher.keeps(*it))
            added.append(it->id);
    }
    // Must be worked out before m_lastSeenId moves on, or it would always be false.
    const bool arrived = !lines.isEmpty() && lines.last().id > m_lastSeenId;
    if (arrived)
        m_lastSeenId = lines.last().id;
    m_frontId = lines.isEmpty() ? m_lastSeenId + 1 : lines.first().id;
    if (!added.isEmpty()) {
        // Positions are taken before the append: 10 rows and 3 new lines announce 10 to 12.
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + added.size() - 1));
        m_rows.append(added);
        endInsertRows();
    }
    // Sent even when no row changed, since hidden lines still alter the total.
    emit countsChanged();
    if (arrived)
        emit linesArrived();
}

void LogRows::setQuery(const QString &query)
{
    // An unchanged query must not cause a reset, which would also end the selection.
    if (query == m_query)
        return;
    m_query = query;
    m_matcher = LogMatcher(m_filter, m_query);
    // The rows are rebuilt before the signal, so its receivers already read the new result.
    recompute();
    emit queryChanged();
}

void LogRows::setFilter(LogFilter filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    m_matcher = LogMatcher(m_filter, m_query);
    recompute();
    emit filterChanged();
}

int LogRows::filterIndex() const
{
    return int(LogFilters::all().indexOf(m_filter));
}

void LogRows::setFilterIndex(int index)
{
    const auto &filters = LogFilters::all();
    // An index outside the list, such as -1, leaves the filter as it is.
    if (index >= 0 && index < filters.size())
        setFilter(filters.at(index));
}

QStringList LogRows::filterLabels() const
{
    QStringList labels;
    for (LogFilter f : LogFilters::all())
        labels.append(Strings::text(LogFilters::labelKey(f)));
    return labels;
}

int LogRows::totalCount() const
{
    return m_session ? int(m_session->lines().size()) : 0;
}

QString LogRows::countText() const
{
    // Counted by the whole log: "12 of 3000 lines", "1 з 21 рядка".
    return Strings::substitute(qtTrId("log.count", totalCount()), {QString::number(shownCount())});
}

const LogLine *LogRows::lineAt(qsizetype row) const
{
    // Callers make sure that there is a session and that the row exists. The returned pointer is
    // into the session's own list, so use it before that list changes.
    const QList<LogLine> &lines = m_session->lines();
    const qint64 id = m_rows.at(row);
    if (lines.isEmpty() || id < lines.first().id)
        return nullptr; // dropped by the session; the row leaves at the next frame
    // With a first id of 100, id 103 is expected at position 3; the id found there is compared
    // before it is trusted.
    const qsizetype guess = id - lines.first().id;
    if (guess < lines.size() && lines.at(guess).id == id)
        return &lines.at(guess);
    const auto after = firstAfter(lines, id); // ids with gaps: still found, a little slower
    // Stepping back is valid because id is not below the first id, so at least one line comes
    // before `after`.
    return std::prev(after)->id == id ? &*std::prev(after) : nullptr;
}

QList<LogLine> LogRows::shown() const
{
    QList<LogLine> out;
    if (!m_session)
        return out;
    out.reserve(m_rows.size());
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        // Rows whose line is already dropped are skipped, so the result can be shorter than
        // shownCount().
        if (const LogLine *line = lineAt(row))
            out.append(*line);
    }
    return out;
}
