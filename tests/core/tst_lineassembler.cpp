// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineAssembler.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using Chunks = QList<QByteArray>;
using LinesPerChunk = QList<QStringList>;

// Checks the way from raw bytes to lines of text. A LineAssembler keeps the unfinished tail from
// one feed to the next, so the tests build a new one for each case instead of sharing it. decode
// and stripAnsi are static and are tested without any buffer.
class TestLineAssembler : public QObject
{
    Q_OBJECT

private slots:
    void feedSplitsOnLineFeed_data();
    void feedSplitsOnLineFeed();
    void multibyteCharacterSplitAtEveryByte();
    void decodeRepairsIllFormedUtf8_data();
    void decodeRepairsIllFormedUtf8();
    void stripAnsi_data();
    void stripAnsi();
    void stripAnsiAgreesWithTheExpression();
    void longLineIsCutAfterMaxLine_data();
    void longLineIsCutAfterMaxLine();
    void cutNeverSplitsACharacter();
    void endlessLineComesInBoundedPieces();
    void flushPartial();
};

static const QByteArray esc("\x1b");

void TestLineAssembler::feedSplitsOnLineFeed_data()
{
    // Lines are expected per chunk, so a line that comes too early or too late fails even if the
    // whole text is right.
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<LinesPerChunk>("expected");
    QTest::addColumn<qsizetype>("pending");

    // The line feed ends the line; the CR held over from the chunk before is dropped from the
    // text.
    QTest::newRow("CR LF split between chunks")
        << Chunks{"abc\r", "\n"} << LinesPerChunk{{}, {"abc"}} << qsizetype(0);
    QTest::newRow("inner CR removed") << Chunks{"a\rb\n"} << LinesPerChunk{{"ab"}} << qsizetype(0);
    QTest::newRow("two line feeds give two empty lines")
        << Chunks{"\n\n"} << LinesPerChunk{{"", ""}} << qsizetype(0);
    QTest::newRow("line of only CR is empty")
        << Chunks{"\r\n"} << LinesPerChunk{{""}} << qsizetype(0);
    QTest::newRow("several lines in one chunk, tail pending")
        << Chunks{"one\ntwo\r\nthr"} << LinesPerChunk{{"one", "two"}} << qsizetype(3);
    QTest::newRow("tail completed by next chunk")
        << Chunks{"I (12) wifi: con", "nected\n>> up\n"}
        << LinesPerChunk{{}, {"I (12) wifi: connected", ">> up"}} << qsizetype(0);
    // The letter р is d1 80, and the chunks part between these bytes. Decoding each chunk alone
    // would give replacement characters.
    QTest::newRow("Cyrillic split inside a character")
        << Chunks{QByteArray("ме\xd1"), QByteArray("\x80ежа=Home\n")}
        << LinesPerChunk{{}, {"мережа=Home"}} << qsizetype(0);
    QTest::newRow("colour codes around text")
        << Chunks{esc + "[1;32m" + "OK" + esc + "[0m\n"} << LinesPerChunk{{"OK"}} << qsizetype(0);
    // The first chunk holds just a piece of the code, so codes can be removed only once the line
    // is whole.
    QTest::newRow("colour code split across chunks")
        << Chunks{esc + "[0;3", "1mE (5) x: bad" + esc + "[0m\r\n"}
        << LinesPerChunk{{}, {"E (5) x: bad"}} << qsizetype(0);
    QTest::newRow("empty chunk") << Chunks{"", "x"} << LinesPerChunk{{}, {}} << qsizetype(1);
}

void TestLineAssembler::feedSplitsOnLineFeed()
{
    QFETCH(Chunks, chunks);
    QFETCH(LinesPerChunk, expected);
    QFETCH(qsizetype, pending);

    LineAssembler assembler;
    // A row needs one list in expected for each chunk, as both are read with the same index. An
    // empty list stands for a chunk that completes no line.
    for (qsizetype i = 0; i < chunks.size(); ++i)
        QCOMPARE(assembler.feed(chunks[i]), expected[i]);
    QCOMPARE(assembler.pendingBytes(), pending);
}

void TestLineAssembler::multibyteCharacterSplitAtEveryByte()
{
    // Two-, three- and four-byte characters: however the chunks fall, the text comes out whole.
    const QString text = QStringLiteral("мережа € 😀 ok");
    const QByteArray bytes = text.toUtf8() + "\r\n";
    // Both ends are included: at cut 0 the first chunk is empty, at the full size the second is.
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        LineAssembler assembler;
        QStringList lines = assembler.feed(bytes.first(cut));
        // The lines of both calls are joined because the line feed sits in the second chunk,
        // except at the last cut, where the first chunk holds everything.
        lines += assembler.feed(bytes.sliced(cut));
        QCOMPARE(lines, QStringList{text});
    }
}

