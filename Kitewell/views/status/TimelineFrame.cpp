// SPDX-License-Identifier: GPL-3.0-or-later
#include "status/TimelineFrame.h"

#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// Where the signal words change: a reading of -60 is good, -61 fair (BoxState::signalKey).
constexpr std::array<double, 3> borders = {-60.5, -70.5, -80.5};
// One more key than there are borders: band i ends at borders[i], and the last one runs down to
// the plot's bottom edge.
constexpr std::array<const char *, 4> bandKeys = {"signal.good", "signal.fair", "signal.weak",
                                                  "signal.bad"};
// How far the pointer may be from a mark or a reading and still name it.
constexpr double markReach = 3;
constexpr double readingReach = 24;

constexpr qint64 second = 1000;
constexpr qint64 minute = 60 * second;
constexpr qint64 hour = 60 * minute;
// Must stay in ascending order, since addScale takes the first step wide enough and falls back to
// the last.
constexpr std::array<qint64, 18> tickSteps = {
    second, 2 * second, 5 * second, 10 * second, 15 * second, 30 * second,
    minute, 2 * minute, 5 * minute, 10 * minute, 15 * minute, 30 * minute,
    hour,   2 * hour,   3 * hour,   6 * hour,    12 * hour,   24 * hour};

// A binary search, so the list must be in ascending time order. The result is the list's size when
// every entry is earlier than `t`.
template <typename List, typename At> qsizetype firstAtOrAfter(const List &list, qint64 t, At at)
{
    const auto it = std::partition_point(list.cbegin(), list.cend(),
                                         [&](const auto &entry) { return at(entry) < t; });
    return it - list.cbegin();
}

qint64 readingAt(const WifiTimeline::Reading &r)
{
    return r.at;
}

qint64 errorsAt(const WifiTimeline::Errors &e)
{
    return e.at;
}

// Looks only at the last entry of each list, which is the newest because the lists are in time
// order. An empty series gives 0.
qint64 latestOf(const WifiTimeline &s)
{
    qint64 latest = s.since.value_or(0);
    if (!s.readings.isEmpty())
        latest = qMax(latest, s.readings.last().at);
    if (!s.drops.isEmpty())
        latest = qMax(latest, s.drops.last().at);
    if (!s.boots.isEmpty())
        latest = qMax(latest, s.boots.last());
    if (!s.errors.isEmpty())
        latest = qMax(latest, s.errors.last().at);
    return latest;
}

// The least of 1, 2, 5, 10, 20, 50 … that is at least `ms`.
qint64 niceStep(qint64 ms)
{
    qint64 decade = 1;
    while (true) {
        // For 73 the tries are 1, 2, 5, 10, 20, 50 and then 100, which is returned. Anything up to
        // 1 gives 1.
        for (qint64 m : {1, 2, 5}) {
            if (m * decade >= ms)
                return m * decade;
        }
        decade *= 10;
    }
}

// Rounds to a multiple of ten away from the readings: -47 becomes -40 going up and -50 going down,
// while -50 stays as it is both ways.
int roundedOut(int dbm, bool up)
{
    const double tens = dbm / 10.0;
    return int(up ? std::ceil(tens) : std::floor(tens)) * 10;
}

// Repeats the first point at the end so the outline meets itself; at least one point is required.
QPolygonF closed(std::initializer_list<QPointF> points)
{
    QPolygonF polygon(points);
    polygon.append(polygon.first());
    return polygon;
}

QPolygonF diamond(QPointF c)
{
    const double r = 3;
    return closed({{c.x(), c.y() - r}, {c.x() + r, c.y()}, {c.x(), c.y() + r}, {c.x() - r, c.y()}});
}

// The tip of a drop's marker: at the signal the box had before the drop, else at the top.
QPointF dropTip(const TimelineFrame &f, const WifiTimeline::Drop &d)
{
    const double top = TimelineLayout::markerSize;
    double y = top;
    // A missing value, 0 or more, or one below weakestDbm leaves the tip at the top. The triangle
    // reaches markerSize above its tip, so the qMax keeps a strong signal's marker from being cut
    // off by the upper edge.
    if (d.rssi && *d.rssi < 0 && *d.rssi >= WifiTimeline::weakestDbm)
        y = qMax(top, f.y(double(*d.rssi)));
    return {f.x(d.at), y};
}

