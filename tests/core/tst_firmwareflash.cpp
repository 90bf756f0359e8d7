// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirmwareFlash.h"

#include <QCryptographicHash>
#include <QTest>

using namespace FirmwareFlash;

namespace FirmwareFlash {
// QCOMPARE calls this overload to print both replies on a mismatch. It stands in the namespace of
// Reply because Qt Test finds it by argument-dependent lookup.
char *toString(const Reply &reply)
{
    // Indexed by the numeric value of Reply::Kind, so the order must follow the enum. A kind added
    // there without a name here would read the wrong entry or run past the end.
    static const char *names[] = {"pong", "uid", "fail", "ready", "ok", "done", "flush", "other"};
    const QByteArray text = QByteArray(names[int(reply.kind)]) + "(" + reply.text.toUtf8() + ")";
    // Qt Test releases the result with delete[], so it has to be a qstrdup copy. The buffer of
    // text is gone once the function returns.
    return qstrdup(text.constData());
}
} // namespace FirmwareFlash

// Qt Test pairs each slot with the one of the same name plus _data and runs it once per row, so
// both must be renamed together. QFETCH looks columns up by name and type, which ties its
// variables to the addColumn strings.
class TestFirmwareFlash : public QObject
{
    Q_OBJECT

private slots:
    void classifiesReplies_data();
    void classifiesReplies();
    void normalizesCodes_data();
    void normalizesCodes();
    void recognisesWellFormedCodes_data();
    void recognisesWellFormedCodes();
    void recognisesPiecesOfTheUid_data();
    void recognisesPiecesOfTheUid();
    void hintsTheChipFamily();
    void verifiesSizeAndDigest();
    void countsBlocks_data();
    void countsBlocks();
    void mapsFailureReasons_data();
    void mapsFailureReasons();
};

void TestFirmwareFlash::classifiesReplies_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<Reply>("expected");
    const Reply other = Reply::of(Reply::Kind::other);

    // Spaces and tabs around a word are dropped before matching, but case counts: "  READY\t" is
    // ready while "ready" is other.
    QTest::newRow("ready padded") << "  READY\t" << Reply::of(Reply::Kind::ready);
    QTest::newRow("ready lower") << "ready" << other;
    QTest::newRow("ok trailing space") << "OK " << Reply::of(Reply::Kind::ok);
    QTest::newRow("okay") << "OKAY" << other;
    QTest::newRow("ok lower") << "ok" << other;
    QTest::newRow("done") << "DONE" << Reply::of(Reply::Kind::done);
    QTest::newRow("empty") << "" << other;
    // A pong needs a version: the text is what follows the word, trimmed to "2.4.1" here. With
    // nothing but blanks after it the line is other.
    QTest::newRow("pong version") << "PONG  2.4.1 " << Reply::pong("2.4.1");
    QTest::newRow("pong alone") << "PONG" << other;
    QTest::newRow("pong spaces") << "PONG   " << other;
    // No-break and em spaces count as blank too, so they cannot pass for a version.
    QTest::newRow("pong nbsp") << QString("PONG \u00a0\u2003") << other;
    QTest::newRow("uid") << "UID LN-7CDFA10B223E" << Reply::uid("LN-7CDFA10B223E");
    QTest::newRow("uid padded") << "\tUID   LN-1 " << Reply::uid("LN-1");
    // The value must begin with LN-, otherwise the line is no uid reply.
    QTest::newRow("uid no prefix") << "UID 7CDFA10B223E" << other;
    QTest::newRow("uid alone") << "UID" << other;
    // Unlike PONG and UID, a bare FAIL still counts, with an empty reason. FAILED does not,
    // because the word has to end there.
    QTest::newRow("fail alone") << "FAIL" << Reply::fail("");
    QTest::newRow("fail reason") << "FAIL  write 0x10000" << Reply::fail("write 0x10000");
    QTest::newRow("failed") << "FAILED" << other;
    QTest::newRow("flush") << "FLUSH" << Reply::of(Reply::Kind::flush);
    // FLUSH is matched as a prefix, and what follows it is not kept in the reply.
    QTest::newRow("flushing") << "FLUSHING 3" << Reply::of(Reply::Kind::flush);
    // The keyword has to open the line; one inside a log message must not be taken for an answer.
    QTest::newRow("log line") << "I (1234) ota: READY" << other;
    // A line break is not trimmed, so the text is not the bare word.
    QTest::newRow("ready with cr") << "READY\r" << other;
}

