#include "BoxState.h"

void BoxState::ingest(QStringView line, const QDateTime &at)
{
    lastLineAt = at;
    const LineLevel level = ConsoleParser::level(line);
    if (level == LineLevel::error)
        ++errors;
    if (level == LineLevel::boot) {
        // Every ESP32 ROM prints its banner in one burst that ends with the reset cause
        // ("rst:0x…"); the application's first line closes it. A banner line counts a boot
        // unless it continues an open banner within the window (a time before the boot, from a
        // clock set back, lies inside it), so a box that resets every second counts every reset.
        const bool continues =
            bannerOpen && !boots.isEmpty() && boots.last().msecsTo(at) < bootWindowMs;
        if (!continues)
            boots.append(at);
        bannerOpen = !ConsoleParser::trimmed(line).startsWith(u"rst:0x");
        return;
    }
    if (!ConsoleParser::trimmed(line).isEmpty())
        bannerOpen = false;

    if (std::optional<WifiDrop> drop = ConsoleParser::wifiDrop(line)) {
        wifiDrops.append({at, std::move(*drop)});
        if (wifiDrops.size() > maxWifiDrops)
            wifiDrops.remove(0, wifiDrops.size() - maxWifiDrops);
    }

    if (std::optional<QString> json = ConsoleParser::statusJSON(line)) {
        lastStatusJSON = std::move(*json);
        return;
    }

    // Event and error lines of the firmware describe, they do not report fields.
    const QStringView t = ConsoleParser::trimmed(line);
    if (t.startsWith(u">>") || t.startsWith(u"!!"))
        return;

    qsizetype from = 0;
    while (const std::optional<ConsoleParser::KeyValueView> pair =
               ConsoleParser::nextKeyValue(line, from)) {
        // Look up through a view of the line; text is copied only for a new key or a new value.
        const QString key = QString::fromRawData(pair->key.data(), pair->key.size());
        const auto it = fields.find(key);
        if (it != fields.end()) {
            if (*it != pair->value)
                *it = pair->value.toString();
            continue;
        }
        if (fields.size() >= maxFields)
            continue;
        const QString ownKey = pair->key.toString();
        fieldOrder.append(ownKey);
        fields.insert(ownKey, pair->value.toString());
    }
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
    if (std::optional<QString> dev = value(QStringLiteral("dev")))
        return dev;
    return value(QStringLiteral("uid"));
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
