// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoxState.h"

#include <algorithm>

namespace {

const QString devKey = QStringLiteral("dev");
const QString uidKey = QStringLiteral("uid");

bool isBoxUid(QStringView value)
{
    return value.startsWith(u"LN-");
}

// A line whose pairs feed the fields: not a boot line (checked by the caller), no status
// report, no event or error line of the firmware.
bool feedsFields(QStringView line)
{
    const QStringView t = ConsoleParser::trimmed(line);
    return !t.startsWith(u">>") && !t.startsWith(u"!!") && !ConsoleParser::statusJSON(line);
}

} // namespace

bool BoxState::ingest(QStringView line, const QDateTime &at)
{
    const LineLevel level = ConsoleParser::level(line);
    const bool afresh = level != LineLevel::boot && namesAnotherBox(line);
    if (afresh)
        *this = BoxState();
    if (!lastLineAt)
        timeline.begin(at.toMSecsSinceEpoch());
    lastLineAt = at;
    if (level == LineLevel::error) {
        ++errors;
        timeline.addError(at.toMSecsSinceEpoch());
    }
    if (level == LineLevel::boot) {
        // Every ESP32 ROM prints its banner in one burst that ends with the reset cause
        // ("rst:0x…"); the application's first line closes it. A banner line counts a boot
        // unless it continues an open banner within the window (a time before the boot, from a
        // clock set back, lies inside it), so a box that resets every second counts every reset.
        const bool continues =
            bannerOpen && !boots.isEmpty() && boots.last().msecsTo(at) < bootWindowMs;
        if (!continues) {
            boots.append(at);
            timeline.addBoot(at.toMSecsSinceEpoch());
        }
        bannerOpen = !ConsoleParser::trimmed(line).startsWith(u"rst:0x");
        return afresh;
    }
    if (!ConsoleParser::trimmed(line).isEmpty())
        bannerOpen = false;

    if (std::optional<WifiDrop> drop = ConsoleParser::wifiDrop(line)) {
        timeline.addDrop(at.toMSecsSinceEpoch(), *drop);
        wifiDrops.append({at, std::move(*drop)});
        if (wifiDrops.size() > maxWifiDrops)
            wifiDrops.remove(0, wifiDrops.size() - maxWifiDrops);
    }

    if (std::optional<QString> json = ConsoleParser::statusJSON(line)) {
        lastStatusJSON = std::move(*json);
        return afresh;
    }

    // Event and error lines of the firmware describe, they do not report fields.
    const QStringView t = ConsoleParser::trimmed(line);
    if (t.startsWith(u">>") || t.startsWith(u"!!"))
        return afresh;

    qsizetype from = 0;
    bool rssiSeen = false;
    while (const std::optional<ConsoleParser::KeyValueView> pair =
               ConsoleParser::nextKeyValue(line, from)) {
        rssiSeen = rssiSeen || pair->key == u"rssi";
        // Look up through a view of the line; text is copied only for a new key or a new value.
        const QString key = QString::fromRawData(pair->key.data(), pair->key.size());
        const auto it = fields.find(key);
        if (it != fields.end()) {
            if (*it != pair->value)
                *it = pair->value.toString();
            continue;
        }
        if (fields.size() >= maxFields && !isOwnField(pair->key))
            continue;
        const QString ownKey = pair->key.toString();
        fieldOrder.append(ownKey);
        fields.insert(ownKey, pair->value.toString());
    }
    // The timeline takes the value the field holds now: the last of the line, as on the card.
    if (rssiSeen) {
        const auto it = fields.constFind(QStringLiteral("rssi"));
        if (it != fields.constEnd()) {
            if (const std::optional<int> dbm = WifiTimeline::readingValue(*it))
                timeline.addReading(at.toMSecsSinceEpoch(), *dbm);
        }
    }
    return afresh;
}

