// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleParser.h"

#include <QRegularExpression>

namespace {

bool isHorizontalSpace(QChar c)
{
    if (c.unicode() < 0x80)
        return c == u' ' || c == u'\t';
    return c.category() == QChar::Separator_Space;
}

// The code point at `i`, joining a surrogate pair; a lone surrogate stands for itself.
char32_t codePointAt(QStringView s, qsizetype i)
{
    const QChar c = s[i];
    if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, s[i + 1]);
    return c.unicode();
}

// Length in UTF-16 units of the code point that ends just before `i`, not reaching before `floor`.
qsizetype codePointLengthBefore(QStringView s, qsizetype i, qsizetype floor)
{
    if (i - 2 >= floor && s[i - 1].isLowSurrogate() && s[i - 2].isHighSurrogate())
        return 2;
    return 1;
}

bool isKeyChar(char32_t c)
{
    if (c < 0x80) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'_' || c == u'\'' || c == u'-';
    }
    return QChar::isLetter(c) || QChar::isNumber(c);
}

// Whitespace as the Unicode-aware \s knows it: the separators and the control characters of
// horizontal and vertical space.
bool isValueChar(char32_t c)
{
    if (c < 0x80)
        return c != u'|' && c != u' ' && !(c >= 0x09 && c <= 0x0D);
    if (c == 0x85 || c == 0x180E)
        return false;
    const QChar::Category category = QChar::category(c);
    return category != QChar::Separator_Space && category != QChar::Separator_Line &&
           category != QChar::Separator_Paragraph;
}

// First occurrence of `needle`, found by its character at `anchor`: most lines hold that
// character rarely, and looking for one character is much cheaper than a substring search.
qsizetype indexOfByAnchor(QStringView haystack, QStringView needle, qsizetype anchor)
{
    const QChar rare = needle[anchor];
    qsizetype at = anchor;
    while ((at = haystack.indexOf(rare, at)) >= 0) {
        if (haystack.sliced(at - anchor).startsWith(needle))
            return at - anchor;
        ++at;
    }
    return -1;
}

constexpr QStringView statusMarker = u"status: ";
constexpr qsizetype statusAnchor = 6; // ':'
constexpr QStringView dropMarker = u"STA відвалився: причина ";
constexpr qsizetype dropAnchor = 4; // 'в'
constexpr QStringView guruMarker = u"Guru Meditation";
// ESP-IDF's stack overflow report; the task's unfinished output may stand in front of it.
constexpr QStringView overflowMarker = u"***ERROR***";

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
    if (t.startsWith(u"abort()") || indexOfByAnchor(t, guruMarker, 0) >= 0)
        return LineLevel::error;
    // The reports of ESP-IDF's failed assertions, brown-outs, heap and stack checks.
    for (QStringView crash : {u"assert failed", u"Brownout detector was triggered", u"CORRUPT HEAP",
                              u"Stack smashing"}) {
        if (t.startsWith(crash))
            return LineLevel::error;
    }
    if (indexOfByAnchor(t, overflowMarker, 0) >= 0)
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
    const qsizetype at = indexOfByAnchor(line, statusMarker, statusAnchor);
    if (at < 0)
        return std::nullopt;
    const QStringView rest = trimmed(line.sliced(at + statusMarker.size()));
    if (!rest.startsWith(u'{'))
        return std::nullopt;
    return rest.toString();
}

std::optional<KeyValueView> nextKeyValue(QStringView line, qsizetype &from)
{
    // The pairs of "([\p{L}\p{N}_'\-]+)=([^\s|]+)" taken left to right without overlap, found
    // from the equals signs: the key is the run of key characters just before one (not reaching
    // back before `from`), the value the run of value characters just after it.
    const qsizetype size = line.size();
    qsizetype equals = from;
    while ((equals = line.indexOf(u'=', equals)) >= 0) {
        qsizetype keyStart = equals;
        while (keyStart > from) {
            const qsizetype step = codePointLengthBefore(line, keyStart, from);
            if (!isKeyChar(codePointAt(line, keyStart - step)))
                break;
            keyStart -= step;
        }
        if (keyStart == equals) {
            // No key, so no pair: the value is not looked at. (Looking would read a run of "="
            // once for every sign in it.)
            from = ++equals;
            continue;
        }
        qsizetype valueEnd = equals + 1;
        while (valueEnd < size) {
            const char32_t c = codePointAt(line, valueEnd);
            if (!isValueChar(c))
                break;
            valueEnd += QChar::requiresSurrogates(c) ? 2 : 1;
        }
        // A comma after a value separates it from the next pair ("heap=1234, rssi=-60").
        while (valueEnd > equals + 1 && line[valueEnd - 1] == u',')
            --valueEnd;
        if (valueEnd > equals + 1) {
            from = valueEnd;
            return KeyValueView{line.sliced(keyStart, equals - keyStart),
                                line.sliced(equals + 1, valueEnd - equals - 1)};
        }
        // No pair around this sign; a key of a later one cannot include it.
        ++equals;
        from = equals;
    }
    from = size;
    return std::nullopt;
}

QList<KeyValue> keyValues(QStringView line)
{
    QList<KeyValue> pairs;
    qsizetype from = 0;
    while (const std::optional<KeyValueView> pair = nextKeyValue(line, from))
        pairs.append({pair->key.toString(), pair->value.toString()});
    return pairs;
}

std::optional<WifiDrop> wifiDrop(QStringView line)
{
    if (indexOfByAnchor(line, dropMarker, dropAnchor) < 0)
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
