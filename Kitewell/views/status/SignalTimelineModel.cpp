// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/SignalTimelineModel.h"

#include "common/FrameThrottle.h"
#include "common/Strings.h"
#include "common/ViewSession.h"
#include "status/StatusCards.h"

#include <QDeadlineTimer>
#include <QLocale>

namespace {

// Holds the laid-out frame of the Wi-Fi series and tells the page which groups of it changed. A
// change of the series only arms a timer; when that fires, redraw() lays the series out, compares
// the result with the frame it holds and signals group by group. A new session, plot size or clock
// redraws at once. The tip under the pointer is found from the same frame and series, and looked
// up again after each redraw. Times arrive as milliseconds since the epoch and are shown in local
// time.
QDateTime localTime(qint64 at)
{
    return QDateTime::fromMSecsSinceEpoch(at, Qt::LocalTime);
}

} // namespace

SignalTimelineModel::SignalTimelineModel(QObject *parent) : QObject(parent)
{
    // A second behind the box at most: the series has one reading per second, and while it has
    // any the clock's tick redraws each second anyway, so a flood costs one redraw (and one frame
    // of the window) a second.
    // Both end on whole seconds of the monotonic clock, as the status page's readings end on
    // whole quarters: a redraw then shares the frame of the readings' update.
    for (QTimer *timer : {&m_redraw, &m_clockTick}) {
        // Single shot, because each wait is computed anew up to the next boundary, so lateness
        // does not add up; redraw() arms the clock's tick again itself. A coarse timer may be some
        // per cent off and would miss the boundary.
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, this, &SignalTimelineModel::redraw);
    }
}

void SignalTimelineModel::setSession(BoxSession *session)
{
    if (!switchSession(m_session, session, this))
        return;
    if (m_session)
        QObject::connect(m_session, &BoxSession::stateChanged, this,
                         &SignalTimelineModel::seriesChanged);
    emit sessionChanged();
    // Also for a null session: the layout of an empty series then replaces the frame of the
    // previous box.
    redraw();
}

void SignalTimelineModel::setPlotSize(QSizeF size)
{
    if (size == m_size)
        return;
    m_size = size;
    emit plotSizeChanged();
    redraw();
}

void SignalTimelineModel::setClock(Clock clock)
{
    // An empty function is allowed and means the system's clock, see redraw().
    m_clock = std::move(clock);
    redraw();
}

void SignalTimelineModel::setTimings(std::chrono::milliseconds redrawDelay,
                                     std::chrono::milliseconds clockTick)
{
    m_redrawDelay = redrawDelay;
    m_clockTickEvery = clockTick;
    // A wait under way keeps to the new timings.
    if (m_redraw.isActive())
        startAligned(m_redraw, m_redrawDelay);
    if (m_clockTick.isActive())
        startAligned(m_clockTick, m_clockTickEvery);
}

void SignalTimelineModel::startAligned(QTimer &timer, std::chrono::milliseconds every)
{
    // The wait is at most `every` and usually shorter: at 12 300 ms on the monotonic clock with a
    // step of 1000 it is 700 ms, so the timer ends at 13 000.
    timer.start(FrameThrottle::untilBoundary(QDeadlineTimer::current().deadline(), every));
}

const WifiTimeline *SignalTimelineModel::series() const
{
    return m_session ? &m_session->state().timeline : nullptr;
}

void SignalTimelineModel::seriesChanged()
{
    // Needs no null check, as this runs only on the session's own signal.
    const WifiTimeline *s = series();
    // The signal stands for the whole box state; when another part of it changed, there is nothing
    // to draw. The revision alone would not do, as a new series may have reached the same number.
    if (s->revision == m_drawnRevision && s->since == m_drawnSince)
        return;
    // A wait under way covers this change too, since redraw() reads the series as it is when the
    // timer fires.
    if (!m_redraw.isActive())
        startAligned(m_redraw, m_redrawDelay);
}

void SignalTimelineModel::redraw()
{
    // This redraw draws whatever a pending one was waiting for.
    m_redraw.stop();
    // Declared before the reference below, which may refer to it until the end of the method.
    const WifiTimeline empty;
    const WifiTimeline &s = series() ? *series() : empty;
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    TimelineFrame next =
        TimelineLayout::layout(s, now.toMSecsSinceEpoch(), m_size, now.offsetFromUtc(), minTickGap);
    m_drawnRevision = s.revision;
    m_drawnSince = s.since;
    // The right edge follows the clock only while there is something to draw.
    if (s.since)
        startAligned(m_clockTick, m_clockTickEvery);
    else
        m_clockTick.stop();

    // All comparisons need the old frame and so come before the move into m_frame.
    const bool line = next.line != m_frame.line || next.dots != m_frame.dots;
    const bool marks =
        next.drops != m_frame.drops || next.boots != m_frame.boots || next.errors != m_frame.errors;
    // hasSignal has scaleChanged as its notifier, so a change of it counts as one of the scale
    // even when bands and levels stay the same.
    const bool scale = next.bands != m_frame.bands || next.levels != m_frame.levels ||
                       s.hasSignal() != m_hasSignal;
    const bool ticks = next.ticks != m_frame.ticks;
    m_frame = std::move(next);
    m_hasSignal = s.hasSignal();
    // The label lists are rebuilt before the first signal goes out: a handler of lineChanged that
    // reads the bands or ticks gets those of the same frame.
    if (scale) {
        m_bands = bandList();
        m_levels = levelList();
    }
    if (ticks)
        m_ticks = tickList();
    if (line)
        emit lineChanged();
    if (marks)
        emit marksChanged();
    if (scale)
        emit scaleChanged();
    if (ticks)
        emit ticksChanged();
    if (line || marks || scale || ticks)
        emit frameChanged();
    // The shapes may have moved under a resting pointer, or the reading below it may be another
    // one now.
    updateTip();
}