// Only box UIDs count, on both sides: an unrelated "dev=" in a log line, or a box that has not
// said who it is yet, starts nothing afresh. The box goes by either name, so any UID the line
// carries is held against both: a box that said only "uid=" and then one that says only "dev="
// are told apart, while a box whose "dev" and "uid" differ stays itself.
bool BoxState::namesAnotherBox(QStringView line) const
{
    // Most lines name no box at all: they are not searched further.
    if (!line.contains(u"dev=") && !line.contains(u"uid="))
        return false;
    if (!feedsFields(line))
        return false;
    QStringList held;
    for (const QString &key : {devKey, uidKey}) {
        const auto it = fields.constFind(key);
        if (it != fields.constEnd() && isBoxUid(*it))
            held.append(*it);
    }
    if (held.isEmpty())
        return false;
    qsizetype from = 0;
    while (const std::optional<ConsoleParser::KeyValueView> pair =
               ConsoleParser::nextKeyValue(line, from)) {
        const QStringView key = pair->key;
        if ((key != devKey && key != uidKey) || !isBoxUid(pair->value))
            continue;
        // A box may go by two different names at once; only a name it never used is another box.
        if (!held.contains(pair->value))
            return true;
    }
    return false;
}

bool BoxState::isOwnField(QStringView key)
{
    if (key == uidKey)
        return true;
    const QList<CuratedField> &table = curated();
    return std::any_of(table.begin(), table.end(),
                       [key](const CuratedField &row) { return row.field == key; });
}

std::optional<QString> BoxState::value(const QString &key) const
{
    const auto it = fields.constFind(key);
    if (it == fields.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<QString> BoxState::boxName() const
{
    if (std::optional<QString> dev = value(devKey))
        return dev;
    return value(uidKey);
}

std::optional<QString> BoxState::lanIP() const
{
    const std::optional<QString> ip = value(QStringLiteral("ip"));
    if (!ip || *ip == u"-")
        return std::nullopt;
    if (ip->split(u'.', Qt::SkipEmptyParts).size() != 4)
        return std::nullopt;
    return ip;
}

std::optional<qint64> BoxState::rssi() const
{
    const std::optional<QString> raw = value(QStringLiteral("rssi"));
    if (!raw)
        return std::nullopt;
    bool ok = false;
    const qint64 dbm = raw->toLongLong(&ok);
    if (!ok || dbm == 0)
        return std::nullopt;
    return dbm;
}

QString BoxState::signalKey(qint64 rssi)
{
    if (rssi >= -60)
        return QStringLiteral("signal.good");
    if (rssi >= -70)
        return QStringLiteral("signal.fair");
    if (rssi >= -80)
        return QStringLiteral("signal.weak");
    return QStringLiteral("signal.bad");
}

const QList<BoxState::CuratedField> &BoxState::curated()
{
    static const QList<CuratedField> table = {
        {QStringLiteral("dev"), QStringLiteral("field.dev")},
        {QStringLiteral("fw"), QStringLiteral("field.fw")},
        {QStringLiteral("налаштовано"), QStringLiteral("field.configured")},
        {QStringLiteral("мережа"), QStringLiteral("field.ssid")},
        {QStringLiteral("ip"), QStringLiteral("field.ip")},
        {QStringLiteral("rssi"), QStringLiteral("field.rssi")},
        {QStringLiteral("time"), QStringLiteral("field.time")},
        {QStringLiteral("вікно"), QStringLiteral("field.window")},
        {QStringLiteral("мережі"), QStringLiteral("field.wifi_source")},
        {QStringLiteral("NVS"), QStringLiteral("field.nvs")},
        {QStringLiteral("токен"), QStringLiteral("field.token")},
        {QStringLiteral("claim_secret"), QStringLiteral("field.claim")},
        {QStringLiteral("api"), QStringLiteral("field.api")},
        {QStringLiteral("скид"), QStringLiteral("field.reset_reason")},
        {QStringLiteral("завантажень"), QStringLiteral("field.boots")},
        {QStringLiteral("heap"), QStringLiteral("field.heap")},
        {QStringLiteral("BLE"), QStringLiteral("field.ble")},
        {QStringLiteral("status"), QStringLiteral("field.wifi_status")},
    };
    return table;
}
