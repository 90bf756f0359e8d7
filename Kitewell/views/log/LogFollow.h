// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class LogRows;

// Keeps the newest log line in view: while following, every frame that brought new lines and
// every rebuild of the rows (a new filter or search) asks the list to show its last row. The
// user's own scrolling decides: stopped away from the end it pauses following, back at the end
// it resumes it. Changing the filter or the search never starts following by itself. While paused
// it counts the lines shown since, for the button that goes back to the newest.
class LogFollow : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool follow READ follow WRITE setFollow NOTIFY followChanged)
    // Lines shown after the newest one there was when following paused; 0 while following.
    Q_PROPERTY(int newLines READ newLines NOTIFY newLinesChanged)

public:
    explicit LogFollow(QObject *parent = nullptr) : QObject(parent) {}

    // The rows whose arrivals and rebuilds move the list; set once.
    void watch(LogRows *rows);

    bool follow() const { return m_follow; }
    int newLines() const { return m_newLines; }
    void setFollow(bool follow);
    // The user scrolled the list (wheel, drag or scroll bar), which now stands at its end or not.
    Q_INVOKABLE void userScrolled(bool atEnd) { setFollow(atEnd); }
    // The follow toggle: switched on, the list goes to its end at once.
    Q_INVOKABLE void toggle(bool on);

signals:
    void followChanged();
    void newLinesChanged();
    // The list should show its last row now.
    void toEnd();

private:
    void rowsMoved();
    void count();
    qint64 lastShownId() const;

    LogRows *m_rows = nullptr;
    bool m_follow = true;
    qint64 m_pausedAfter = -1; // the newest shown line's id when following paused
    int m_newLines = 0;
};
