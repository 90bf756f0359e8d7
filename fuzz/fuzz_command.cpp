// SPDX-License-Identifier: GPL-3.0-or-later
// Typed values through the command cards' rendering and the Wi-Fi credentials builder. The input
// picks a command with its first byte; the rest, split at NUL bytes, gives the values in the
// order of the parameters. A rendered line is one console line that fits the box, built from
// the template by putting each value in its place; every value in it was in range; a refusal
// names a parameter of the command; a password never shows once the line is masked.

#include "CommandCatalog.h"
#include "ConsoleParser.h"
#include "FuzzCheck.h"
#include "Redactor.h"
#include "WifiCommand.h"

#include <QRegularExpression>

namespace {

bool isLineBreakFree(const QString &line)
{
    return !line.contains(u'\n') && !line.contains(u'\r');
}

bool matches(const QString &pattern, const QString &value)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(value).hasMatch();
}

bool fitsInteger(const QString &value, qint64 lower, qint64 upper)
{
    bool ok = false;
    const qint64 n = value.toLongLong(&ok);
    return matches(QStringLiteral("[+-]?[0-9]+"), value) && ok && n >= lower && n <= upper;
}

bool isIpv4(const QString &value)
{
    const QStringList parts = value.split(u'.');
    return parts.size() == 4 && std::all_of(parts.begin(), parts.end(), [](const QString &part) {
               return fitsInteger(part, 0, 255);
           });
}

// Whether an accepted value is what its kind allows, judged without the validation under test.
bool inRange(const QString &value, const ParamKind &kind)
{
    switch (kind.kind) {
    case ParamKind::Case::integer:
        return fitsInteger(value, kind.lower, kind.upper);
    case ParamKind::Case::choice:
        return kind.choices.contains(value);
    case ParamKind::Case::text:
        return isLineBreakFree(value);
    case ParamKind::Case::ipv4:
        return isIpv4(value);
    case ParamKind::Case::ipPort: {
        // Empty pieces do not count: "192.168.1.10::5140" is taken as address and port.
        const QStringList parts = value.split(u':', Qt::SkipEmptyParts);
        return parts.size() == 2 && isIpv4(parts[0]) && fitsInteger(parts[1], 1, 65535);
    }
    case ParamKind::Case::mac:
        return matches(QStringLiteral("([0-9A-Fa-f]{2}:){5}[0-9A-Fa-f]{2}"), value);
    }
    return false;
}

// The template's text with each "{name}" replaced by its value, and " {name}" dropped for an
// optional parameter left empty: the template is cut into pieces first, so a value is never
// read as a placeholder.
QString expectedLine(const BoxCommand &command, const QMap<QString, QString> &values)
{
    static const QRegularExpression placeholder(QStringLiteral(" ?\\{([a-z_]+)\\}"));
    QString line;
    qsizetype at = 0;
    QRegularExpressionMatchIterator it = placeholder.globalMatch(command.lineTemplate);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        line += command.lineTemplate.mid(at, match.capturedStart() - at);
        const QString value = values.value(match.captured(1));
        if (!value.isEmpty())
            line += match.captured(0).startsWith(u' ') ? u' ' + value : value;
        at = match.capturedEnd();
    }
    return line + command.lineTemplate.mid(at);
}

void checkCommand(const BoxCommand &command, const QList<QString> &typed)
{
    QMap<QString, QString> values;
    QMap<QString, QString> trimmedValues;
    for (qsizetype i = 0; i < command.params.size() && i < typed.size(); ++i) {
        values.insert(command.params[i].name, typed[i]);
        trimmedValues.insert(command.params[i].name, BoxCommand::trimmed(typed[i]));
    }
    const RenderResult result = command.render(values);
    FUZZ_CHECK(result.ok() != result.error.has_value());
    const QString expected = expectedLine(command, trimmedValues);
    if (!result.ok()) {
        const CommandError &error = *result.error;
        FUZZ_CHECK(!error.key.isEmpty());
        if (error.param) {
            FUZZ_CHECK(std::any_of(command.params.begin(), command.params.end(),
                                   [&](const Param &p) { return p.labelKey == *error.param; }));
        } else {
            FUZZ_CHECK(error.key == u"err.line.too_long");
            FUZZ_CHECK(expected.toUtf8().size() > BoxCommand::maxLineBytes);
        }
        return;
    }
    const QString &line = *result.line;
    FUZZ_CHECK(isLineBreakFree(line));
    FUZZ_CHECK(line.toUtf8().size() <= BoxCommand::maxLineBytes);
    FUZZ_CHECK(line == expected);
    for (const Param &param : command.params) {
        const QString value = trimmedValues.value(param.name);
        FUZZ_CHECK(value.isEmpty() ? param.optional : inRange(value, param.kind));
    }
    if (command.id == u"evse_creds") {
        const QString password = trimmedValues.value(QStringLiteral("pass"));
        const QString visible = QStringLiteral("evse creds ") +
                                trimmedValues.value(QStringLiteral("user")) + u' ' + Redactor::mask;
        if (!visible.contains(password))
            FUZZ_CHECK(!Redactor::redactSent(line).contains(password));
    }
}

void checkWifi(const QString &ssid, const QString &password)
{
    const RenderResult result = WifiCommand::render(ssid, password);
    FUZZ_CHECK(result.ok() != result.error.has_value());
    if (!result.ok()) {
        FUZZ_CHECK(result.error->key.startsWith(u"err.") && !result.error->param);
        return;
    }
    const QString &line = *result.line;
    FUZZ_CHECK(line == QStringLiteral("wifi ") + ssid + u' ' + password);
    FUZZ_CHECK(isLineBreakFree(line));
    FUZZ_CHECK(!ssid.isEmpty() && !ssid.contains(u' ') && ssid != u"ps");
    FUZZ_CHECK(ssid.toUtf8().size() <= 32);
    FUZZ_CHECK(password.toUtf8().size() >= 8 && password.toUtf8().size() <= 63);
    const QStringView core = ConsoleParser::trimmed(password);
    if (!core.isEmpty() && !(QStringLiteral("wifi ") + ssid + u' ' + Redactor::mask).contains(core))
        FUZZ_CHECK(!Redactor::redactSent(line).contains(core));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QList<BoxCommand> &all = CommandCatalog::all();
    QList<QString> typed;
    for (const QByteArray &part :
         QByteArray(reinterpret_cast<const char *>(data) + 1, qsizetype(size) - 1).split('\0'))
        typed.append(QString::fromUtf8(part));
    const qsizetype pick = data[0] % (all.size() + 1);
    if (pick < all.size())
        checkCommand(all[pick], typed);
    else
        checkWifi(typed.value(0), typed.value(1));
    return 0;
}
