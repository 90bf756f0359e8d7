// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ConsoleParser.h"
#include "WifiTimeline.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The parsed picture of the box, built only from what it prints on its console.
struct BoxState
{
    // A Wi-Fi disconnect with the time its line arrived.
    struct TimedDrop
    {
        QDateTime at;
        WifiDrop drop;

        bool operator==(const TimedDrop &) const = default;
    };

    // A field shown on the status page's grid and the key of its label.
    struct CuratedField
    {
        QString field;
        QString labelKey;

        bool operator==(const CuratedField &) const = default;
    };

    static constexpr qsizetype maxWifiDrops = 500;
    // Banner lines of one boot arrive within this window and count once.
    static constexpr qint64 bootWindowMs = 3000;
    // Bound on distinct field keys, so a garbled console cannot grow the table without end. The
    // box's own fields (the status table's and "uid") are taken past it.
    static constexpr qsizetype maxFields = 1000;

    QHash<QString, QString> fields;
    QStringList fieldOrder;
    QList<TimedDrop> wifiDrops;
    QList<QDateTime> boots;
    qint64 errors = 0;
    std::optional<QString> lastStatusJSON;
    std::optional<QDateTime> lastLineAt;
    // The last line was a banner line before its reset-cause line: the next banner line belongs
    // to the same boot.
    bool bannerOpen = false;
    // The same box's Wi-Fi over time; starts afresh with the state.
    WifiTimeline timeline;

    // Takes one console line received at the given time. A line that names another box (a
    // "dev" or "uid" box UID other than the one held under that key) first makes the state start
    // afresh, so one box's data never shows under another's name; then true is returned.
    bool ingest(QStringView line, const QDateTime &at);

    std::optional<QString> value(const QString &key) const;
    // The name the box goes by: its "dev" value, else its "uid".
    std::optional<QString> boxName() const;
    std::optional<QString> lanIP() const;
    std::optional<qint64> rssi() const;

    static QString signalKey(qint64 rssi);
    static const QList<CuratedField> &curated();
    // A field the program itself reads: one of curated() or "uid".
    static bool isOwnField(QStringView key);

    bool operator==(const BoxState &) const = default;

private:
    bool namesAnotherBox(QStringView line) const;
};
