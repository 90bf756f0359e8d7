// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial/BoxSession.h"
#include "status/TimelineFrame.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The status page's timeline of the box's Wi-Fi: the shapes to draw for the plot's size, the
// labels of its axes and the text under the pointer.
//
// The box may flood the console; the drawing follows the series at most once per redraw delay
// (the series holds one reading per second, so nothing is lost), and once a second while the
// box has reported anything, so the right edge keeps up with the clock.
class SignalTimelineModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BoxSession *session READ session WRITE setSession NOTIFY sessionChanged REQUIRED)
    Q_PROPERTY(QSizeF plotSize READ plotSize WRITE setPlotSize NOTIFY plotSizeChanged)
    // False until the box reports a signal: the page then says so instead of drawing.
    Q_PROPERTY(bool hasSignal READ hasSignal NOTIFY scaleChanged)
    // Lists of polylines (QList<QPolygonF>) for the paths of Qt Quick Shapes. Each group
    // notifies only when it changed: between two steps of the time axis only the line does.
    Q_PROPERTY(QVariant line READ line NOTIFY lineChanged)
    Q_PROPERTY(QVariant dots READ dots NOTIFY lineChanged)
    Q_PROPERTY(QVariant drops READ drops NOTIFY marksChanged)
    Q_PROPERTY(QVariant boots READ boots NOTIFY marksChanged)
    Q_PROPERTY(QVariant errors READ errors NOTIFY marksChanged)
    // {top, bottom, text, band (0 good … 3 bad)}; {y, text} of the dBm borders; {x, text}.
    Q_PROPERTY(QVariantList bands READ bands NOTIFY scaleChanged)
    Q_PROPERTY(QVariantList levels READ levels NOTIFY scaleChanged)
    Q_PROPERTY(QVariantList ticks READ ticks NOTIFY ticksChanged)
    Q_PROPERTY(bool tipShown READ tipShown NOTIFY tipChanged)
    Q_PROPERTY(QString tipText READ tipText NOTIFY tipChanged)
    Q_PROPERTY(QPointF tipAnchor READ tipAnchor NOTIFY tipChanged)

public:
    using Clock = std::function<QDateTime()>;
    // Time labels this far apart at least.
    static constexpr double minTickGap = 90;

    explicit SignalTimelineModel(QObject *parent = nullptr);

    BoxSession *session() const { return m_session; }
    void setSession(BoxSession *session);
    QSizeF plotSize() const { return m_size; }
    void setPlotSize(QSizeF size);
    void setClock(Clock clock);
    // How long a change of the series waits to be drawn (a second), and how often the right edge
    // moves with the clock (a second); tests shorten or lengthen them.
    void setTimings(std::chrono::milliseconds redrawDelay, std::chrono::milliseconds clockTick);

    bool hasSignal() const { return m_hasSignal; }
    QVariant line() const { return QVariant::fromValue(m_frame.line); }
    QVariant dots() const { return QVariant::fromValue(m_frame.dots); }
    QVariant drops() const { return QVariant::fromValue(m_frame.drops); }
    QVariant boots() const { return QVariant::fromValue(m_frame.boots); }
    QVariant errors() const { return QVariant::fromValue(m_frame.errors); }
    QVariantList bands() const { return m_bands; }
    QVariantList levels() const { return m_levels; }
    QVariantList ticks() const { return m_ticks; }
    const TimelineFrame &frame() const { return m_frame; }

    bool tipShown() const { return m_hit.kind != TimelineHit::Kind::none; }
    QString tipText() const { return m_tipText; }
    QPointF tipAnchor() const { return m_hit.anchor; }

    // The pointer moved over the plot (its own coordinates), or left it.
    Q_INVOKABLE void hover(qreal x, qreal y);
    Q_INVOKABLE void leave();
    // Lays the frame out now for the series as it is.
    void redraw();

signals:
    void sessionChanged();
    void plotSizeChanged();
    // After a redraw that changed anything; the groups' own signals come first.
    void frameChanged();
    void lineChanged();
    void marksChanged();
    void scaleChanged();
    void ticksChanged();
    void tipChanged();

private:
    void seriesChanged();
    // Starts a timer to the next whole multiple of `every` on the monotonic clock.
    static void startAligned(QTimer &timer, std::chrono::milliseconds every);
    void updateTip();
    QString describe(const TimelineHit &hit) const;
    QVariantList bandList() const;
    QVariantList levelList() const;
    QVariantList tickList() const;
    const WifiTimeline *series() const;

    QPointer<BoxSession> m_session;
    QSizeF m_size;
    Clock m_clock;
    TimelineFrame m_frame;
    bool m_hasSignal = false;
    QVariantList m_bands;
    QVariantList m_levels;
    QVariantList m_ticks;
    // The series drawn last: a new box starts another with its own first line.
    qint64 m_drawnRevision = -1;
    std::optional<qint64> m_drawnSince;
    QTimer m_redraw;
    QTimer m_clockTick;
    std::chrono::milliseconds m_redrawDelay{1000};
    std::chrono::milliseconds m_clockTickEvery{1000};
    std::optional<QPointF> m_pointer;
    TimelineHit m_hit;
    QString m_tipText;
};