void TestFirmwareFlash::classifiesReplies()
{
    QFETCH(QString, line);
    QFETCH(Reply, expected);
    QCOMPARE(classify(line), expected);
}

void TestFirmwareFlash::normalizesCodes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("separators") << "ab-c d\te\nfgh"
                                << "ABCDEFGH";
    QTest::newRow("unicode space") << QString("AB\u2003CD") << "ABCD";
    // Only white space and hyphens are removed. Other characters stay, so that a mistyped code is
    // rejected later instead of shrinking into a different one.
    QTest::newRow("dot survives") << "ab.cd_ef"
                                  << "AB.CD_EF";
    // Upper-casing can lengthen the text: six characters become seven here, so a length is only
    // meaningful after normalizing.
    QTest::newRow("full upper-casing") << QString("stra\u00dfe") << "STRASSE";
    QTest::newRow("empty") << ""
                           << "";
}

void TestFirmwareFlash::normalizesCodes()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(normalizeCode(typed), expected);
}

void TestFirmwareFlash::recognisesWellFormedCodes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("expected");
    // The check works on the normalized text: 7kxq-4pmt becomes 7KXQ4PMT, eight characters.
    QTest::newRow("lower with hyphen") << "7kxq-4pmt" << true;
    QTest::newRow("upper with space") << "7KXQ 4PMT" << true;
    QTest::newRow("whole alphabet edges") << "2ZZZZZZ2" << true;
    QTest::newRow("seven") << "7KXQ4PM" << false;
    QTest::newRow("nine") << "7KXQ4PMTA" << false;
    // This row and the dot and 0 rows have the right length of eight, so the one bad character
    // alone must reject them.
    QTest::newRow("letter B") << "7KXQ4PMB" << false;
    QTest::newRow("dot") << "7KXQ.4PM" << false;
    QTest::newRow("digit 0") << "7KXQ4PM0" << false;
    QTest::newRow("empty") << "" << false;
}

void TestFirmwareFlash::recognisesWellFormedCodes()
{
    QFETCH(QString, typed);
    QFETCH(bool, expected);
    QCOMPARE(looksLikeCode(typed), expected);
}

void TestFirmwareFlash::recognisesPiecesOfTheUid_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<bool>("expected");
    // Normalized to 7CDFA10B, which is found in 7CDFA10B223E.
    QTest::newRow("eight digits, lower, hyphen") << "7cdf-a10b"
                                                 << "LN-7CDFA10B223E" << true;
    // These digits do occur in the uid, but fewer than eight are not enough for a match.
    QTest::newRow("seven digits") << "7cdfa10"
                                  << "LN-7CDFA10B223E" << false;
    QTest::newRow("not in uid") << "7KXQ4PMT"
                                << "LN-7CDFA10B223E" << false;
    QTest::newRow("lower-case uid") << "A10B223E"
                                    << "ln-7cdfa10b223e" << true;
    // The prefix is removed before searching, so a code cannot straddle it.
    QTest::newRow("across prefix") << "LN7CDFA1"
                                   << "LN-7CDFA10B223E" << false;
    // The prefix is taken out in the middle as well: AB12LN-CD34 turns into AB12CD34, which then
    // matches.
    QTest::newRow("across removed prefix") << "AB12CD34"
                                           << "AB12LN-CD34" << true;
}

void TestFirmwareFlash::recognisesPiecesOfTheUid()
{
    QFETCH(QString, typed);
    QFETCH(QString, uid);
    QFETCH(bool, expected);
    QCOMPARE(isUidPart(typed, uid), expected);
}

