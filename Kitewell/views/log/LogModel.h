#pragma once

#include "common/Asker.h"
#include "log/LogFollow.h"
#include "log/LogRows.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// The console log view of the log page and the service console: the shown rows (LogRows, the
// filter and the search), whether the list follows the newest line (LogFollow), and the copy,
// save and clear buttons with a brief note that says they worked (and undoes a clear).
class LogModel : public LogRows
{
    Q_OBJECT
    QML_ELEMENT
    // Where Save asks for its file and tells a failed save.
    Q_PROPERTY(Asker *asker READ asker WRITE setAsker NOTIFY askerChanged REQUIRED)
    Q_PROPERTY(LogFollow *follower READ follower CONSTANT)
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
};
