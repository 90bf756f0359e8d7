// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Asker.h"
#include "log/LogFollow.h"
#include "log/LogRows.h"
#include "log/LogSelection.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// The console log view of the log page and the service console: the shown rows (LogRows, the
// filter and the search), whether the list follows the newest line (LogFollow), and the copy,
// save and clear buttons with a brief note that says they worked (and undoes a clear), the
// selection across lines with its context menu, the kept log files and a replay of one.
// A replay is another Kitewell: replay is chosen at a process's start, one session each.
class LogModel : public LogRows
{
    Q_OBJECT
    QML_ELEMENT
    // Where Save asks for its file and tells a failed save.
    Q_PROPERTY(Asker *asker READ asker WRITE setAsker NOTIFY askerChanged REQUIRED)
    Q_PROPERTY(LogFollow *follower READ follower CONSTANT)
    Q_PROPERTY(LogSelection *selection READ selection CONSTANT)
    // Keep the newest line in view (the follower's).
    Q_PROPERTY(bool follow READ follow WRITE setFollow NOTIFY followChanged)
    // The brief note after Copy, Save or Clear, empty when none; it goes by itself. After Clear
    // it offers Undo until it goes.
    Q_PROPERTY(QString brief READ brief NOTIFY briefChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY briefChanged)

public:
    // How long a brief note stays, and how long a clear can be undone.
    struct Timings
    {
        std::chrono::milliseconds note{3000};
        std::chrono::milliseconds undo{8000};
    };

    explicit LogModel(QObject *parent = nullptr);

    Asker *asker() const { return m_asker; }
    void setAsker(Asker *asker);

    LogFollow *follower() { return &m_follower; }
    LogSelection *selection() { return &m_selection; }
    bool follow() const { return m_follower.follow(); }
    void setFollow(bool follow) { m_follower.setFollow(follow); }
    QString brief() const { return m_brief; }
    bool canUndo() const { return !m_cleared.isEmpty(); }
    void setTimings(const Timings &timings) { m_timings = timings; }

    // Puts the shown lines on the clipboard as plain text.
    Q_INVOKABLE void copy();
    // Save: asks for a file ("larkspan-console-" and the time, in the documents folder) and writes the lines
    // shown once it is chosen, replacing the file atomically. True once saved; a failure is told
    // through the asker.
    QCoro::Task<bool> save();
    // The button: starts save() without waiting for it.
    Q_INVOKABLE void startSave();
    // Empties the session's log; the brief note can undo it.
    Q_INVOKABLE void clear();
    // Puts the cleared lines back in front of those that arrived since, as they were.
    Q_INVOKABLE void undoClear();

    // The context menu of a row. Copy line: its time and text, as Copy writes them.
    Q_INVOKABLE void copyLine(int row);
    Q_INVOKABLE void copySelection();
    // What "search for this" searches: the selection when it lies in one line, otherwise the
    // word (between spaces) at that place of the row.
    Q_INVOKABLE QString searchTextAt(int row, int offset) const;
    // The filter that shows only the row's class (errors, events, mine), -1 for a plain line.
    Q_INVOKABLE int classFilterAt(int row) const;

    // Opens the kept log files' folder in the desktop's file manager (made first if need be).
    Q_INVOKABLE void openLogFolder();
    // Asks for a kept log file or a support report and shows it in another Kitewell.
    QCoro::Task<bool> replay();
    Q_INVOKABLE void startReplay();
    // Starts program --replay file, with KITEWELL_REPLAY set too; false when it did not start.
    bool launchReplay(const QString &file);
    // The program started for a replay: this one by default.
    void setReplayProgram(const QString &program) { m_replayProgram = program; }

signals:
    void askerChanged();
    void followChanged();
    void briefChanged();

private:
    // A new brief note replaces the one shown; lines cleared under that one are gone for good.
    // With cleared lines the note offers Undo.
    void showBrief(const QString &text, std::chrono::milliseconds time,
                   QList<LogLine> cleared = {});
    void endBrief();

    QPointer<Asker> m_asker;
    LogFollow m_follower;
    Timings m_timings;
    QString m_brief;
    QList<LogLine> m_cleared; // while the brief note offers Undo
    QTimer m_briefTimer;
    LogSelection m_selection{this};
    QString m_replayProgram;
};
