// SPDX-License-Identifier: GPL-3.0-or-later
// Random and malformed input through the console intake, the offer decoder, the answer printer,
// the redaction and the report: nothing may crash, and the bounds must hold. Seeded, so a failure
// can be replayed with KITEWELL_FUZZ_SEED.

#include "BoxState.h"
#include "ConsoleParser.h"
#include "FirmwareFlash.h"
#include "LanCatalog.h"
#include "LineAssembler.h"
#include "Redactor.h"
#include "SupportReport.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using namespace FirmwareFlash;

namespace {

// Upper bound for one chunk of random input. The line length check in consoleIntakeKeepsItsBounds
// relies on it, so no larger chunk may be fed there.
constexpr qsizetype maxChunk = 4096;

// Pieces that make random input reach the interesting branches.
const QList<QByteArray> &fragments()
{
    // Line ends, escape sequences, keywords and pieces of messages, mixed with broken UTF-8: a
    // lone 0xff, sequences cut short, an encoded surrogate (ed a0 80) and an overlong form (c0
    // af). Purely random bytes would seldom form any of these.
    static const QList<QByteArray> list{"\n",
                                        "\r\n",
                                        "\r",
                                        "\x1b[0;31m",
                                        "\x1b[0m",
                                        "\x1b]0;title\x07",
                                        "\xff",
                                        "\xc3",
                                        "\xe2\x82",
                                        "\xf0\x9f\x98",
                                        "\xed\xa0\x80",
                                        "\xc0\xaf",
                                        "READY",
                                        "OK",
                                        "DONE",
                                        "PONG ",
                                        "UID LN-",
                                        "FAIL ",
                                        "FLUSH",
                                        "ets ",
                                        "ESP-ROM:",
                                        "Build:2024",
                                        "!! ",
                                        "E (",
                                        "W (",
                                        ">>",
                                        "Guru Meditation",
                                        "status: {",
                                        "key=",
                                        "=",
                                        "|",
                                        "мережа=",
                                        "rssi=-",
                                        "\t",
                                        "\xc2\xa0",
                                        "STA відвалився: причина ",
                                        "201 (NO_AP)",
                                        "(",
                                        ")",
                                        ", RSSI був -7",
                                        ", BSSID aa:bb"};
    return list;
}

// Each value comes from one seeded generator, so the output depends on the seed and on the order
// of calls. Adding or moving a draw changes all input after it, and an old seed then no longer
// replays the same failure.
class Fuzzer
{
public:
    explicit Fuzzer(quint32 seed) : m_rng(seed) {}

    // Gives 0 to n - 1, so n must be positive.
    int below(int n) { return int(m_rng.bounded(n)); }
    // below(100) gives 0 to 99, so chance(20) holds for the 20 values 0 to 19.
    bool chance(int percent) { return below(100) < percent; }

    QByteArray bytes(qsizetype maxSize)
    {
        QByteArray out;
        // The + 1 lets the size reach maxSize itself; 0 is possible too and gives empty input.
        const qsizetype size = below(int(maxSize) + 1);
        while (out.size() < size) {
            // Of ten picks, 0 to 3 add a fragment, 4 to 6 any byte and 7 to 9 a lower-case letter.
            const int pick = below(10);
            if (pick < 4)
                out += fragments()[below(int(fragments().size()))];
            else if (pick < 7)
                out += char(below(256));
            else
                out += char('a' + below(26));
        }
        // The last fragment may overshoot the size. Cutting it keeps the promised bound and may
        // split a multi-byte character, which is welcome input here.
        return out.left(size);
    }

    // A console line made to hit the parsers: drop reports, fields, status and banner lines.
    QString consoleLine()
    {
        // Values 4 and 5 both reach the default, so a third of the lines are free random text and
        // each other form gets a sixth.
        switch (below(6)) {
        case 0:
            return QStringLiteral("STA відвалився: причина %1 (%2)%3")
                .arg(m_rng.generate64() % 100000)
                .arg(QString::fromUtf8(bytes(12)))
                .arg(chance(50) ? QStringLiteral(", RSSI був -%1, BSSID x").arg(below(100))
                                : QString());
        case 1:
            // Up to 5000 different k names, to press against the limit on stored fields.
            return QStringLiteral("k%1=v%2 | мережа=%3")
                .arg(below(5000))
                .arg(below(9))
                .arg(below(9));
        case 2:
            return QStringLiteral(">> status: {") + QString::fromUtf8(bytes(40));
        case 3:
            return QStringLiteral("ets Jun  8 2016");
        default:
            return QString::fromUtf8(bytes(200));
        }
    }

