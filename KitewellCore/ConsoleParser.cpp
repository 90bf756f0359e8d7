#include "ConsoleParser.h"

#include <QRegularExpression>

namespace {

bool isHorizontalSpace(QChar c)
{
    if (c.unicode() < 0x80)
        return c == u' ' || c == u'\t';
    return c.category() == QChar::Separator_Space;
}

constexpr QStringView statusMarker = u"status: ";
constexpr QStringView dropMarker = u"STA відвалився: причина ";

} // namespace

QString rawValue(LineLevel level)
{
    switch (level) {
    case LineLevel::error:
        return QStringLiteral("error");
    case LineLevel::event:
        return QStringLiteral("event");
    case LineLevel::boot:
        return QStringLiteral("boot");
    case LineLevel::plain:
        break;
    }
    return QStringLiteral("plain");
}

std::optional<LineLevel> lineLevelFromRaw(QStringView raw)
{
    for (LineLevel level :
         {LineLevel::error, LineLevel::event, LineLevel::boot, LineLevel::plain}) {
        if (raw == rawValue(level))
            return level;
    }
    return std::nullopt;
}

namespace ConsoleParser {

QStringView trimmed(QStringView line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && isHorizontalSpace(line[begin]))
        ++begin;
    while (end > begin && isHorizontalSpace(line[end - 1]))
        --end;
    return line.sliced(begin, end - begin);
}

bool isBootMarker(QStringView s)
{
    if (s.startsWith(u"ESP-ROM:") || s.startsWith(u"rst:0x") || s.startsWith(u"ets "))
        return true;
    // "Build:" alone is not enough: the banner's build line carries a date with a year.
    return s.startsWith(u"Build:") && s.contains(u"20");
}

LineLevel level(QStringView line)
{
    const QStringView t = trimmed(line);
    if (isBootMarker(t))
        return LineLevel::boot;
    if (t.startsWith(u"!!") || t.startsWith(u"E ("))
        return LineLevel::error;
    if (t.startsWith(u"abort()") || t.contains(u"Guru Meditation"))
        return LineLevel::error;
    if (t.startsWith(u">>") || t.startsWith(u"W ("))
        return LineLevel::event;
    return LineLevel::plain;
}

bool isUnknownCommand(QStringView line)
{
    return line.contains(u"!! невідома команда");
}

std::optional<QString> statusJSON(QStringView line)
{
    const qsizetype at = line.indexOf(statusMarker);
    if (at < 0)
        return std::nullopt;
    const QStringView rest = trimmed(line.sliced(at + statusMarker.size()));
    if (!rest.startsWith(u'{'))
        return std::nullopt;
    return rest.toString();
}

QList<KeyValue> keyValues(QStringView line)
{
    QList<KeyValue> pairs;
    // Every pair has an equals sign: most lines have none and skip the expression.
    if (!line.contains(u'='))
        return pairs;
    static const QRegularExpression pair(QStringLiteral("([\\p{L}\\p{N}_'\\-]+)=([^\\s|]+)"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    auto matches = pair.globalMatch(line);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        pairs.append({match.captured(1), match.captured(2)});
    }
    return pairs;
}

std::optional<WifiDrop> wifiDrop(QStringView line)
{
    if (!line.contains(dropMarker))
        return std::nullopt;
    static const QRegularExpression drop(
        QStringLiteral("STA відвалився: причина (\\d+) \\((.*?)\\)(?=, RSSI|\\s*$)"
                       "(?:, RSSI був (-?\\d+))?(?:, BSSID (\\S+))?"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = drop.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    WifiDrop result;
    bool ok = false;
    result.reason = match.capturedView(1).toLongLong(&ok);
    if (!ok)
        result.reason = 0;
    result.reasonName = match.captured(2);
    if (match.hasCaptured(3)) {
        const qint64 rssi = match.capturedView(3).toLongLong(&ok);
        if (ok)
            result.rssi = rssi;
    }
    if (match.hasCaptured(4))
        result.bssid = match.captured(4);
    return result;
}

QString wifiReasonKey(qint64 code)
{
    switch (code) {
    case 2:
    case 3:
    case 6:
    case 7:
        return QStringLiteral("wifi.reason.ap_forgot");
    case 4:
    case 8:
        return QStringLiteral("wifi.reason.left");
    case 5:
        return QStringLiteral("wifi.reason.ap_full");
    case 15:
    case 204:
        return QStringLiteral("wifi.reason.handshake");
    case 200:
        return QStringLiteral("wifi.reason.beacon");
    case 201:
        return QStringLiteral("wifi.reason.no_ap");
    case 202:
        return QStringLiteral("wifi.reason.auth_fail");
    case 203:
    case 205:
        return QStringLiteral("wifi.reason.assoc_fail");
    default:
        return QStringLiteral("wifi.reason.other");
    }
}

} // namespace ConsoleParser
