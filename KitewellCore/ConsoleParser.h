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
std::optional<WifiDrop> wifiDrop(QStringView line);
QString wifiReasonKey(qint64 code);

// Leading and trailing tabs and space separators removed; line breaks stay.
QStringView trimmed(QStringView line);

} // namespace ConsoleParser
