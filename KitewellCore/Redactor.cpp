// SPDX-License-Identifier: GPL-3.0-or-later
#include "Redactor.h"

#include "ConsoleParser.h"

#include <QList>

#include <optional>

namespace Redactor {

namespace {

// Splits at each single space into at most `maxPieces` pieces; the last piece keeps the rest,
// spaces included, and an empty piece between adjacent spaces counts.
QList<QStringView> splitAtMost(QStringView t, int maxPieces)
{
    QList<QStringView> pieces;
    qsizetype from = 0;
    while (pieces.size() < maxPieces - 1) {
        const qsizetype space = t.indexOf(u' ', from);
        if (space < 0)
            break;
        pieces.append(t.sliced(from, space - from));
        from = space + 1;
    }
    pieces.append(t.sliced(from));
    return pieces;
}

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x85:   // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

// A line that starts a secret-bearing command whose secret has not come yet: in a text with
// line breaks the next line may carry it. A line whose secret is already there (if only as the
// mask of an earlier redaction) opens nothing.
bool opensSecret(QStringView t)
{
    if (t == u"wifi" || t == u"token" || t == u"hw write" || t == u"evse creds")
        return true;
    if (t.startsWith(u"evse creds "))
        return splitAtMost(t, 4).size() < 4;
    if (!t.startsWith(u"wifi "))
        return false;
    const QList<QStringView> p = splitAtMost(t, 3);
    return p.size() < 3 && p.at(1) != u"ps";
}

// The masked form of a line that carries a secret (even one that is already the mask), or
// nothing when the line carries none.
std::optional<QString> maskedLine(const QString &text)
{
    const QStringView t = ConsoleParser::trimmed(text);

    if (t.startsWith(u"wifi ")) {
        // "wifi <ssid> <passphrase...>"; "wifi ps on/off" is a catalogue command, not a secret.
        const QList<QStringView> p = splitAtMost(t, 3);
        if (p.size() == 3 && p[1] != u"ps")
            return QStringLiteral("wifi ") + p[1].toString() + u' ' + mask;
    }
    if (t.startsWith(u"evse creds ")) {
        // "evse creds <login> <password...>": the login stays readable.
        const QList<QStringView> p = splitAtMost(t, 4);
        if (p.size() == 4)
            return QStringLiteral("evse creds ") + p[2].toString() + u' ' + mask;
    }
    if (t.startsWith(u"token "))
        return QStringLiteral("token ") + mask;
    if (t.startsWith(u"hw write "))
        return QStringLiteral("hw write ") + mask;
    return std::nullopt;
}

} // namespace

QString redactSent(const QString &text)
{
    // A text with line breaks (a paste) is taken a line at a time: the first line that carries
    // a secret, or starts a command whose secret would follow, ends in the mask, and the mask
    // hides everything after it.
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text.at(i)))
            continue;
        const QString line = text.sliced(start, i - start);
        if (const std::optional<QString> masked = maskedLine(line))
            return text.left(start) + *masked;
        const QStringView t = ConsoleParser::trimmed(line);
        if (opensSecret(t))
            return text.left(start) + t.toString() + u' ' + mask;
        start = i + 1;
    }
    const QString last = text.sliced(start);
    return text.left(start) + maskedLine(last).value_or(last);
}

QString secretOf(const QString &line)
{
    const std::optional<QString> masked = maskedLine(line);
    if (!masked)
        return QString();
    // The masked line keeps the words before the secret exactly as the trimmed line has them.
    const QStringView t = ConsoleParser::trimmed(line);
    return ConsoleParser::trimmed(t.sliced(masked->size() - mask.size())).toString();
}

bool endsLine(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

QStringList secretsIn(const QString &text)
{
    QStringList secrets;
    bool opened = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !endsLine(text.at(i)))
            continue;
        const QString line = text.sliced(start, i - start);
        start = i + 1;
        const QStringView t = ConsoleParser::trimmed(line);
        if (t.isEmpty())
            continue;
        if (opened) {
            secrets.append(t.toString());
            opened = false;
        } else if (const QString secret = secretOf(line); !secret.isEmpty()) {
            secrets.append(secret);
        } else {
            opened = opensSecret(t);
        }
    }
    return secrets;
}

} // namespace Redactor
