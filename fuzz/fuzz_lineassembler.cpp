// SPDX-License-Identifier: GPL-3.0-or-later
// The line assembler fed the same console bytes in different chunkings: however the reads fall,
// the lines are the same, unless a line outgrows the bound and is cut where the bytes happened to
// stop; then the text is still the same. What waits for a line feed never outgrows the bound.

#include "FuzzCheck.h"
#include "LineAssembler.h"

#include <QStringList>

#include <algorithm>

namespace {

// The lines of the input fed in chunks of 1 to maxChunk bytes (all at once without a random
// source), the unfinished last line included. Checks what holds after every chunk.
QStringList feedInChunks(QByteArrayView input, qsizetype maxLine, FuzzRandom *random,
                         qsizetype maxChunk)
{
    LineAssembler assembler(maxLine);
    QStringList all;
    qsizetype at = 0;
    while (at < input.size()) {
        const qsizetype size =
            random ? std::min(1 + random->below(maxChunk), input.size() - at) : input.size();
        const QStringList lines = assembler.feed(input.sliced(at, size));
        FUZZ_CHECK(assembler.pendingBytes() <= maxLine);
        for (const QString &line : lines) {
            FUZZ_CHECK(!line.contains(u'\n') && !line.contains(u'\r'));
            FUZZ_CHECK(line.isValidUtf16());
        }
        all += lines;
        at += size;
    }
    if (const std::optional<QString> rest = assembler.flushPartial())
        all.append(*rest);
    FUZZ_CHECK(assembler.pendingBytes() == 0);
    return all;
}

// A run of more than maxLine bytes between line feeds, the last unfinished run included.
bool holdsOverlongLine(QByteArrayView input, qsizetype maxLine)
{
    qsizetype run = 0;
    for (char c : input) {
        run = c == '\n' ? 0 : run + 1;
        if (run > maxLine)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    FuzzRandom random(input);
    // Small bounds make cutting endless lines common; 4 keeps room for a whole character.
    const qsizetype maxLine = 4 + random.below(300);
    const QStringList whole = feedInChunks(input, maxLine, nullptr, 0);
    const bool overlong = holdsOverlongLine(input, maxLine);
    const bool colour = input.contains('\x1b');
    // Reads of 1 to 4 bytes put a boundary at every place sooner or later; larger ones are usual.
    for (qsizetype maxChunk : {qsizetype(4), qsizetype(64), qsizetype(4096)}) {
        const QStringList chunked = feedInChunks(input, maxLine, &random, maxChunk);
        if (!overlong) {
            FUZZ_CHECK(chunked == whole);
        } else if (!colour) {
            // A cut never falls inside a character, so only the places of the cuts differ. (A
            // cut may split a colour code, which then stays as text: hence the condition.)
            FUZZ_CHECK(chunked.join(QString()) == whole.join(QString()));
        }
    }
    return 0;
}
