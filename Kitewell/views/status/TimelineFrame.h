// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WifiTimeline.h"

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>

// What the signal timeline draws, in the plot's own pixels: the RSSI line reduced to at most
// two points per pixel column (its lowest and highest reading, so no dip is lost), the signal
// words' bands, drop markers, boot marks, error ticks and the time axis's ticks. Built from the
// series alone; nothing here knows about windows or languages.
struct TimelineFrame
{
    struct Band
    {
        double top = 0;
        double bottom = 0;
        QString key; // "signal.good" …

        bool operator==(const Band &) const = default;
    };
    struct Level
    {
        double y = 0;
        int dbm = 0;

        bool operator==(const Level &) const = default;
    };
    struct Tick
    {
        double x = 0;
        qint64 at = 0;

        bool operator==(const Tick &) const = default;
    };

    QSizeF size;
    qint64 from = 0;     // the window's left edge, ms since the epoch
    qint64 to = 0;       // its right edge: now
    int strongest = -30; // dBm at the top edge
    int weakest = -100;  // dBm at the bottom edge
    double pxPerMs = 0;
    double pxPerDbm = 0;

    QList<QPolygonF> line;   // broken where the box reported no signal
    QList<QPolygonF> dots;   // readings with no neighbour to join, as small diamonds
    QList<QPolygonF> drops;  // downward triangles, their tips at the signal before the drop
    QList<QPolygonF> boots;  // full-height segments
    QList<QPolygonF> errors; // short ticks on the bottom edge, one per pixel column, to fill
    QList<Band> bands;
    QList<Level> levels; // the bands' borders
    QList<Tick> ticks;
    qint64 tickStepMs = 0;

    double x(qint64 at) const { return double(at - from) * pxPerMs; }
    double y(double dbm) const { return (double(strongest) - dbm) * pxPerDbm; }
    qint64 timeAt(double x) const;
};

// What the pointer is over.
struct TimelineHit
{
    enum class Kind
    {
        none,
        reading,
        drop,
        boot,
        errors
    };
    Kind kind = Kind::none;
    qsizetype index = -1; // into the series' list of that kind
    QPointF anchor;       // where the tip points
    qint64 count = 0;     // drops or error lines at this spot
};

namespace TimelineLayout {

// A window shorter than this would stretch the first seconds over the whole width.
inline constexpr qint64 minSpanMs = 60000;
inline constexpr double markerSize = 10;
inline constexpr double errorTickHeight = 7;

// The window runs from the series' first line (at most a day back) to `now`, rounded up to a
// step of about a pixel (1, 2 or 5 times a power of ten milliseconds). Ticks fall on
// whole steps of the local clock, which is `utcOffsetSeconds` ahead of UTC, at least
// `minTickGap` pixels apart.
TimelineFrame layout(const WifiTimeline &series, qint64 now, QSizeF size, int utcOffsetSeconds,
                     double minTickGap);

// Markers before the line: a drop within reach, then a boot mark, then error ticks near the
// bottom edge, else the reading nearest in time within reach.
TimelineHit hit(const TimelineFrame &frame, const WifiTimeline &series, QPointF pos);

} // namespace TimelineLayout
