#include "Redactor.h"

#include "ConsoleParser.h"

#include <QList>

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

} // namespace

QString redactSent(const QString &text)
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
    return text;
}

} // namespace Redactor
