// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogFollow.h"

#include "log/LogRows.h"

// Turns row changes into a request to scroll while following, or into a count of unseen lines
// while paused. Pausing stores the last shown id as a mark, and count() measures how many rows lie
// past it.
void LogFollow::watch(LogRows *rows)
{
    m_rows = rows;
    QObject::connect(rows, &LogRows::linesArrived, this, &LogFollow::rowsMoved);
    QObject::connect(rows, &QAbstractItemModel::modelReset, this, &LogFollow::rowsMoved);
}

void LogFollow::setFollow(bool follow)
{
    if (follow == m_follow)
        return;
    m_follow = follow;
    // Set before count(), which reads it. An id still marks the right place after a filter
    // rebuilds the rows; a row number would not.
    m_pausedAfter = lastShownId();
    count();
    emit followChanged();
}

qint64 LogFollow::lastShownId() const
{
    const int rows = m_rows ? m_rows->rowCount() : 0;
    return rows > 0 ? m_rows->data(m_rows->index(rows - 1), LogRows::IdRole).toLongLong() : -1;
}

void LogFollow::count()
{
    int lines = 0;
    if (!m_follow && m_rows) {
        // The rows are in the order of their ids: the first one past the mark, by halves.
        int low = 0;
        int high = m_rows->rowCount();
        // With ids 3, 5, 9, 12 and the mark at 5, low ends at 2, so 4 - 2 = 2 lines are new.
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (m_rows->data(m_rows->index(middle), LogRows::IdRole).toLongLong() <= m_pausedAfter)
                low = middle + 1;
            else
                high = middle;
        }
        lines = m_rows->rowCount() - low;
    }
    if (lines == m_newLines)
        return;
    m_newLines = lines;
    emit newLinesChanged();
}

void LogFollow::toggle(bool on)
{
    setFollow(on);
    if (on)
        emit toEnd();
}

void LogFollow::rowsMoved()
{
    if (m_follow)
        emit toEnd();
    else
        count();
}
