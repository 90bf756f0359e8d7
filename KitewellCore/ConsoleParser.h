// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

// The class of one console line.
enum class LineLevel
{
    error,
    event,
    boot,
    plain
};

QString rawValue(LineLevel level);
// Absent for any text that is not the name of a case.
std::optional<LineLevel> lineLevelFromRaw(QStringView raw);

inline size_t qHash(LineLevel level, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(level), seed);
}

// One Wi-Fi disconnect as the box reports it.
struct WifiDrop
{
    qint64 reason = 0;
    QString reasonName;
    std::optional<qint64> rssi;
    std::optional<QString> bssid;

    bool operator==(const WifiDrop &) const = default;
};

using KeyValue = std::pair<QString, QString>;

// Classification of console lines and extraction of what the box reports in them.
namespace ConsoleParser {

LineLevel level(QStringView line);
bool isBootMarker(QStringView line);
bool isUnknownCommand(QStringView line);
std::optional<QString> statusJSON(QStringView line);
QList<KeyValue> keyValues(QStringView line);

// One key=value pair as views into the line it was found in.
struct KeyValueView
{
    QStringView key;
    QStringView value;
};
// The first pair at or after `from`; on success `from` moves past it, so repeated calls walk
// the same pairs as keyValues without copying text.
std::optional<KeyValueView> nextKeyValue(QStringView line, qsizetype &from);
std::optional<WifiDrop> wifiDrop(QStringView line);
QString wifiReasonKey(qint64 code);

// Leading and trailing tabs and space separators removed; line breaks stay.
QStringView trimmed(QStringView line);

} // namespace ConsoleParser
