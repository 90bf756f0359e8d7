// SPDX-License-Identifier: GPL-3.0-or-later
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
    QList<Line> lines;             // oldest first
    std::optional<QString> lanApi; // the LAN section's text (lanAnswer() or lanGap())

    // The complete report text; every line ends with a line feed.
    QString render() const;

    // ISO 8601 in UTC with milliseconds, e.g. "2024-03-05T14:07:09.123Z", whatever the host's
    // time zone.
    static QString timestamp(const QDateTime &at);
    // One line of the box's Wi-Fi over the timeline: RSSI minimum, median and maximum of the
    // readings held, their number, the drops and the hours since the box's first line, and the
    // drops per hour ("-" where there is nothing to tell).
    static QString wifiSummary(const WifiTimeline::Summary &summary);

    // Why the LAN section holds no answer from the box.
    enum class LanGap
    {
        noAddress,       // the box printed none
        unusableAddress, // it printed one no box has; detail: what it printed
        refused,         // the connection was refused; detail: the network stack's words
        timedOut,        // detail: the network stack's words
        failed,          // any other failure; detail: the network stack's words
    };
    // The LAN section without an answer: one sentence telling why.
    static QString lanGap(LanGap why, const QString &detail = {});
    // The LAN section for an answer the box sent: a status other than 2xx in words, then the
    // answer's display form bounded like the LAN page's preview (LanCatalog::preview), closed
    // by a line telling how much was left out.
    static QString lanAnswer(int status, const QByteArray &body);

    bool operator==(const SupportReport &) const = default;
};