// The RSSI line, column by column: the lowest and the highest reading of each pixel column in
// time order, so no dip or peak is lost however many readings share the column.
void addLine(TimelineFrame &f, const WifiTimeline &s)
{
    const QList<WifiTimeline::Reading> &readings = s.readings;
    // The reading before the window joins the line to its left edge.
    const qsizetype begin = qMax<qsizetype>(0, firstAtOrAfter(readings, f.from, readingAt) - 1);
    QPolygonF part;
    struct Column
    {
        double end; // the first time of the next column
        // Indices rather than values, so that flush can put the two back in time order and see
        // when both are the same reading.
        qsizetype low, high;
    };
    std::optional<Column> column;
    const auto flush = [&] {
        if (!column)
            return;
        const auto add = [&](qsizetype i) {
            const WifiTimeline::Reading &r = readings.at(i);
            part.append(QPointF(f.x(r.at), f.y(r.dbm)));
        };
        // The smaller index is the earlier reading, so the line never runs backwards in time
        // within a column.
        add(qMin(column->low, column->high));
        if (column->low != column->high)
            add(qMax(column->low, column->high));
        column.reset();
    };
    // Ends a stretch of line. One that covers less than a pixel both ways, such as a lone reading,
    // would be invisible as a line and becomes a diamond.
    const auto endPart = [&] {
        flush();
        if (part.isEmpty())
            return;
        const QRectF bounds = part.boundingRect();
        if (bounds.width() < 1 && bounds.height() < 1)
            f.dots.append(diamond(part.first()));
        else
            f.line.append(part);
        part.clear();
    };
    for (qsizetype i = begin; i < readings.size() && readings.at(i).at <= f.to; ++i) {
        const WifiTimeline::Reading &r = readings.at(i);
        // A reading of 0 means no signal. It closes the column as well as the stretch, so readings
        // on either side of the gap are not merged even when they share a pixel.
        if (r.dbm == 0) {
            endPart();
            continue;
        }
        // A day of readings passes here at every redraw: a comparison per reading, a division
        // per column.
        if (column && double(r.at) >= column->end)
            flush();
        if (!column) {
            // With 0.01 pixels per ms, a reading at x = 3.7 is in column 3, which ends 400 ms
            // after the left edge. The floor also puts the reading before the window in a negative
            // column, apart from column 0.
            const double index = std::floor(f.x(r.at));
            column = Column{double(f.from) + (index + 1) / f.pxPerMs, i, i};
            continue;
        }
        // Strict comparisons, so of several equal readings the earliest is kept.
        if (r.dbm < readings.at(column->low).dbm)
            column->low = i;
        if (r.dbm > readings.at(column->high).dbm)
            column->high = i;
    }
    // The last stretch has no gap after it to close it.
    endPart();
}

void addMarks(TimelineFrame &f, const WifiTimeline &s)
{
    const double h = f.size.height();
    const double half = TimelineLayout::markerSize / 2;
    for (const WifiTimeline::Drop &d : s.drops) {
        if (d.at < f.from || d.at > f.to)
            continue;
        const QPointF tip = dropTip(f, d);
        const double top = tip.y() - TimelineLayout::markerSize;
        f.drops.append(closed({tip, {tip.x() - half, top}, {tip.x() + half, top}}));
    }
    for (qsizetype i = firstAtOrAfter(s.boots, f.from, [](qint64 t) { return t; });
         i < s.boots.size() && s.boots.at(i) <= f.to; ++i) {
        const double x = f.x(s.boots.at(i));
        f.boots.append(QPolygonF({{x, 0}, {x, h}}));
    }
    // Errors come in time order, so comparing with the last column drawn is enough to get one tick
    // per column. The number of lines behind a tick is added up in hit.
    std::optional<qint64> lastColumn;
    for (qsizetype i = firstAtOrAfter(s.errors, f.from, errorsAt);
         i < s.errors.size() && s.errors.at(i).at <= f.to; ++i) {
        const double x = f.x(s.errors.at(i).at);
        const auto column = qint64(std::floor(x));
        if (column == lastColumn)
            continue;
        lastColumn = column;
        const double top = h - TimelineLayout::errorTickHeight;
        f.errors.append(closed({{x - 1, top}, {x + 1, top}, {x + 1, h}, {x - 1, h}}));
    }
}

