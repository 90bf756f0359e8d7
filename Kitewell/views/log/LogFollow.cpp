#include "log/LogFollow.h"

#include "log/LogRows.h"

void LogFollow::watch(LogRows *rows)
{
    QObject::connect(rows, &LogRows::linesArrived, this, &LogFollow::rowsMoved);
    QObject::connect(rows, &QAbstractItemModel::modelReset, this, &LogFollow::rowsMoved);
}

void LogFollow::setFollow(bool follow)
{
    if (follow == m_follow)
        return;
    m_follow = follow;
    emit followChanged();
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
}
