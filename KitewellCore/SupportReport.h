#pragma once

// The plain-text support report: versions, port, a summary of the box's Wi-Fi, the parsed box
// state, Wi-Fi drops, boots, the box's LAN overview and the newest console lines, with sent
// secrets masked.

#include "BoxState.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct SupportReport
{
    // One console line of the report.
    struct Line
    {
        QDateTime at;
        QString text; // for a sent line, without the log's "→ " marker
        bool sent = false;

        bool operator==(const Line &) const = default;
    };

    QString appVersion;
    QString macOS; // the host operating system's version text
    std::optional<QString> port;
    QDateTime createdAt;
    BoxState state;
    QList<Line> lines; // oldest first
    std::optional<QString> lanApi;

    // The complete report text; every line ends with a line feed.
    QString render() const;

    // ISO 8601 in UTC with milliseconds, e.g. "2024-03-05T14:07:09.123Z", whatever the host's
    // time zone.
    static QString timestamp(const QDateTime &at);
    // One line of the box's Wi-Fi over the timeline: RSSI minimum, median and maximum of the
    // readings held, their number, the drops and the hours since the box's first line, and the
    // drops per hour ("-" where there is nothing to tell).
    static QString wifiSummary(const WifiTimeline::Summary &summary);

    bool operator==(const SupportReport &) const = default;
};