    QString word()
    {
        // Some entries are empty or blank themselves, so joined lines get runs of mixed white
        // space and words that vanish when trimmed.
        static const QStringList words{"wifi", "evse", "creds", "token", "hw",     "write",
                                       "ps",   "on",   "",      "\t",    "\u00a0", "\u2022",
                                       "\n",   "LN-1", "ab",    "-"};
        return chance(70) ? words[below(int(words.size()))] : QString::fromUtf8(bytes(6));
    }

    // Words joined by one or more spaces, sometimes padded: lines the redaction must handle.
    QString sentLine()
    {
        QString line = chance(20) ? QStringLiteral(" ") : QString();
        const int n = below(7);
        for (int i = 0; i < n; ++i)
            line += word() + QString(1 + (chance(20) ? 1 : 0), u' ');
        // Each word is followed by a space, so an untrimmed line with words ends in one or two
        // blanks.
        return chance(50) ? line.trimmed() : line;
    }

    QByteArray deepJson(int depth)
    {
        // One kind of bracket is used for the whole document: depth 2 gives [[1]] or
        // {"a":{"a":1}}.
        const bool object = chance(50);
        QByteArray open;
        QByteArray close;
        for (int i = 0; i < depth; ++i) {
            open += object ? "{\"a\":" : "[";
            close += object ? "}" : "]";
        }
        QByteArray doc = open + "1" + close;
        // below() stays under the size, so a cut document always lacks at least its last
        // character.
        return chance(30) ? doc.left(below(int(doc.size()))) : doc;
    }

private:
    QRandomGenerator m_rng;
};

quint32 seed()
{
    bool ok = false;
    // ok turns false when the variable is unset or not a number, and the fixed default applies.
    // Testing ok instead of the value keeps 0 usable as a seed.
    const quint32 fromEnv = qEnvironmentVariable("KITEWELL_FUZZ_SEED").toUInt(&ok);
    return ok ? fromEnv : 20240305u;
}

} // namespace

// Each test builds its own Fuzzer from the seed plus its own offset, so it sees the same input
// whether it runs alone or after the others. Keep the offsets distinct, or two tests draw the same
// sequence.
class TestFuzz : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the other slots, so the seed is in the log even when a later check
    // fails.
    void initTestCase() { qInfo("fuzz seed %u (set KITEWELL_FUZZ_SEED to replay)", seed()); }
    void consoleIntakeKeepsItsBounds();
    void assemblerLosesNoText();
    void repliesKeepTheirPromises();
    void offerAnswersNeverFail();
    void prettyNeverFails();
    void redactionIsStableAndHidesSecrets();
    void reportRendersAnyState();
};

void TestFuzz::consoleIntakeKeepsItsBounds()
{
    Fuzzer fz(seed());
    LineAssembler assembler;
    BoxState state;
    // A fixed start instead of the current time, so that a replay sees the same timestamps.
    QDateTime at = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    qint64 ingested = 0;

    for (int round = 0; round < 400; ++round) {
        QByteArray chunk = fz.bytes(maxChunk);
        // Without a line feed the assembler has to break the line itself, or the pending bytes
        // would grow past the bound checked below.
        if (fz.chance(10))
            chunk = QByteArray(maxChunk, 'x'); // an endless line
        const QStringList lines = assembler.feed(chunk);
        QVERIFY(assembler.pendingBytes() <= LineAssembler::defaultMaxLine);
        for (const QString &line : lines) {
            QVERIFY(!line.contains(u'\n'));
            QVERIFY(!line.contains(u'\r'));
            // Must hold for ill-formed UTF-8 and for characters split between two chunks as well.
            QVERIFY(line.isValidUtf16());
            // A forced line holds at most the bound plus one chunk; each byte gives at most one
            // UTF-16 unit.
            QVERIFY(line.size() <= LineAssembler::defaultMaxLine + maxChunk);
            state.ingest(line, at);
            ++ingested;
        }
        // Random chunks seldom form whole messages, so 20 shaped lines per round drive the state
        // parsers directly, past the assembler.
        for (int i = 0; i < 20; ++i) {
            state.ingest(fz.consoleLine(), at);
            ++ingested;
        }
        // Time moves on by 0 to 4999 ms and never back, which the order check on boots below
        // depends on. Equal times can occur, hence its <=.
        at = at.addMSecs(fz.below(5000));
    }

    QVERIFY(state.wifiDrops.size() <= BoxState::maxWifiDrops);
    // 400 rounds of 20 lines give 8000, and about a sixth, some 1300, are drop reports. If the
    // limit is raised near that number, the rounds must grow too.
    QCOMPARE(state.wifiDrops.size(), BoxState::maxWifiDrops); // the generator makes plenty
    QVERIFY(state.fields.size() <= BoxState::maxFields);
    // fieldOrder and fields must hold the same keys. Equal sizes, no duplicates and each ordered
    // key found in fields prove that together.
    QCOMPARE(state.fieldOrder.size(), state.fields.size());
    QCOMPARE(QSet<QString>(state.fieldOrder.begin(), state.fieldOrder.end()).size(),
             state.fieldOrder.size());
    for (const QString &key : state.fieldOrder)
        QVERIFY(state.fields.contains(key));
    // One ingested line may add at most one error.
    QVERIFY(state.errors >= 0 && state.errors <= ingested);
    for (qsizetype i = 1; i < state.boots.size(); ++i)
        QVERIFY(state.boots[i - 1] <= state.boots[i]);
    QVERIFY(state.lastLineAt.has_value());
}