void TestLineAssembler::decodeRepairsIllFormedUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    // The literal is split because A is a hex digit and would be read as part of the escape before
    // it.
    QTest::newRow("stray byte") << QByteArray("\xff"
                                              "A")
                                << QStringLiteral("\uFFFDA");
    // The three bytes are a proper start of a four-byte character, so they share one mark.
    QTest::newRow("cut-short sequence is one replacement") << QByteArray("\xf0\x9f\x98"
                                                                         "A")
                                                           << QStringLiteral("\uFFFDA");
    // No valid sequence starts with c0, so the bytes do not belong together and each gets its own
    // mark.
    QTest::newRow("overlong form, each byte")
        << QByteArray("\xc0\xaf") << QStringLiteral("\uFFFD\uFFFD");
    // After ed the next byte may be 80 to 9f. a0 is outside that range, so the sequence breaks at
    // once and the bytes are replaced one by one.
    QTest::newRow("encoded surrogate, each byte")
        << QByteArray("\xed\xa0\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD");
    QTest::newRow("lone continuation between letters")
        << QByteArray("a\x80z") << QStringLiteral("a\uFFFDz");
    QTest::newRow("cut-short three-byte sequence at the end")
        << QByteArray("\xe2\x82") << QStringLiteral("\uFFFD");
    // After f4 the next byte may be at most 8f, so 90 does not continue it.
    QTest::newRow("above U+10FFFF, each byte")
        << QByteArray("\xf4\x90\x80\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD");
    // The CR has to go before colour codes are looked for: while it stands between the digits, the
    // code does not match.
    QTest::newRow("CR inside a colour code")
        << QByteArray("\x1b[0\r;31mok") << QStringLiteral("ok");
    // The length is given because a QByteArray made from a plain literal ends at the first NUL.
    QTest::newRow("NUL byte is kept") << QByteArray("a\0b", 3) << QString(u"a\0b"_qs);
}

void TestLineAssembler::decodeRepairsIllFormedUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(LineAssembler::decode(bytes), text);
}

void TestLineAssembler::stripAnsi_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QString e(QChar(0x1b));
    QTest::newRow("no ESC") << QStringLiteral("plain [0m") << QStringLiteral("plain [0m");
    QTest::newRow("colour") << e + "[0;31mE (1) x" + e + "[0m" << QStringLiteral("E (1) x");
    QTest::newRow("cursor") << e + "[2K" + e + "[Ahi" << QStringLiteral("hi");
    QTest::newRow("no parameters") << e + "[mhi" << QStringLiteral("hi");
    QTest::newRow("OSC stays") << e + "]0;title\ahi" << e + "]0;title\ahi";
    // Without a final letter the sequence is not complete, and its ESC and digits are kept.
    QTest::newRow("unterminated stays") << "a" + e + "[12"
                                        << "a" + e + "[12";
    QTest::newRow("non-letter final stays") << e + "[1~x" << e + "[1~x";
}

void TestLineAssembler::stripAnsi()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(LineAssembler::stripAnsi(text), expected);
}

void TestLineAssembler::stripAnsiAgreesWithTheExpression()
{
    // Colour codes are what this expression matches; random text over the characters that make
    // or break a sequence must lose exactly those.
    const QRegularExpression reference(QStringLiteral("\x1B\\[[0-9;]*[A-Za-z]"));
    // ESC and the bracket are listed twice so that more sequences get started. ж and ٢ are a
    // letter and a digit outside ASCII: a check by Unicode class would accept them, the expression
    // does not.
    const QStringList alphabet = {"\x1B", "\x1B", "[", "[", "0", "9", ";", "m",
                                  "K",    "~",    "]", " ", "ж", "٢", "\a"};
    // The fixed seed draws the same texts in each run, so a failure can be repeated.
    QRandomGenerator random(11);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        // The upper bound is excluded: lengths run from 1 to 15.
        const int length = random.bounded(1, 16);
        for (int i = 0; i < length; ++i)
            text += alphabet[random.bounded(alphabet.size())];
        QString expected = text;
        expected.remove(reference);
        QCOMPARE(LineAssembler::stripAnsi(text), expected);
    }
}

