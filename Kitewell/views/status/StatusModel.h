// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Callout.h"
#include "common/FrameThrottle.h"
#include "common/RowsModel.h"
#include "serial/BoxSession.h"
#include "status/StatusCards.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The status page: connection help and warnings, the summary cards, the curated fields, the
// recent Wi-Fi drops and every field. Each list is a model that tells the page which rows
// changed, and the session's changes are taken at most once per reading pace: a box printing
// at the full line rate redraws only the rows whose text changed, four times a second.
//
// While the box is silent (a command has gone unanswered) or the connection is gone, the page
// also says how long ago the box was last heard from, and keeps saying it as time passes.
class StatusModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BoxSession *session READ session WRITE setSession NOTIFY sessionChanged REQUIRED)
    Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)
    // After a port could not be opened: which one, then why and what to do, one text each.
    Q_PROPERTY(QStringList connectTrouble READ connectTrouble NOTIFY connectTroubleChanged)
    // "Last heard from the box 2 minutes ago"; empty while lines arrive as they should.
    Q_PROPERTY(QString lastHeard READ lastHeard NOTIFY lastHeardChanged)
    // The warning rows (icon, tint, text), in page order.
    Q_PROPERTY(QAbstractItemModel *callouts READ calloutsModel CONSTANT)
    // Title, value, dot (colour), note.
    Q_PROPERTY(QAbstractItemModel *cards READ cardsModel CONSTANT)
    Q_PROPERTY(bool showFields READ showFields NOTIFY showFieldsChanged)
    // Label, value, known.
    Q_PROPERTY(QAbstractItemModel *fieldRows READ fieldRowsModel CONSTANT)
    // Line, reason.
    Q_PROPERTY(QAbstractItemModel *drops READ dropsModel CONSTANT)
    // Text; filled only while the page's disclosure is open.
    Q_PROPERTY(QAbstractItemModel *allFields READ allFieldsModel CONSTANT)
    Q_PROPERTY(
        bool allFieldsOpen READ allFieldsOpen WRITE setAllFieldsOpen NOTIFY allFieldsOpenChanged)

public:
    using Clock = std::function<QDateTime()>;
    // A box at the line rate changes its values a hundred times a second, faster than anyone
    // reads them. Shown four times a second, a value is at most a quarter of a second old, and
    // the window draws a few frames a second instead of one per change (each frame of the whole
    // page costs as much as a terminal's second of text).
    static constexpr std::chrono::milliseconds readingPace{250};

    explicit StatusModel(QObject *parent = nullptr);

    BoxSession *session() const { return m_session; }
    void setSession(BoxSession *session);

    bool connected() const { return m_connected; }
    QStringList connectTrouble() const { return m_connectTrouble; }
    QString lastHeard() const { return m_lastHeard; }
    // The clock the last-heard text is measured with; the session's own in tests (empty: the
    // system clock).
    void setClock(Clock clock);
    bool showFields() const { return m_showFields; }
    bool allFieldsOpen() const { return m_allFieldsOpen; }
    void setAllFieldsOpen(bool open);

    const RowsModel<Callout> &callouts() const { return m_callouts; }
    const RowsModel<SummaryCard> &cards() const { return m_cards; }
    const RowsModel<FieldRow> &fieldRows() const { return m_fieldRows; }
    const RowsModel<DropRow> &drops() const { return m_drops; }
    const RowsModel<FieldLine> &allFields() const { return m_allFields; }

    // The refresh button: "info" now, "provision" a little later.
    Q_INVOKABLE void refresh();

signals:
    void sessionChanged();
    void connectedChanged();
    void connectTroubleChanged();
    void lastHeardChanged();
    void showFieldsChanged();
    void allFieldsOpenChanged();

private:
    QAbstractItemModel *calloutsModel() { return &m_callouts; }
    QAbstractItemModel *cardsModel() { return &m_cards; }
    QAbstractItemModel *fieldRowsModel() { return &m_fieldRows; }
    QAbstractItemModel *dropsModel() { return &m_drops; }
    QAbstractItemModel *allFieldsModel() { return &m_allFields; }

    // Brings every row up to the session's state.
    void update();
    void updateConnected();
    void updateConnectTrouble();
    void updateLastHeard();
    QList<Callout> calloutRows() const;

    QPointer<BoxSession> m_session;
    bool m_connected = false;
    QStringList m_connectTrouble;
    QString m_lastHeard;
    Clock m_clock;
    // Wakes the page when the last-heard text next changes.
    QTimer m_lastHeardTick;
    bool m_showFields = false;
    bool m_allFieldsOpen = false;
    RowsModel<Callout> m_callouts{{"icon", "tint", "text"}};
    RowsModel<SummaryCard> m_cards{{"title", "value", "dot", "note", "spokenName", "spokenDetail"}};
    RowsModel<FieldRow> m_fieldRows{{"label", "value", "known", "spokenName"}};
    RowsModel<DropRow> m_drops{{"line", "reason"}};
    RowsModel<FieldLine> m_allFields{{"text"}};
    FrameThrottle m_frame{[this] { update(); }, readingPace};
};
