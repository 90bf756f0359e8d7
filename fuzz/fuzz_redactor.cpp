// The masking of sent lines. Any text redacted twice reads as redacted once; a secret typed into
// any command that carries one (Wi-Fi passphrase, charger password, token, hardware write),
// however it is padded or spaced, never shows in the masked line.

#include "ConsoleParser.h"
#include "FuzzCheck.h"
#include "Redactor.h"

#include <QStringList>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    const QString text = QString::fromUtf8(input);
    FuzzRandom random(input);

    const QString once = Redactor::redactSent(text);
    FUZZ_CHECK(Redactor::redactSent(once) == once);

    // The first word names the network or the login; the rest, as typed, is the secret.
    const qsizetype space = text.indexOf(u' ');
    QString name = space < 0 ? QStringLiteral("net") : text.left(space);
    const QString secret = space < 0 ? text : text.mid(space + 1);
    // "wifi ps on" is the power-save command, and a network cannot be called "ps"; nor can a
    // network or login name hold a line break (the command is refused before it is sent).
    const auto breaksLine = [](QChar c) {
        return c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == QChar(0x85) ||
               c == QChar(0x2028) || c == QChar(0x2029);
    };
    if (name == u"ps" || std::any_of(name.cbegin(), name.cend(), breaksLine))
        name = QStringLiteral("net");
    const QStringView core = ConsoleParser::trimmed(secret);
    const QStringList pads{QString(), QStringLiteral(" "), QStringLiteral("\t "),
                           QStringLiteral("\u00a0"), QStringLiteral("\u3000")};
    // What comes before the secret in each command that carries one.
    const QStringList befores{QStringLiteral("wifi ") + name + u' ',
                              QStringLiteral("evse creds ") + name + u' ', QStringLiteral("token "),
                              QStringLiteral("hw write ")};
    for (const QString &before : befores) {
        const QString line =
            pads[random.below(pads.size())] + before + secret + pads[random.below(pads.size())];
        const QString redacted = Redactor::redactSent(line);
        FUZZ_CHECK(Redactor::redactSent(redacted) == redacted);
        // A secret of nothing but spaces is no secret; one that is part of what may stay
        // visible (the command words, the name, the mask) cannot be looked for.
        if (core.isEmpty() || (before + Redactor::mask).contains(core))
            continue;
        FUZZ_CHECK(!redacted.contains(core));
        FUZZ_CHECK(redacted.endsWith(Redactor::mask));
    }
    return 0;
}
