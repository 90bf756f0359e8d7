// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoxCommand.h"

#include "ConsoleParser.h"

#include <QRegularExpression>

namespace {

// Turns typed parameter values into one console line for the box and translates the enums to and
// from their raw texts. render() trims each value, passes it to validate(), which picks a checker
// from the unnamed namespace by kind, and only when every value has passed walks the template to
// build the line. Faults come back as message keys rather than as finished wording. The raw texts
// are written once, in the rawValue() overloads; the reverse lookups search the all...() lists
// through the same overloads.
template <typename E> std::optional<E> fromRawIn(const QList<E> &cases, const QString &raw)
{
    for (E value : cases) {
        if (rawValue(value) == raw)
            return value;
    }
    return std::nullopt;
}

// An optional single sign, then ASCII digits only, fitting a signed 64-bit integer. Leading
// zeros are allowed ("010" is ten).
std::optional<qint64> decimalInteger(const QString &value)
{
    qsizetype start = 0;
    if (value.startsWith(QLatin1Char('+')) || value.startsWith(QLatin1Char('-')))
        start = 1;
    // Catches both the empty text and a lone sign, which leave no digit to read.
    if (start >= value.size())
        return std::nullopt;
    for (qsizetype i = start; i < value.size(); ++i) {
        // toLongLong() would put up with surrounding white space, so each character is checked
        // first.
        const char16_t c = value.at(i).unicode();
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 n = value.toLongLong(&ok, 10);
    // Digits alone can still overflow: 9223372036854775808 is one above the largest qint64 and
    // ends here.
    if (!ok)
        return std::nullopt;
    return n;
}

// Both bounds are inclusive, and text that is no integer is simply out of range.
bool integerIn(const QString &value, qint64 lower, qint64 upper)
{
    const std::optional<qint64> n = decimalInteger(value);
    return n && *n >= lower && *n <= upper;
}

bool isIpv4(const QString &value)
{
    // Empty parts are kept so that they count: "1..2.3" has four pieces but fails on the empty
    // one, and "1.2.3.4." has five.
    const QStringList pieces = value.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (pieces.size() != 4)
        return false;
    for (const QString &piece : pieces) {
        if (!integerIn(piece, 0, 255))
            return false;
    }
    return true;
}

bool isIpPort(const QString &value)
{
    const QStringList pieces = value.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return pieces.size() == 2 && isIpv4(pieces.at(0)) && integerIn(pieces.at(1), 1, 65535);
}

// Takes six pairs of hex digits in either case, separated by colons; dashes or missing separators
// are refused.
bool isMac(const QString &value)
{
    // Anchored with \A...\z: a plain "$" would also match before a final line feed and let a
    // second console line ride along with the address.
    static const QRegularExpression mac(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9A-Fa-f]{2}:){5}[0-9A-Fa-f]{2}")));
    return mac.match(value).hasMatch();
}

// A carriage return would end the line on the box just as a line feed does.
bool holdsLineBreak(const QString &value)
{
    return value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'));
}

// The closing brace is part of the match, so "{a}" is not found at the start of "{ab}".
QString placeholderOf(const Param &param)
{
    return QLatin1Char('{') + param.name + QLatin1Char('}');
}

} // namespace

QString rawValue(Risk risk)
{
    switch (risk) {
    case Risk::read:
        return QStringLiteral("read");
    case Risk::change:
        return QStringLiteral("change");
    case Risk::destructive:
        return QStringLiteral("destructive");
    }
    // Reached only by a number cast to Risk that matches no enumerator; it has no raw text.
    return {};
}

std::optional<Risk> riskFromRaw(const QString &raw)
{
    return fromRawIn(allRisks(), raw);
}

// riskFromRaw() finds only what is listed here, so a new enumerator must be added to this list as
// well as to the switch above.
const QList<Risk> &allRisks()
{
    static const QList<Risk> risks{Risk::read, Risk::change, Risk::destructive};
    return risks;
}

QString rawValue(CmdSection section)
{
    switch (section) {
    case CmdSection::diagnostics:
        return QStringLiteral("diagnostics");
    case CmdSection::wifi:
        return QStringLiteral("wifi");
    case CmdSection::inverter:
        return QStringLiteral("inverter");
    case CmdSection::charger:
        return QStringLiteral("charger");
    case CmdSection::battery:
        return QStringLiteral("battery");
    case CmdSection::network:
        return QStringLiteral("network");
    case CmdSection::cleanup:
        return QStringLiteral("cleanup");
    }
    return {};
}

std::optional<CmdSection> cmdSectionFromRaw(const QString &raw)
{
    return fromRawIn(allCmdSections(), raw);
}