void TestFuzz::assemblerLosesNoText()
{
    // With plain text the lines, joined again, are exactly the input without its line feeds,
    // however the chunks fall and however long the lines run.
    Fuzzer fz(seed() + 1);
    // A bound other than the default, to check that the constructor argument is what limits the
    // pending bytes.
    LineAssembler assembler(512);
    QByteArray sent;
    QByteArray received;
    for (int round = 0; round < 300; ++round) {
        QByteArray chunk(fz.below(2000), Qt::Uninitialized);
        // '!' plus 0 to 89 runs from '!' to 'z': plain ASCII with no blank, carriage return or
        // escape that the assembler could strip. This makes the exact comparison valid and
        // toLatin1() lossless.
        for (char &c : chunk)
            c = fz.chance(2) ? '\n' : char('!' + fz.below(90));
        sent += chunk;
        for (const QString &line : assembler.feed(chunk))
            received += line.toLatin1();
        QVERIFY(assembler.pendingBytes() <= 512);
    }
    // Text after the last line feed is still held back. Without this flush it would be missing
    // from received.
    if (const std::optional<QString> tail = assembler.flushPartial())
        received += tail->toLatin1();
    QCOMPARE(received, sent.replace('\n', QByteArray()));
}

void TestFuzz::repliesKeepTheirPromises()
{
    Fuzzer fz(seed() + 2);
    for (int i = 0; i < 5000; ++i) {
        const QString line = QString::fromUtf8(fz.bytes(40));
        const Reply reply = classify(line);
        // The text rules by kind: a pong has a version, a uid starts with LN-, a fail may or may
        // not have a reason, and the rest carry no text.
        if (reply.kind == Reply::Kind::pong)
            QVERIFY(!reply.text.isEmpty());
        if (reply.kind == Reply::Kind::uid)
            QVERIFY(reply.text.startsWith(u"LN-"));
        if (reply.kind != Reply::Kind::pong && reply.kind != Reply::Kind::uid &&
            reply.kind != Reply::Kind::fail)
            QVERIFY(reply.text.isEmpty());
        // Called with the text of any kind, not only of a fail, since each string must map to a
        // listed key.
        QVERIFY(failKeys().contains(failKey(reply.text)));
        // Normalizing twice must change nothing, so callers may pass a code that is already
        // normalized.
        QCOMPARE(normalizeCode(normalizeCode(line)), normalizeCode(line));
        if (looksLikeCode(line))
            QCOMPARE(normalizeCode(line).size(), codeLength);
    }
}

void TestFuzz::offerAnswersNeverFail()
{
    Fuzzer fz(seed() + 3);
    // A complete, valid offer. The cut and altered bodies below start from it, and the last check
    // of this test confirms that it is accepted unaltered.
    const QByteArray offer = R"({"update":true,"uid":"LN-1","version":"2.5.0","size":4096,)"
                             R"("md5":"0cc175b9c0f1b6a831c399e269772661","url":"http://h/i"})";
    // 200 is listed three times because only then does the body decide the outcome. 0 and -1 stand
    // outside the HTTP range.
    const QList<int> statuses{0, 200, 200, 200, 404, 409, 429, 500, 302, -1};
    for (int i = 0; i < 3000; ++i) {
        QByteArray body;
        switch (fz.below(4)) {
        case 0:
            body = fz.bytes(300);
            break;
        case 1:
            body = offer.left(fz.below(int(offer.size()) + 1)); // cut short
            break;
        case 2:
            body = fz.deepJson(1 + fz.below(3000));
            break;
        default:
            body = offer;
            // The new byte may equal the old one or fall inside a string value, so the body can
            // still be a valid offer.
            body[fz.below(int(body.size()))] = char(fz.below(256));
        }
        const int status = statuses[fz.below(int(statuses.size()))];
        const OfferResult result = parseOffer(status, body);
        const std::optional<OfferFailure> failure = offerFailure(result);
        switch (status) {
        case 200:
            // A 200 whose body cannot be used is reported as server(200), so these three results
            // are the only ones allowed.
            QVERIFY(result.kind == OfferResult::Kind::update ||
                    result.kind == OfferResult::Kind::upToDate ||
                    result == OfferResult::server(200));
            QCOMPARE(result.kind == OfferResult::Kind::update, result.offer.has_value());
            break;
        case 429:
            QCOMPARE(result.kind, OfferResult::Kind::tooManyAttempts);
            // The detail must be there whatever the body holds, even when it is no JSON at all.
            QVERIFY(failure && !failure->detail->isEmpty());
            break;
        case 404:
        case 409:
            QVERIFY(failure.has_value());
            break;
        default:
            // For other statuses the body has no say: a valid offer sent with 500 still gives
            // server(500).
            QCOMPARE(result, OfferResult::server(status));
        }
    }
    QCOMPARE(parseOffer(200, offer).kind, OfferResult::Kind::update);
}

