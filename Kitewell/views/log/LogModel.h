#pragma once

#include "common/FrameThrottle.h"
#include "common/SentHistory.h"
#include "log/LogShown.h"
#include "serial/BoxSession.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// The log page: the session's console log narrowed by a filter and a search, the quick console
// line with its history, and the copy, save and clear buttons with a brief note that says they
// worked (and undoes a clear). The rows follow the session at most once a frame, however many
// chunks arrived meanwhile: new lines are appended and lines the session dropped are removed,
// without a rebuild; only a change of the filter or the search, or cleared lines put back,
// recomputes the shown lines.
class LogModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BoxSession *session READ session WRITE setSession NOTIFY sessionChanged REQUIRED)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // Index of the filter in LogFilters::all() (the filter control's segment).
    Q_PROPERTY(int filterIndex READ filterIndex WRITE setFilterIndex NOTIFY filterChanged)
    Q_PROPERTY(QStringList filterLabels READ filterLabels CONSTANT)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY countsChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY countsChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countsChanged)
    // Keep the newest line in view.
    Q_PROPERTY(bool follow READ follow WRITE setFollow NOTIFY followChanged)
    // The quick console line being typed, and the note under it after a refusal.
    Q_PROPERTY(QString input READ input WRITE setInput NOTIFY inputChanged)
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    // The brief note after Copy, Save or Clear, empty when none; it goes by itself. After Clear
    // it offers Undo until it goes.
    Q_PROPERTY(QString brief READ brief NOTIFY briefChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY briefChanged)

public:
    enum Role
    {
        IdRole = Qt::UserRole + 1,
        TimeRole,
        TextRole,
        ToneRole
    };

    // How long a brief note stays, and how long a clear can be undone.
    struct Timings
    {
        std::chrono::milliseconds note{3000};
        std::chrono::milliseconds undo{8000};
    };
    // Quick lines kept for Up and Down.
    static constexpr qsizetype maxHistory = 30;

    explicit LogModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    BoxSession *session() const { return m_session; }
    void setSession(BoxSession *session);

    QString query() const { return m_query; }
    void setQuery(const QString &query);
    LogFilter filter() const { return m_filter; }
    void setFilter(LogFilter filter);
    int filterIndex() const;
    void setFilterIndex(int index);
    QStringList filterLabels() const;
    int shownCount() const { return int(m_rows.size()); }
    int totalCount() const;
    QString countText() const;
    bool follow() const { return m_follow; }
    void setFollow(bool follow);
    QString input() const { return m_input; }
    void setInput(const QString &input);
    QString note() const { return m_note; }
    bool canSend() const;
    QString brief() const { return m_brief; }
    bool canUndo() const { return !m_cleared.isEmpty(); }
    void setTimings(const Timings &timings) { m_timings = timings; }
    // The quick lines sent, redacted, newest first.
    QStringList history() const { return m_history.newestFirst(); }

    // The lines shown, in log order.
    QList<LogLine> shown() const;

    // Sends the quick line unless it belongs to the service console (then: beep and a note).
    Q_INVOKABLE void sendQuick();
    // Up and Down in the quick line: older and newer sent lines, then the line being typed.
    Q_INVOKABLE void historyUp();
    Q_INVOKABLE void historyDown();
    // Puts the shown lines on the clipboard as plain text.
    Q_INVOKABLE void copy();
    // Writes the shown lines to the file the save dialog named, replacing it atomically. False on
    // any failure, which saveFailed() tells the window.
    Q_INVOKABLE bool save(const QUrl &file);
    // Empties the session's log; the brief note can undo it.
    Q_INVOKABLE void clear();
    // Puts the cleared lines back in front of those that arrived since, as they were.
    Q_INVOKABLE void undoClear();

    // Where the save dialog starts: "larkspan-console.log" in the documents folder.
    Q_INVOKABLE QUrl proposedSaveUrl() const;

signals:
    void sessionChanged();
    void queryChanged();
    void filterChanged();
    void countsChanged();
    void followChanged();
    void inputChanged();
    void noteChanged();
    void canSendChanged();
    void briefChanged();
    // New lines reached the log (the list scrolls to its end while following); at most once a
    // frame.
    void linesArrived();
    // A quick line was refused.
    void refused();
    // The shown lines could not be saved; the message says where and why.
    void saveFailed(const QString &message);

private:
    // Takes the lines the session added and dropped since the last frame.
    void takeSessionLines();
    void recompute();
    void setNote(const QString &note);
    // The field's text from the history (not the user's typing: the walk goes on).
    void showInput(const QString &input);
    void updateCanSend();
    // A new brief note replaces the one shown; lines cleared under that one are gone for good.
    // With cleared lines the note offers Undo.
    void showBrief(const QString &text, std::chrono::milliseconds time,
                   QList<LogLine> cleared = {});
    void endBrief();
    // Null when the session already dropped the row's line.
    const LogLine *lineAt(qsizetype row) const;

    QPointer<BoxSession> m_session;
    QString m_query;
    LogFilter m_filter = LogFilter::all;
    LogMatcher m_matcher{LogFilter::all, QString()};
    // Ids of the shown lines. The session's ids are consecutive, so a line is found at
    // (id - first id) in its log, and nothing is copied.
    QList<qint64> m_rows;
    qint64 m_lastSeenId = -1;
    // The session's first id at the last update; a smaller one means lines were put back.
    qint64 m_frontId = 0;
    bool m_follow = true;
    QString m_input;
    QString m_note;
    bool m_canSend = false;
    SentHistory m_history{maxHistory};
    Timings m_timings;
    QString m_brief;
    QList<LogLine> m_cleared; // while the brief note offers Undo
    QTimer m_briefTimer;
    // The session's new lines reach the list at most once a frame, in one insertion.
    FrameThrottle m_frame{[this] { takeSessionLines(); }};
};
