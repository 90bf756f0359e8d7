#include "SupportReport.h"

#include "Redactor.h"

QString SupportReport::timestamp(const QDateTime &at)
{
    return at.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

QString SupportReport::wifiSummary(const WifiTimeline::Summary &s)
{
    const QString dash = QStringLiteral("-");
    const auto dbm = [&](std::optional<double> v) { return v ? QString::number(*v) : dash; };
    const std::optional<double> perHour = s.dropsPerHour();
    return QStringLiteral("wifi: rssi_min=") + dbm(s.min) + QStringLiteral(" rssi_median=") +
           dbm(s.median) + QStringLiteral(" rssi_max=") + dbm(s.max) +
           QStringLiteral(" readings=") + QString::number(s.readings) + QStringLiteral(" drops=") +
           QString::number(s.drops) + QStringLiteral(" hours=") +
           QString::number(double(s.spanMs) / 3600000.0, 'f', 2) +
           QStringLiteral(" drops_per_hour=") +
           (perHour ? QString::number(*perHour, 'f', 2) : dash);
}

QString SupportReport::render() const
{
    QString out;
    const QString dash = QStringLiteral("-");
    out += QStringLiteral("LARKSPAN KITEWELL REPORT\n");
    out += QStringLiteral("created: ") + timestamp(createdAt) + u'\n';
    out += QStringLiteral("app: ") + appVersion + QStringLiteral("  macOS: ") + macOS + u'\n';
    out += QStringLiteral("port: ") + port.value_or(dash) + u'\n';
    out += wifiSummary(state.timeline.summary(createdAt.toMSecsSinceEpoch())) + u'\n';
    out += u'\n';

    out += QStringLiteral("== FIELDS ==\n");
    for (const QString &key : state.fieldOrder)
        out += key + u'=' + state.fields.value(key) + u'\n';
    if (state.lastStatusJSON)
        out += QStringLiteral("status_json=") + *state.lastStatusJSON + u'\n';

    out += QStringLiteral("\n== WIFI DROPS (") + QString::number(state.wifiDrops.size()) +
           QStringLiteral(") ==\n");
    for (const BoxState::TimedDrop &d : state.wifiDrops) {
        out += timestamp(d.at) + QStringLiteral(" reason=") + QString::number(d.drop.reason) +
               u' ' + d.drop.reasonName + QStringLiteral(" rssi=") +
               (d.drop.rssi ? QString::number(*d.drop.rssi) : dash) + QStringLiteral(" bssid=") +
               d.drop.bssid.value_or(dash) + u'\n';
    }

    out += QStringLiteral("\n== BOOTS SEEN (") + QString::number(state.boots.size()) +
           QStringLiteral(") ==\n");
    for (const QDateTime &boot : state.boots)
        out += timestamp(boot) + u'\n';

    if (lanApi)
        out += QStringLiteral("\n== LAN /api ==\n") + *lanApi + u'\n';

    out += QStringLiteral("\n== CONSOLE (") + QString::number(lines.size()) +
           QStringLiteral(" lines) ==\n");
    for (const Line &line : lines) {
        out += timestamp(line.at) + u' ';
        out += line.sent ? QStringLiteral("\u2192 ") + Redactor::redactSent(line.text) : line.text;
        out += u'\n';
    }
    return out;
}