void TestFirmwareFlash::hintsTheChipFamily()
{
    QCOMPARE(chip(UsbChip::espNative), std::optional<QString>("s3"));
    QCOMPARE(chip(UsbChip::cp210x), std::optional<QString>("classic"));
    QCOMPARE(chip(UsbChip::ch340), std::optional<QString>("classic"));
    QCOMPARE(chip(UsbChip::ftdi), std::optional<QString>("classic"));
    // An unknown chip gives an empty optional, not a default family.
    QCOMPARE(chip(UsbChip::unknown), std::nullopt);
}

void TestFirmwareFlash::verifiesSizeAndDigest()
{
    QByteArray image(3000, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7);
    // toHex() yields lower-case digits; the upper-case check below shows that the case of the
    // digest does not matter.
    const QString md5 =
        QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex());

    QVERIFY(verify(image, image.size(), md5));
    QVERIFY(verify(image, image.size(), md5.toUpper()));
    // The digest is right in these two checks, so the declared size alone must cause the refusal.
    QVERIFY(!verify(image, image.size() + 1, md5));
    QVERIFY(!verify(image, image.size() - 1, md5));
    QVERIFY(!verify(image.left(2999), image.size(), md5));
    QByteArray flipped = image;
    // One flipped bit leaves the size at 3000, so only the digest can reveal it.
    flipped[1500] = char(flipped[1500] ^ 1);
    QVERIFY(!verify(flipped, image.size(), md5));
    // An empty digest is a mismatch, not a request to skip the check, and a trailing space is not
    // trimmed away.
    QVERIFY(!verify(image, image.size(), ""));
    QVERIFY(!verify(image, image.size(), md5 + " "));
    // This is the MD5 of empty input, so an image of zero bytes verifies when its size is given as
    // 0.
    QVERIFY(verify({}, 0, "d41d8cd98f00b204e9800998ecf8427e"));
}

void TestFirmwareFlash::countsBlocks_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("expected");
    // Blocks hold 1024 bytes and a started block counts whole: 1025 bytes need 2. Zero and
    // negative sizes give 0.
    QTest::newRow("0") << qint64(0) << qint64(0);
    QTest::newRow("1") << qint64(1) << qint64(1);
    QTest::newRow("1024") << qint64(1024) << qint64(1);
    QTest::newRow("1025") << qint64(1025) << qint64(2);
    QTest::newRow("2 MB") << qint64(2 * 1024 * 1024) << qint64(2048);
    QTest::newRow("negative") << qint64(-5000) << qint64(0);
    // The largest qint64 is not a multiple of 1024, hence the quotient plus 1. Rounding up by
    // adding 1023 before dividing would overflow here.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max()
                             << std::numeric_limits<qint64>::max() / 1024 + 1;
}

void TestFirmwareFlash::countsBlocks()
{
    QFETCH(qint64, size);
    QFETCH(qint64, expected);
    QCOMPARE(blockCount(size), expected);
}

void TestFirmwareFlash::mapsFailureReasons_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("key");
    // The key is chosen by how the reason starts, ignoring case; text after the matched start
    // plays no part.
    QTest::newRow("begin") << "begin failed"
                           << "fw.fail.begin";
    QTest::newRow("timeout") << "timeout waiting"
                             << "fw.fail.timeout";
    QTest::newRow("stalled caps") << "STALLED"
                                  << "fw.fail.timeout";
    QTest::newRow("write") << "Write error at 0x1000"
                           << "fw.fail.write";
    // A prefix need not be a whole word, so "endless" falls under end.
    QTest::newRow("endless") << "endless"
                             << "fw.fail.end";
    QTest::newRow("empty") << ""
                           << "fw.fail.other";
    QTest::newRow("crc") << "crc"
                         << "fw.fail.other";
    QTest::newRow("not a prefix") << "late write"
                                  << "fw.fail.other";
}

void TestFirmwareFlash::mapsFailureReasons()
{
    QFETCH(QString, reason);
    QFETCH(QString, key);
    QCOMPARE(failKey(reason), key);
    // Each mapped key must also be listed in failKeys(), so a new key has to be added in both
    // places.
    QVERIFY(failKeys().contains(key));
}

// Runs the tests without creating an application object. The moc include after it is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_APPLESS_MAIN(TestFirmwareFlash)
#include "tst_firmwareflash.moc"