// The list is built once, on the first call, and the returned reference stays valid afterwards.
// cmdSectionFromRaw() knows only the sections in it.
const QList<CmdSection> &allCmdSections()
{
    static const QList<CmdSection> sections{
        CmdSection::diagnostics, CmdSection::wifi,    CmdSection::inverter, CmdSection::charger,
        CmdSection::battery,     CmdSection::network, CmdSection::cleanup};
    return sections;
}

QString rawValue(ParamKind::Case kind)
{
    switch (kind) {
    case ParamKind::Case::integer:
        return QStringLiteral("int");
    case ParamKind::Case::choice:
        return QStringLiteral("choice");
    case ParamKind::Case::text:
        return QStringLiteral("text");
    case ParamKind::Case::ipv4:
        return QStringLiteral("ipv4");
    case ParamKind::Case::ipPort:
        return QStringLiteral("ipPort");
    case ParamKind::Case::mac:
        return QStringLiteral("mac");
    }
    return {};
}

QString BoxCommand::trimmed(const QString &value)
{
    // Typed values are trimmed by the same rule as console text.
    return ConsoleParser::trimmed(value).toString();
}

std::optional<QString> BoxCommand::validate(const QString &value, const ParamKind &kind)
{
    switch (kind.kind) {
    case ParamKind::Case::integer:
        if (integerIn(value, kind.lower, kind.upper))
            return std::nullopt;
        return QStringLiteral("err.param.range");
    case ParamKind::Case::choice:
        // The match is exact, including upper and lower case.
        if (kind.choices.contains(value))
            return std::nullopt;
        return QStringLiteral("err.param.bad");
    case ParamKind::Case::text:
        // A line break would end the console line early and turn the rest of the value into a
        // second line.
        if (!holdsLineBreak(value))
            return std::nullopt;
        return QStringLiteral("err.param.bad");
    case ParamKind::Case::ipv4:
        if (isIpv4(value))
            return std::nullopt;
        return QStringLiteral("err.param.ip");
    case ParamKind::Case::ipPort:
        if (isIpPort(value))
            return std::nullopt;
        return QStringLiteral("err.param.ipport");
    case ParamKind::Case::mac:
        if (isMac(value))
            return std::nullopt;
        return QStringLiteral("err.param.mac");
    }
    // A kind outside the enumerators is refused, so no value passes unchecked.
    return QStringLiteral("err.param.bad");
}

RenderResult BoxCommand::render(const QMap<QString, QString> &values) const
{
    // Values are checked in order; the first fault ends it.
    QList<std::optional<QString>> accepted; // per parameter; absent for a dropped optional
    accepted.reserve(params.size());
    for (const Param &param : params) {
        // A name missing from the map yields an empty string and is treated like an empty field.
        const QString value = trimmed(values.value(param.name));
        if (value.isEmpty()) {
            if (!param.optional)
                return RenderResult::failure({QStringLiteral("err.param.missing"), param.labelKey});
            // The empty entry keeps accepted in step with params; the substitution below uses one
            // index for both.
            accepted.append(std::nullopt);
            continue;
        }
        if (const std::optional<QString> key = validate(value, param.kind))
            return RenderResult::failure({*key, param.labelKey});
        accepted.append(value);
    }

    // One pass over the template: a typed value is never scanned for placeholders again, so
    // text such as "{pass}" typed into one field cannot pull in another field's value.
    QString line;
    const QStringView source(lineTemplate);
    qsizetype at = 0;
    while (at < source.size()) {
        const QStringView rest = source.sliced(at);
        bool substituted = false;
        for (qsizetype i = 0; i < params.size() && !substituted; ++i) {
            const QString placeholder = placeholderOf(params.at(i));
            // With the template "set {a} {b}", a = 5 and b left empty, the walk reaches " {b}" at
            // position 7, skips its four characters and ends with "set 5".
            if (!accepted.at(i)) {
                // An empty optional parameter takes the space before it along.
                if (rest.startsWith(QLatin1Char(' ')) && rest.sliced(1).startsWith(placeholder)) {
                    at += placeholder.size() + 1;
                    substituted = true;
                }
            } else if (rest.startsWith(placeholder)) {
                line += *accepted.at(i);
                at += placeholder.size();
                substituted = true;
            }
        }
        // Text that starts no placeholder is copied one character at a time, which also moves the
        // walk forward on every round.
        if (!substituted)
            line += source.at(at++);
    }

    // The limit counts UTF-8 bytes, not characters: 320 Cyrillic letters take 640 bytes and are
    // one too many. The whole line is at fault, so no parameter is named.
    if (line.toUtf8().size() > maxLineBytes)
        return RenderResult::failure({QStringLiteral("err.line.too_long"), std::nullopt});
    return RenderResult::success(line);
}