// Works through f.x and f.y, so the window and both scales must be set already, and the size must
// not be empty.
void addScale(TimelineFrame &f, int utcOffsetSeconds, double minTickGap)
{
    const double w = f.size.width();
    f.bands.clear();
    // On a 140 pixel plot from -30 to -100 dBm the borders fall at 61, 81 and 101, giving the
    // bands 0–61, 61–81, 81–101 and 101–140.
    double top = 0;
    for (std::size_t i = 0; i < bandKeys.size(); ++i) {
        const double bottom = i < borders.size() ? f.y(borders[i]) : f.size.height();
        if (bottom > top)
            f.bands.append({top, bottom, QString::fromLatin1(bandKeys[i])});
        top = qMax(top, bottom);
    }
    // Adding a half labels each border with the weakest reading of the band above it: -60.5 gives
    // -60.
    for (double border : borders)
        f.levels.append({f.y(border), int(border + 0.5)});

    const qint64 span = f.to - f.from;
    // The longest step stands if none reaches the gap. For an hour over 600 pixels and a gap of
    // 80, five minutes give 50 pixels and ten give 100, so ten is chosen.
    f.tickStepMs = tickSteps.back();
    for (qint64 step : tickSteps) {
        if (double(step) * w / double(span) >= minTickGap) {
            f.tickStepMs = step;
            break;
        }
    }
    // Steps are counted in local time and turned back to UTC. Two hours ahead of UTC with a six
    // hour step, a window from 05:00 UTC (07:00 local) gets its first tick at 12:00 local, stored
    // as 10:00 UTC.
    const qint64 offset = qint64(utcOffsetSeconds) * 1000;
    const qint64 step = f.tickStepMs;
    const qint64 local = f.from + offset;
    // The first whole step of the local clock at or after the left edge.
    qint64 t = (local / step + (local % step > 0 ? 1 : 0)) * step - offset;
    for (; t <= f.to; t += step)
        f.ticks.append({f.x(t), t});
}

} // namespace

// The inverse of x(), to the nearest millisecond. A position outside the plot gives a time outside
// the window; a plot without width gives the left edge.
qint64 TimelineFrame::timeAt(double px) const
{
    return size.width() > 0 ? from + qint64(std::llround(px * double(to - from) / size.width()))
                            : from;
}

