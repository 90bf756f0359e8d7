// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The box's Wi-Fi over time, for the status page's timeline and the report's summary: signal
// readings (at most one per second), drops, boots and error lines, each list holding at most the
// last 24 hours before its newest entry. Times are milliseconds since the epoch (UTC), so drawing
// and counting never convert time zones.

#include "ConsoleParser.h"

#include <QList>
#include <QString>

#include <optional>

struct WifiTimeline
{
    // One signal reading. dbm 0 is the box saying it has no signal: the line breaks there.
    struct Reading
    {
        qint64 at = 0;
        int dbm = 0;

        bool operator==(const Reading &) const = default;
    };

    struct Drop
    {
        qint64 at = 0;
        qint64 reason = 0;
        QString reasonName;
        std::optional<qint64> rssi;

        bool operator==(const Drop &) const = default;
    };

    // The error lines of one second, stamped with the first of them.
    struct Errors
    {
        qint64 at = 0;
        qint64 count = 0;

        bool operator==(const Errors &) const = default;
    };

    // RSSI over the readings held, and drops per hour over the whole timeline.
    struct Summary
    {
        qsizetype readings = 0; // those with a signal
        std::optional<int> min;
        std::optional<double> median;
        std::optional<int> max;
        qint64 drops = 0;
        qint64 spanMs = 0; // from the first line to the time asked about

        std::optional<double> dropsPerHour() const;
        bool operator==(const Summary &) const = default;
    };

    static constexpr qint64 keptMs = 24 * 3600 * 1000;
    static constexpr qsizetype maxDrops = 500;
    // The box reports its signal as a negative dBm value down to this; anything else on an
    // "rssi" field is a garbled line and would only squash the drawing.
    static constexpr int weakestDbm = -127;

    std::optional<qint64> since; // the first line of this box
    QList<Reading> readings;
    QList<Drop> drops;
    QList<qint64> boots;
    QList<Errors> errors;
    qint64 dropsSeen = 0; // every drop since `since`, also those no longer held
    // Grows with every change, so a view redraws only when something new arrived.
    qint64 revision = 0;

    void begin(qint64 at);
    // A reading in the second of the last one replaces it (the newest value wins, as on the
    // Wi-Fi card). A time before the last reading (a clock set back) counts as its second.
    void addReading(qint64 at, int dbm);
    void addDrop(qint64 at, const WifiDrop &drop);
    void addBoot(qint64 at);
    void addError(qint64 at);

    // Whether the box has reported a signal (other than "none") in the readings held.
    bool hasSignal() const;
    Summary summary(qint64 until) const;

    // The reading value an "rssi" field stands for, or absent when the text is no signal value.
    static std::optional<int> readingValue(QStringView text);

    bool operator==(const WifiTimeline &) const = default;
};
