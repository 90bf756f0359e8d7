// SPDX-License-Identifier: GPL-3.0-or-later
// The masking of sent lines. Any text redacted twice reads as redacted once; a secret typed into
// any command that carries one (Wi-Fi passphrase, charger password, token, hardware write),
// however it is padded or spaced, never shows in the masked line. In a paste of several lines
// the first line that carries a secret, or starts a command whose secret would follow on the
// next line, ends in the mask; the lines before it stay as they were and nothing after it shows.

#include "ConsoleParser.h"
#include "FuzzCheck.h"
#include "Redactor.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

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
    const QString breaks[] = {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
                              QStringLiteral("\v"), QStringLiteral("\u2028")};
    const QString tail = QStringLiteral("status");
    for (const QString &before : befores) {
        // The input split in two: its own lines, then the command with the rest of the input as
        // its secret, on the same line or the next.
        const qsizetype cut = random.below(text.size() + 1);
        const QString head = text.left(cut);
        const QString pastedSecret = text.mid(cut);
        const QString &lineBreak = breaks[random.below(qsizetype(std::size(breaks)))];
        const QString command =
            random.below(2) == 0 ? ConsoleParser::trimmed(before).toString() + lineBreak : before;
        const QString paste = head + lineBreak + command + pastedSecret + lineBreak + tail;
        const QString pasted = Redactor::redactSent(paste);
        FUZZ_CHECK(Redactor::redactSent(pasted) == pasted);
        FUZZ_CHECK(pasted.endsWith(Redactor::mask));
        // Up to the masked line the paste is unchanged, and none of those lines hides anything
        // when it is sent alone or followed by another line.
        qsizetype masked = pasted.size();
        while (masked > 0 && !breaksLine(pasted.at(masked - 1)))
            --masked;
        FUZZ_CHECK(paste.startsWith(pasted.left(masked)));
        qsizetype from = 0;
        for (qsizetype i = 0; i < masked; ++i) {
            if (!breaksLine(pasted.at(i)))
                continue;
            const QString shown = pasted.sliced(from, i - from) + u'\n' + tail;
            FUZZ_CHECK(Redactor::redactSent(shown) == shown);
            from = i + 1;
        }
        // What shows is the input's own lines and a masked line built from one of them or from
        // the command: a secret found in neither, and not part of the mask, cannot show.
        const QStringView pastedCore = ConsoleParser::trimmed(pastedSecret);
        const bool findable =
            !pastedCore.isEmpty() && !head.contains(pastedCore) && !before.contains(pastedCore) &&
            std::none_of(pastedCore.cbegin(), pastedCore.cend(),
                         [&](QChar c) { return breaksLine(c) || Redactor::mask.contains(c); });
        if (findable)
            FUZZ_CHECK(!pasted.contains(pastedCore));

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
