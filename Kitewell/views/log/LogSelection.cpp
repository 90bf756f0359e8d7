// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogSelection.h"

#include <QStringList>

namespace {
// Keeps a text selection as two places, a fixed anchor and a moving cursor, each a line id with an
// offset. Mouse and keyboard input is turned from rows into places by placeAt() and stored through
// set(), which tells the views. Reading goes the other way: rowOf() finds an id's present row by
// binary search, so the rows must stay sorted by id. The two ends may lie in either order and are
// sorted only when a range or the text is read.
constexpr int idRole = Qt::UserRole + 1;
// Both numbers must match the Role enum of LogRows, where the text is the third role.
constexpr int textRole = Qt::UserRole + 3;
} // namespace

LogSelection::LogSelection(QAbstractItemModel *rows, QObject *parent)
    : QObject(parent), m_rows(rows)
{
    QObject::connect(rows, &QAbstractItemModel::modelReset, this, &LogSelection::clear);
}

qint64 LogSelection::idAt(int row) const
{
    return m_rows->data(m_rows->index(row, 0), idRole).toLongLong();
}

QString LogSelection::textAt(int row) const
{
    return m_rows->data(m_rows->index(row, 0), textRole).toString();
}

int LogSelection::rowOf(qint64 id) const
{
    // The rows are in log order, which is the order of their ids.
    int low = 0;
    // With ids 10, 12, 15, looking for 13 gives row 2 and looking for 20 gives 3, one past the
    // end. Callers therefore check the row and, for an exact match, its id.
    int high = m_rows ? m_rows->rowCount() : 0;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (idAt(middle) < id)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

int LogSelection::cursorRow() const
{
    if (!m_cursor || !m_rows)
        return -1;
    const int row = rowOf(m_cursor->id);
    return row < m_rows->rowCount() && idAt(row) == m_cursor->id ? row : -1;
}

std::optional<LogSelection::Place> LogSelection::placeAt(int row, int offset) const
{
    if (!m_rows || row < 0 || row >= m_rows->rowCount())
        return std::nullopt;
    // Offsets are clamped to the text: 99 in a line of 5 characters becomes 5.
    return Place{idAt(row), qBound(0, offset, int(textAt(row).size()))};
}

void LogSelection::press(int row, int offset, bool extend)
{
    const std::optional<Place> place = placeAt(row, offset);
    if (!place)
        return;
    // Shift without an earlier anchor acts as a plain press. Both ends then coincide, so active()
    // stays false until one moves.
    if (extend && m_anchor)
        set(m_anchor, place);
    else
        set(place, place);
}

void LogSelection::dragTo(int row, int offset)
{
    if (const std::optional<Place> place = placeAt(row, offset); place && m_anchor)
        set(m_anchor, place);
}

void LogSelection::extend(int lines, int characters)
{
    if (!m_rows || m_rows->rowCount() == 0)
        return;
    const int last = m_rows->rowCount() - 1;
    int row = cursorRow();
    int offset = m_cursor ? m_cursor->offset : 0;
    // No cursor, or its line is no longer shown: start again from the end of the last line.
    if (row < 0) {
        row = last;
        offset = int(textAt(row).size());
        m_anchor = Place{idAt(row), offset};
    }
    row = qBound(0, row + lines, last);
    offset = qMin(offset, int(textAt(row).size()));
    // Past a line's end the next line's start, before its start the end of the line above.
    offset += characters;
    // The extra 1 counts the line break. One step left from offset 0, below a line of 5
    // characters, gives -1 + 6 = 5, that line's end.
    while (offset < 0 && row > 0)
        offset += int(textAt(--row).size()) + 1;
    while (offset > textAt(row).size() && row < last)
        offset -= int(textAt(row++).size()) + 1;
    set(m_anchor, placeAt(row, offset));
}

void LogSelection::selectAll()
{
    if (!m_rows || m_rows->rowCount() == 0)
        return;
    const int last = m_rows->rowCount() - 1;
    set(placeAt(0, 0), placeAt(last, int(textAt(last).size())));
}

void LogSelection::clear()
{
    if (m_anchor || m_cursor)
        set(std::nullopt, std::nullopt);
}

QPoint LogSelection::rangeIn(qint64 lineId, int length) const
{
    if (!active())
        return {};
    // Places compare by id, then by offset, so an upward drag gives the same range as a downward
    // one.
    const Place from = std::min(*m_anchor, *m_cursor);
    const Place to = std::max(*m_anchor, *m_cursor);
    if (lineId < from.id || lineId > to.id)
        return {};
    return {lineId == from.id ? from.offset : 0, lineId == to.id ? to.offset : length};
}

QString LogSelection::text() const
{
    if (!active() || !m_rows)
        return {};
    const Place from = std::min(*m_anchor, *m_cursor);
    const Place to = std::max(*m_anchor, *m_cursor);
    QStringList parts;
    // If the first line has been dropped, rowOf() gives the next one shown and the text starts
    // there.
    for (int row = rowOf(from.id); row < m_rows->rowCount() && idAt(row) <= to.id; ++row) {
        const QString line = textAt(row);
        const QPoint range = rangeIn(idAt(row), int(line.size()));
        parts.append(line.sliced(range.x(), range.y() - range.x()));
    }
    return parts.join(u'\n');
}

void LogSelection::set(std::optional<Place> anchor, std::optional<Place> cursor)
{
    // Setting the same places again emits nothing, so a drag within one character costs no update.
    if (anchor == m_anchor && cursor == m_cursor)
        return;
    m_anchor = anchor;
    m_cursor = cursor;
    ++m_revision;
    emit changed();
}
