// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/FrameThrottle.h"
#include "log/LogShown.h"
#include "serial/BoxSession.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The session's console log narrowed by a filter and a search: one row per line shown. The rows
// follow the session about seven times a second, however many chunks arrived meanwhile: new lines
// are appended and lines the session dropped are removed, without a rebuild; only a change of the
// filter or the search, or lines put back in front, rebuilds the rows (one model reset).
//
// Not a QSortFilterProxyModel over a model of every line: a new filter would come out as one
// removal per run of hidden lines instead of one reset, and the proxy would keep two index maps
// of the whole log besides these ids.
class LogRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(BoxSession *session READ session WRITE setSession NOTIFY sessionChanged REQUIRED)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // Index of the filter in LogFilters::all() (the filter control's segment).
    Q_PROPERTY(int filterIndex READ filterIndex WRITE setFilterIndex NOTIFY filterChanged)
    Q_PROPERTY(QStringList filterLabels READ filterLabels CONSTANT)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY countsChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY countsChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countsChanged)

public:
    // How long new lines wait to join the rows while they keep coming: a list that moves by
    // more than a few lines at a time is read in batches anyway, and each batch costs a layout
    // and a frame of the whole list. Lines after a quiet spell join at the next frame.
    static constexpr std::chrono::milliseconds batchWait{150};

    enum Role
    {
        IdRole = Qt::UserRole + 1,
        TimeRole,
        TextRole,
        ToneRole
    };

    explicit LogRows(QObject *parent = nullptr);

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

    // The lines shown, in log order.
    QList<LogLine> shown() const;

signals:
    void sessionChanged();
    void queryChanged();
    void filterChanged();
    void countsChanged();
    // New lines reached the log, shown or not; at most once per batch.
    void linesArrived();

protected:
    // Brings the rows up to the session's log now instead of at the next frame.
    void catchUp() { m_frame.flush(); }

private:
    // Takes the lines the session added and dropped since the last frame.
    void takeSessionLines();
    void recompute();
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
    // The session's new lines reach the list in one insertion at most every batchWait.
    FrameThrottle m_frame{[this] { takeSessionLines(); }, batchWait};
};