void TestFuzz::prettyNeverFails()
{
    Fuzzer fz(seed() + 4);
    for (int i = 0; i < 400; ++i) {
        const QByteArray data = fz.chance(50) ? fz.bytes(500) : fz.deepJson(1 + fz.below(3000));
        const QString text = LanCatalog::pretty(data);
        // The same Qt parser serves as the reference, so pretty() must agree with it on what
        // counts as JSON, including nesting it refuses as too deep.
        const QJsonDocument doc = QJsonDocument::fromJson(data);
        if (doc.isNull())
            QCOMPARE(text, QString::fromUtf8(data)); // shown as received
        else
            QCOMPARE(QJsonDocument::fromJson(text.toUtf8()), doc); // same value, new layout
    }
}

void TestFuzz::redactionIsStableAndHidesSecrets()
{
    Fuzzer fz(seed() + 5);
    const QString secret = QStringLiteral("S3CR3T");
    for (int i = 0; i < 20000; ++i) {
        const QString line = fz.sentLine();
        const QString once = Redactor::redactSent(line);
        // A line that is already masked must pass through unchanged, so redacting it again does no
        // harm.
        QCOMPARE(Redactor::redactSent(once), once);
    }
    const QStringList shapes{"wifi %1 %2", "evse creds %1 %2", "token %1 %2", "hw write %1 %2"};
    for (int i = 0; i < 2000; ++i) {
        // The name has to stay a single word, or the secret would move to a later position than
        // the shapes intend. It may end up empty.
        QString name = fz.word().remove(u' ').remove(u'\n');
        // "ps" is swapped out, so "wifi ps ..." is not covered here. A name holding the secret
        // would make the search below ambiguous.
        if (name == u"ps" || name.contains(secret))
            name = QStringLiteral("net");
        // The two-argument arg() fills both places in one pass, so a "%2" that happens to be in
        // the random name is not expanded.
        QString line = shapes[fz.below(int(shapes.size()))].arg(name, secret + fz.sentLine());
        if (fz.chance(30))
            line = QStringLiteral(" \t") + line + QStringLiteral("\t ");
        const QString redacted = Redactor::redactSent(line);
        QVERIFY2(!redacted.contains(secret), qPrintable(line));
        // The mask must come last: words after the secret and trailing padding have to go too, as
        // they may belong to a value with spaces.
        QVERIFY(redacted.endsWith(Redactor::mask));
    }
}

void TestFuzz::reportRendersAnyState()
{
    Fuzzer fz(seed() + 6);
    BoxState state;
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    for (int i = 0; i < 2000; ++i)
        state.ingest(fz.consoleLine(), at.addMSecs(i * 10));
    QList<SupportReport::Line> lines;
    // A line may itself contain a line feed, so the 500 expected in the heading counts entries,
    // not rows of text.
    for (int i = 0; i < 500; ++i)
        lines.append({at.addMSecs(i), fz.sentLine(), fz.chance(50)});
    // Filled by position, so the values must keep the order in which SupportReport declares its
    // members.
    const SupportReport report{"1.0", "x",   QString("/dev/ttyACM0"),         at,
                               state, lines, QString::fromUtf8(fz.bytes(100))};
    const QString text = report.render();
    QVERIFY(text.startsWith("LARKSPAN KITEWELL REPORT\n"));
    QVERIFY(text.contains("\n== CONSOLE (500 lines) ==\n"));
    // The heading counts the drops the state has kept, which can be fewer than were ingested.
    QVERIFY(text.contains(QStringLiteral("\n== WIFI DROPS (%1) ==\n").arg(state.wifiDrops.size())));
    QVERIFY(text.endsWith(u'\n'));
}

QTEST_APPLESS_MAIN(TestFuzz)
#include "tst_fuzz.moc"