namespace TimelineLayout {

TimelineFrame layout(const WifiTimeline &series, qint64 now, QSizeF size, int utcOffsetSeconds,
                     double minTickGap)
{
    TimelineFrame f;
    f.size = size;
    // Entries stamped later than `now` still have to fit in the window.
    const qint64 latest = qMax(now, latestOf(series));
    // The right edge moves in whole steps of about a pixel, so between two steps only new
    // readings change what is drawn, not every mark and label.
    const qint64 span =
        series.since ? qBound(minSpanMs, latest - *series.since, WifiTimeline::keptMs) : minSpanMs;
    // An hour over 800 pixels is 4500 ms per pixel, so the right edge moves every 5000 ms. Below
    // one pixel of width the step is 1, which avoids dividing by zero.
    const qint64 quantum = size.width() >= 1 ? niceStep(qint64(std::ceil(span / size.width()))) : 1;
    f.to = (latest / quantum + (latest % quantum > 0 ? 1 : 0)) * quantum;
    f.from = series.since ? qMax(*series.since, f.to - WifiTimeline::keptMs) : f.to - minSpanMs;
    // A series that began ten seconds ago gets a window reaching fifty seconds past now. The span
    // is therefore never zero, and the divisions by it below rely on that.
    f.to = qMax(f.to, f.from + minSpanMs);

    std::optional<int> strongest;
    std::optional<int> weakest;
    for (qsizetype i = firstAtOrAfter(series.readings, f.from, readingAt);
         i < series.readings.size(); ++i) {
        const int dbm = series.readings.at(i).dbm;
        // Counting "no signal" would stretch the scale up to 0 dBm.
        if (dbm == 0)
            continue;
        strongest = qMax(strongest.value_or(dbm), dbm);
        weakest = qMin(weakest.value_or(dbm), dbm);
    }
    // The scale covers at least -30 to -100 dBm and only grows: a reading of -25 moves the top to
    // -20.
    f.strongest = qMax(-30, roundedOut(strongest.value_or(-30), true));
    f.weakest = qMin(-100, roundedOut(weakest.value_or(-100), false));
    f.pxPerMs = size.width() / double(f.to - f.from);
    f.pxPerDbm = size.height() / double(f.strongest - f.weakest);

    // Without an area there is nothing to draw, but the window and the scales are already filled
    // in.
    if (size.width() <= 0 || size.height() <= 0)
        return f;
    addScale(f, utcOffsetSeconds, minTickGap);
    addLine(f, series);
    addMarks(f, series);
    return f;
}

TimelineHit hit(const TimelineFrame &f, const WifiTimeline &s, QPointF pos)
{
    TimelineHit found;
    if (f.size.isEmpty())
        return found;

    double nearest = markerSize;
    for (qsizetype i = 0; i < s.drops.size(); ++i) {
        const WifiTimeline::Drop &d = s.drops.at(i);
        if (d.at < f.from || d.at > f.to)
            continue;
        const QPointF tip = dropTip(f, d);
        // The tip is the triangle's lowest point, so its middle lies half a marker higher.
        const QPointF centre(tip.x(), tip.y() - markerSize / 2);
        const double distance = std::hypot(pos.x() - centre.x(), pos.y() - centre.y());
        if (distance > markerSize)
            continue;
        ++found.count;
        // Every drop within reach is counted, but the nearest is named; at equal distance the
        // later one wins.
        if (distance <= nearest) {
            nearest = distance;
            found.kind = TimelineHit::Kind::drop;
            found.index = i;
            found.anchor = tip;
        }
    }
    if (found.kind != TimelineHit::Kind::none)
        return found;
    found.count = 0;

    // The reach in pixels becomes a range of times, which the sorted lists can be searched for.
    const qint64 left = f.timeAt(pos.x() - markReach);
    const qint64 right = f.timeAt(pos.x() + markReach);
    for (qsizetype i = firstAtOrAfter(s.boots, left, [](qint64 t) { return t; });
         i < s.boots.size() && s.boots.at(i) <= right; ++i) {
        // The reach may extend past the left edge, where no mark is drawn. The anchor takes the
        // pointer's height because the mark spans the whole plot.
        if (s.boots.at(i) >= f.from)
            return {TimelineHit::Kind::boot, i, QPointF(f.x(s.boots.at(i)), pos.y()), 1};
    }

    const double h = f.size.height();
    if (pos.y() >= h - errorTickHeight - markReach) {
        for (qsizetype i = firstAtOrAfter(s.errors, qMax(left, f.from), errorsAt);
             i < s.errors.size() && s.errors.at(i).at <= right; ++i) {
            // The first entry within reach gives the index and the anchor; the ones after it only
            // add their counts.
            if (found.kind == TimelineHit::Kind::none) {
                found.kind = TimelineHit::Kind::errors;
                found.index = i;
                found.anchor = QPointF(f.x(s.errors.at(i).at), h - errorTickHeight);
            }
            found.count += s.errors.at(i).count;
        }
        if (found.kind != TimelineHit::Kind::none)
            return found;
    }

    const qint64 t = f.timeAt(pos.x());
    const qsizetype after = firstAtOrAfter(s.readings, t, readingAt);
    std::optional<qsizetype> best;
    // The list is sorted, so the nearest reading is either the first at or after the pointer or
    // the one before it. A tie goes to the earlier.
    for (qsizetype i : {after - 1, after}) {
        if (i < 0 || i >= s.readings.size() || s.readings.at(i).at < f.from)
            continue;
        if (!best || qAbs(s.readings.at(i).at - t) < qAbs(s.readings.at(*best).at - t))
            best = i;
    }
    if (!best)
        return {};
    const WifiTimeline::Reading &r = s.readings.at(*best);
    // A "no signal" reading can be named too and is anchored at the bottom edge.
    const QPointF anchor(f.x(r.at), r.dbm != 0 ? f.y(r.dbm) : h);
    // Only the horizontal distance counts, so the pointer may be at any height.
    if (qAbs(anchor.x() - pos.x()) > readingReach)
        return {};
    return {TimelineHit::Kind::reading, *best, anchor, 1};
}

} // namespace TimelineLayout