QVariantList SignalTimelineModel::bandList() const
{
    QVariantList out;
    for (qsizetype i = 0; i < m_frame.bands.size(); ++i) {
        const TimelineFrame::Band &b = m_frame.bands.at(i);
        // The position in the frame's list goes out as the band's number, so the page's colours
        // depend on the order of that list.
        out.append(QVariantMap{{QStringLiteral("top"), b.top},
                               {QStringLiteral("bottom"), b.bottom},
                               {QStringLiteral("text"), Strings::text(b.key)},
                               {QStringLiteral("band"), i}});
    }
    return out;
}

QVariantList SignalTimelineModel::levelList() const
{
    QVariantList out;
    for (const TimelineFrame::Level &level : m_frame.levels)
        out.append(QVariantMap{{QStringLiteral("y"), level.y},
                               {QStringLiteral("text"), QString::number(level.dbm)}});
    return out;
}

QVariantList SignalTimelineModel::tickList() const
{
    QVariantList out;
    // Ticks less than a minute apart need seconds: with a step of 30 000 ms two neighbours can
    // fall in the same minute and would read alike.
    const bool seconds = m_frame.tickStepMs < 60000;
    for (const TimelineFrame::Tick &tick : m_frame.ticks) {
        const QDateTime at = localTime(tick.at);
        const QString text =
            seconds ? TimeText::timeOfDay(at) : QLocale().toString(at.time(), QLocale::ShortFormat);
        out.append(QVariantMap{{QStringLiteral("x"), tick.x}, {QStringLiteral("text"), text}});
    }
    return out;
}

void SignalTimelineModel::hover(qreal x, qreal y)
{
    // Remembered, not just used once, so that updateTip() can look again after a redraw without a
    // new movement.
    m_pointer = QPointF(x, y);
    updateTip();
}

void SignalTimelineModel::leave()
{
    m_pointer.reset();
    updateTip();
}

void SignalTimelineModel::updateTip()
{
    TimelineHit hit;
    // The series is asked for again because the session may be gone while the frame still holds
    // its shapes.
    if (m_pointer && series() && m_hasSignal)
        hit = TimelineLayout::hit(m_frame, *series(), *m_pointer);
    const QString text = hit.kind == TimelineHit::Kind::none ? QString() : describe(hit);
    // Redraws come every second, so the page hears only of a tip that looks different. The index
    // kept in m_hit may then be an older one; only its kind and anchor are read later.
    if (hit.kind == m_hit.kind && hit.anchor == m_hit.anchor && text == m_tipText)
        return;
    m_hit = hit;
    m_tipText = text;
    emit tipChanged();
}

QString SignalTimelineModel::describe(const TimelineHit &hit) const
{
    // The index counts within the list that the hit's kind names, so the hit must come from the
    // series as it is now; updateTip() finds it just before the call.
    const WifiTimeline &s = *series();
    switch (hit.kind) {
    case TimelineHit::Kind::none:
        break;
    case TimelineHit::Kind::reading: {
        const WifiTimeline::Reading &r = s.readings.at(hit.index);
        const QString time = TimeText::timeOfDay(localTime(r.at));
        // A reading of 0 stands for no signal, not for a strength of 0 dBm.
        if (r.dbm == 0)
            return Strings::format(QStringLiteral("status.timeline.tip.no_signal"), {time});
        return Strings::format(
            QStringLiteral("status.timeline.tip.rssi"),
            {QString::number(r.dbm), Strings::text(BoxState::signalKey(r.dbm)), time});
    }
    case TimelineHit::Kind::drop: {
        const WifiTimeline::Drop &d = s.drops.at(hit.index);
        QString text =
            Strings::format(QStringLiteral("status.timeline.tip.drop"),
                            {TimeText::timeOfDay(localTime(d.at)), QString::number(d.reason),
                             d.reasonName, Strings::text(ConsoleParser::wifiReasonKey(d.reason))});
        // The count includes the drop described above: with 3 drops at one place the added line
        // speaks of 2 more.
        if (hit.count > 1)
            text += u'\n' + qtTrId("status.timeline.tip.more_drops", int(hit.count - 1));
        return text;
    }
    case TimelineHit::Kind::boot:
        return Strings::format(QStringLiteral("status.timeline.tip.boot"),
                               {TimeText::timeOfDay(localTime(s.boots.at(hit.index)))});
    case TimelineHit::Kind::errors:
        // The count picks the plural form first, then the time is put into the text that came out.
        return Strings::substitute(qtTrId("status.timeline.tip.errors", int(hit.count)),
                                   {TimeText::timeOfDay(localTime(s.errors.at(hit.index).at))});
    }
    return QString();
}
