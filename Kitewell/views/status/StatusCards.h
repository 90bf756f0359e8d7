// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BoxState.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// One of the status page's four summary cards.
struct SummaryCard
{
    QString titleKey;
    QString value;
    // Drawn as a green dot when true, orange when false, a faint grey one when absent.
    std::optional<bool> ok;
    std::optional<QString> note;
    // False once the box is no longer connected: the dot turns grey, so an old value never
    // looks live.
    bool live = true;

    bool operator==(const SummaryCard &) const = default;
    // For screen readers, which see neither the layout nor the dot's colour: "Wi-Fi: Home", then
    // what the dot says and the note ("in order · -61 dBm · good").
    QString spokenName() const;
    QString spokenDetail() const;
    QVariantMap toVariant() const;
};

// One row of the curated fields grid.
struct FieldRow
{
    QString label;
    QString value; // the box's value, or the localised "status.unknown"
    bool known = false;

    bool operator==(const FieldRow &) const = default;
    // "Firmware: 1.4.2", for screen readers.
    QString spokenName() const;
    QVariantMap toVariant() const;
};

// One row of the recent Wi-Fi drops; its texts are made when the row is drawn.
struct DropRow
{
    BoxState::TimedDrop drop;

    // time · reason code and name · RSSI · BSSID
    QString line() const;
    // The localised explanation of the reason code.
    QString reason() const;

    bool operator==(const DropRow &) const = default;
    QVariantMap toVariant() const;
};

// One line of every field the box reported ("key = value").
struct FieldLine
{
    QString key;
    QString value;

    QString text() const;

    bool operator==(const FieldLine &) const = default;
    QVariantMap toVariant() const;
};

// What the status page shows of the parsed box state, as localised texts.
namespace StatusCards {

inline constexpr qsizetype recentDropCount = 30;

// A box is identified once it printed "dev" or "uid".
bool identified(const BoxState &s);
// Wi-Fi, cloud, binding and drops, in that order.
QList<SummaryCard> cards(const BoxState &s);
// One row per entry of BoxState::curated(), in its order, also for fields never reported.
QList<FieldRow> curatedRows(const BoxState &s);
// The newest drops, at most recentDropCount, newest first.
QList<DropRow> recentDrops(const BoxState &s);
// Every field in order of first appearance, then the last status report.
QList<FieldLine> allFieldLines(const BoxState &s);

} // namespace StatusCards

namespace TimeText {

// Time of day in the host's locale and time zone with seconds and no date ("14:05:09",
// "2:05:09 PM").
QString timeOfDay(const QDateTime &at);

} // namespace TimeText
