// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// A selection across the log's shown lines, from a place in one line to a place in another, made
// with the mouse (press, drag, shift-click) or with the keyboard (Shift and the arrows). Places
// are a line's id and a character offset in its text, so new lines and lines the log drops do
// not move it; a new filter or search ends it. The copied text is the selected part of each
// line shown between the two places, one line each.
class LogSelection : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool active READ active NOTIFY changed)
    // Changes with every change of the selection: rows bind their ranges through it.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    // The row of the moving end, -1 without a selection (the list keeps it in view).
    Q_PROPERTY(int cursorRow READ cursorRow NOTIFY changed)

public:
    // The rows: their "lineId" (Qt::UserRole + 1) and "text" (Qt::UserRole + 3) roles.
    explicit LogSelection(QAbstractItemModel *rows, QObject *parent = nullptr);

    bool active() const { return m_anchor && m_cursor && *m_anchor != *m_cursor; }
    int revision() const { return m_revision; }
    int cursorRow() const;

    // A press at a place starts a selection there; with extend (Shift) it moves the end instead.
    Q_INVOKABLE void press(int row, int offset, bool extend);
    // The mouse dragged to a place.
    Q_INVOKABLE void dragTo(int row, int offset);
    // Shift and an arrow: the moving end by lines (up, down) or characters (left, right), across
    // line ends. Without a selection it starts at the end of the last line.
    Q_INVOKABLE void extend(int lines, int characters);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clear();
    // Where the selection lies in one line: x = start, y = end (equal when none).
    Q_INVOKABLE QPoint rangeIn(qint64 lineId, int length) const;
    // The selected text, lines joined by line feeds.
    Q_INVOKABLE QString text() const;

signals:
    void changed();

private:
    struct Place
    {
        qint64 id = 0;
        int offset = 0;
        auto operator<=>(const Place &) const = default;
    };
    qint64 idAt(int row) const;
    QString textAt(int row) const;
    // The first row whose id is not below id.
    int rowOf(qint64 id) const;
    std::optional<Place> placeAt(int row, int offset) const;
    void set(std::optional<Place> anchor, std::optional<Place> cursor);

    QPointer<QAbstractItemModel> m_rows;
    std::optional<Place> m_anchor;
    std::optional<Place> m_cursor;
    int m_revision = 0;
};