void TestLineAssembler::longLineIsCutAfterMaxLine_data()
{
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<QList<qsizetype>>("lineSizes");
    QTest::addColumn<qsizetype>("pending");

    const QByteArray full(8192, 'x');
    QTest::newRow("exactly maxLine stays pending")
        << Chunks{full} << QList<qsizetype>{} << qsizetype(8192);
    // The line is cut when it exceeds the limit, and all that is held goes out: 8192 + 1 = 8193
    // bytes, with nothing pending.
    QTest::newRow("one byte more is cut")
        << Chunks{full, "y"} << QList<qsizetype>{8193} << qsizetype(0);
    QTest::newRow("forced line after complete lines")
        << Chunks{"ab\n" + full + "y"} << QList<qsizetype>{2, 8193} << qsizetype(0);
    // The line feed does not count towards the limit, so this line ends normally at 8192 bytes.
    QTest::newRow("line feed in time keeps the line whole")
        << Chunks{full, "\n"} << QList<qsizetype>{8192} << qsizetype(0);
}

void TestLineAssembler::longLineIsCutAfterMaxLine()
{
    QFETCH(Chunks, chunks);
    QFETCH(QList<qsizetype>, lineSizes);
    QFETCH(qsizetype, pending);

    LineAssembler assembler;
    // The rows are sized for this default; if it changes, they have to change too.
    QCOMPARE(assembler.maxLine(), 8192);
    QList<qsizetype> sizes;
    for (const QByteArray &chunk : chunks) {
        // Sizes are taken in UTF-8 bytes, the unit of the limit.
        for (const QString &line : assembler.feed(chunk))
            sizes.append(line.toUtf8().size());
    }
    QCOMPARE(sizes, lineSizes);
    QCOMPARE(assembler.pendingBytes(), pending);
}

void TestLineAssembler::cutNeverSplitsACharacter()
{
    // The cut falls after the first byte of "ж": the character waits for the next piece instead
    // of turning into two replacement characters.
    LineAssembler assembler(8);
    // Nine bytes exceed the limit of 8. The eight letters go out, and d0 stays as the one pending
    // byte.
    QCOMPARE(assembler.feed(QByteArray("abcdefgh\xd0")), QStringList{"abcdefgh"});
    QCOMPARE(assembler.pendingBytes(), 1);
    QCOMPARE(assembler.feed(QByteArray("\xb6\n")), QStringList{"ж"});
    // A byte that can never become a character is not held back.
    QCOMPARE(assembler.feed(QByteArray("abcdefgh\xff")), QStringList{"abcdefgh\uFFFD"});
    QCOMPARE(assembler.pendingBytes(), 0);
}

void TestLineAssembler::endlessLineComesInBoundedPieces()
{
    LineAssembler assembler;
    const QByteArray chunk(4096, 'z');
    QList<qsizetype> sizes;
    // Two chunks make 8192 bytes, which still fits; the third makes 12288 and forces the line out.
    // Twenty chunks give six lines from eighteen, and two chunks stay pending.
    for (int i = 0; i < 20; ++i) {
        for (const QString &line : assembler.feed(chunk))
            sizes.append(line.size());
        // The buffer is back within the limit after each call, so input without line feeds cannot
        // make it grow on and on.
        QVERIFY(assembler.pendingBytes() <= assembler.maxLine());
    }
    QCOMPARE(sizes.size(), 6);
    // A piece can pass the limit by one chunk at most: 8192 + 4096 = 12288.
    for (qsizetype size : sizes)
        QVERIFY2(size > 8192 && size <= 12288, QByteArray::number(size));
}

void TestLineAssembler::flushPartial()
{
    LineAssembler assembler;
    // With nothing held the result is no value, which differs from an empty line.
    QCOMPARE(assembler.flushPartial(), std::nullopt);
    QVERIFY(assembler.feed("xy").isEmpty());
    QVERIFY(assembler.feed("z\r").isEmpty());
    QCOMPARE(assembler.flushPartial(), std::optional<QString>(QStringLiteral("xyz")));
    // The first flush emptied the buffer, so the same text does not come out twice.
    QCOMPARE(assembler.flushPartial(), std::nullopt);
    // The line feed of a line already flushed still ends a line, now an empty one.
    QCOMPARE(assembler.feed("\n"), QStringList{""});
}

QTEST_APPLESS_MAIN(TestLineAssembler)
#include "tst_lineassembler.moc"
