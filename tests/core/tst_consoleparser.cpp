// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleParser.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

using Pairs = QList<KeyValue>;

// Checks the functions that read meaning out of one console line: its level, a refused command, an
// embedded status object, key=value pairs and a lost WiFi connection. Each call gets a single line
// and the tests keep no state between them. Most cases are table rows; the key=value rules are
// also compared with a regular expression on random lines.
class TestConsoleParser : public QObject
{
    Q_OBJECT

private slots:
    void level_data();
    void level();
    void levelRawValues();
    void isUnknownCommand_data();
    void isUnknownCommand();
    void statusJSON_data();
    void statusJSON();
    void keyValues_data();
    void keyValues();
    void keyValuesAgreeWithTheExpression();
    void wifiDrop_data();
    void wifiDrop();
    void wifiReasonKey_data();
    void wifiReasonKey();
};

// The rows pin the order of the checks as well as the markers: boot banner, then error, then
// event, and plain for whatever is left. Where a line carries two markers, the row says which one
// wins.
void TestConsoleParser::level_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<LineLevel>("level");

    // Boot banner, tested first.
    QTest::newRow("ESP-ROM") << "ESP-ROM:esp32s3-20210327" << LineLevel::boot;
    QTest::newRow("rst") << "rst:0x1 (POWERON),boot:0x8 (SPI_FAST_FLASH_BOOT)" << LineLevel::boot;
    QTest::newRow("ets with date") << "ets Jun  8 2016 00:22:57" << LineLevel::boot;
    // The letters "ets" alone do not make a banner; a word that merely begins with them stays
    // plain.
    QTest::newRow("etsy is no banner") << "etsy" << LineLevel::plain;
    QTest::newRow("Build with year") << "Build:Mar 27 2021" << LineLevel::boot;
    // "Build:" is an ordinary word in console output, so it counts as a banner only when a year
    // follows.
    QTest::newRow("Build without year") << "Build: nightly" << LineLevel::plain;
    QTest::newRow("indented banner") << "\t rst:0xc (SW_CPU_RESET)" << LineLevel::boot;
    // "Guru Meditation" anywhere would make an error, but the banner test runs first and settles
    // it.
    QTest::newRow("banner wins over error text") << "rst:0x3 Guru Meditation" << LineLevel::boot;
    QTest::newRow("Build with year wins over error") << "Build:!! 2020" << LineLevel::boot;
    QTest::newRow("rst without 0x") << "rst:1" << LineLevel::plain;
    // The ROM banners of the ESP32, S2, S3 and C3.
    QTest::newRow("ESP32 ROM of 2019") << "ets Jul 29 2019 12:21:46" << LineLevel::boot;
    QTest::newRow("ESP32 watchdog reset")
        << "rst:0x7 (TG0WDT_SYS_RESET),boot:0x13 (SPI_FAST_FLASH_BOOT)" << LineLevel::boot;
    QTest::newRow("S2 ROM") << "ESP-ROM:esp32s2-rc4-20191025" << LineLevel::boot;
    QTest::newRow("S2 build") << "Build:Oct 25 2019" << LineLevel::boot;
    QTest::newRow("C3 ROM") << "ESP-ROM:esp32c3-api1-20210207" << LineLevel::boot;
    QTest::newRow("C3 build") << "Build:Feb  7 2021" << LineLevel::boot;
    QTest::newRow("C3 USB reset") << "rst:0x15 (USB_UART_CHIP_RESET),boot:0xd (SPI_FAST_FLASH_BOOT)"
                                  << LineLevel::boot;
    QTest::newRow("ROM loader line") << "load:0x3fce3810,len:0x178c" << LineLevel::plain;
    // Banner words count only at the start of the line, after any indentation.
    QTest::newRow("banner word later in line") << "x ESP-ROM:" << LineLevel::plain;
    // Errors.
    QTest::newRow("firmware error") << "!! невідома команда: foo" << LineLevel::error;
    QTest::newRow("ESP-IDF error") << "E (1234) wifi: failed" << LineLevel::error;
    // Found anywhere in the line, unlike the abort text below, which has to start it.
    QTest::newRow("Guru Meditation after text")
        << "xx Guru Meditation Error: Core 0 panic'ed" << LineLevel::error;
    QTest::newRow("abort at start") << "abort() was called at PC 0x4008" << LineLevel::error;
    QTest::newRow("abort after text") << "then abort() was called" << LineLevel::plain;
    // The ESP-IDF form needs the space between the letter and the parenthesis.
    QTest::newRow("E without space") << "E(12) x" << LineLevel::plain;
    QTest::newRow("error marker wins over event text") << "!! >> x" << LineLevel::error;
    // What ESP-IDF prints before the chip resets.
    QTest::newRow("failed assertion")
        << "assert failed: xQueueSemaphoreTake queue.c:1549 (pxQueue->uxItemSize == 0)"
        << LineLevel::error;
    QTest::newRow("indented failed assertion") << "  assert failed: x" << LineLevel::error;
    // The assertion text is tied to the start of the line, so output that merely mentions it stays
    // plain.
    QTest::newRow("assertion named after text") << "test: assert failed" << LineLevel::plain;
    QTest::newRow("brownout") << "Brownout detector was triggered" << LineLevel::error;
    QTest::newRow("brownout in lower case")
        << "brownout detector was triggered" << LineLevel::plain;
    QTest::newRow("heap check")
        << "CORRUPT HEAP: Bad head at 0x3ffb8a04. Expected 0xabba1234 got 0xfefefefe"
        << LineLevel::error;
    QTest::newRow("stack check") << "Stack smashing protect failure!" << LineLevel::error;
    QTest::newRow("stack overflow")
        << "***ERROR*** A stack overflow in task sensor has been detected." << LineLevel::error;
    // A task may have printed part of a line without ending it, so this marker is searched for
    // anywhere, even behind an info prefix that would be plain by itself.
    QTest::newRow("stack overflow after a task's output")
        << "I (5120) sensor: reading***ERROR*** A stack overflow in task sensor"
        << LineLevel::error;
    QTest::newRow("fewer stars") << "**ERROR** x" << LineLevel::plain;
    // Events.
    QTest::newRow("indented event") << "   >> WiFi up" << LineLevel::event;
    QTest::newRow("event marker inside line") << "x >> y" << LineLevel::plain;
    // Warnings share the level of the firmware's ">>" lines, while info lines stay plain.
    QTest::newRow("ESP-IDF warning") << "W (1234) wifi: slow" << LineLevel::event;
    QTest::newRow("ESP-IDF info") << "I (1234) wifi: ok" << LineLevel::plain;
    // Trimming covers Unicode spaces, not just blank and tab: U+00A0 and U+3000 are skipped to
    // reach the marker.
    QTest::newRow("no-break space trimmed") << "\u00A0\u3000>> up\u2003" << LineLevel::event;
    // Line breaks are no horizontal whitespace and stay in front of the marker.
    QTest::newRow("vertical tab not trimmed") << "\v>> up" << LineLevel::plain;
    QTest::newRow("line separator not trimmed") << "\u2028!! x" << LineLevel::plain;
    QTest::newRow("case-sensitive") << "e (1) x" << LineLevel::plain;
    QTest::newRow("empty") << "" << LineLevel::plain;
}

void TestConsoleParser::level()
{
    QFETCH(QString, line);
    QFETCH(LineLevel, level);
    QCOMPARE(ConsoleParser::level(line), level);
}

void TestConsoleParser::levelRawValues()
{
    // The round trip through text must return each level unchanged. It would hold for any set of
    // distinct names, so the next check pins one actual spelling.
    for (LineLevel level : {LineLevel::error, LineLevel::event, LineLevel::boot, LineLevel::plain})
        QCOMPARE(lineLevelFromRaw(rawValue(level)), level);
    QCOMPARE(rawValue(LineLevel::event), QStringLiteral("event"));
    // Text that matches no level exactly gives no value instead of falling back to plain; case
    // matters.
    QCOMPARE(lineLevelFromRaw(u"Error"), std::nullopt);
    QCOMPARE(lineLevelFromRaw(u""), std::nullopt);
}

void TestConsoleParser::isUnknownCommand_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("unknown");
    QTest::newRow("refusal") << "!! невідома команда: foo" << true;
    // The refusal is recognised behind other text, such as an echoed command on the same line.
    QTest::newRow("refusal after text") << "> foo !! невідома команда" << true;
    QTest::newRow("other error") << "!! помилка" << false;
    // The phrase must match with exactly one space after the marks.
    QTest::newRow("two spaces") << "!!  невідома команда" << false;
}

void TestConsoleParser::isUnknownCommand()
{
    QFETCH(QString, line);
    QFETCH(bool, unknown);
    QCOMPARE(ConsoleParser::isUnknownCommand(line), unknown);
    // A refusal is not automatically an error line. "!! невідома команда: foo" is both, but with
    // "> foo " in front the "!!" no longer starts the line, so the level is not error while the
    // refusal is still found.
    if (unknown)
        QCOMPARE(ConsoleParser::level(line) == LineLevel::error, line.startsWith(u"!!"));
}

void TestConsoleParser::statusJSON_data()
{
    // An absent result and an empty string are different here, so the column holds an optional and
    // J() stands for no object.
    QTest::addColumn<QString>("line");
    QTest::addColumn<std::optional<QString>>("json");

    using J = std::optional<QString>;
    // Text in front of the status word is allowed, and the result starts at the brace.
    QTest::newRow("object") << R"(>> status: {"wifi":"up","rssi":-60})"
                            << J(R"({"wifi":"up","rssi":-60})");
    QTest::newRow("object trimmed") << "status:  \t{\"a\":1} " << J("{\"a\":1}");
    // Only the opening brace is looked at; whoever parses the text has to handle broken JSON.
    QTest::newRow("not checked for valid JSON") << "status: {broken" << J("{broken");
    // What follows the first "status: " is "ok", which is no brace, and the search does not go on
    // to the second one.
    QTest::newRow("first occurrence counts") << "status: ok status: {\"a\":1}" << J();
    // The space after the colon belongs to the marker, so without it nothing is found.
    QTest::newRow("no space before brace") << "status:{\"a\":1}" << J();
    QTest::newRow("array") << "status: [1,2]" << J();
    QTest::newRow("key value") << "status: ok=1" << J();
    QTest::newRow("nothing after") << "status: " << J();
    // No word boundary is required before the marker.
    QTest::newRow("inside a word") << "wifistatus: {}" << J("{}");
}

void TestConsoleParser::statusJSON()
{
    QFETCH(QString, line);
    QFETCH(std::optional<QString>, json);
    QCOMPARE(ConsoleParser::statusJSON(line), json);
}

void TestConsoleParser::keyValues_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<Pairs>("pairs");

    QTest::newRow("bar ends values")
        << "dev=A1 fw=2.1 | ip=10.0.0.7" << Pairs{{"dev", "A1"}, {"fw", "2.1"}, {"ip", "10.0.0.7"}};
    QTest::newRow("bar without spaces") << "a=1|b=2" << Pairs{{"a", "1"}, {"b", "2"}};
    QTest::newRow("Cyrillic key") << "мережа=Home" << Pairs{{"мережа", "Home"}};
    // The first equals sign splits key from value; later ones belong to the value.
    QTest::newRow("value keeps further equals") << "a=b=c" << Pairs{{"a", "b=c"}};
    // A value must begin directly after the equals sign, so the next word is not taken for it.
    QTest::newRow("empty value gives no pair") << "key= next" << Pairs{};
    QTest::newRow("empty value, next pair found") << "k= v=1" << Pairs{{"v", "1"}};
    // Letters, digits, underscore, apostrophe and hyphen may form a key. The numero sign is none
    // of these, so the last key begins after it and is just "5".
    QTest::newRow("key characters")
        << "claim_secret=x it's=y a-b=z №5=q"
        << Pairs{{"claim_secret", "x"}, {"it's", "y"}, {"a-b", "z"}, {"5", "q"}};
    // The opening bracket cannot be part of a key and is left out, but the closing one is an
    // ordinary value character and stays.
    QTest::newRow("key starts after other characters")
        << "I (10) net: [ip=1.2.3.4]" << Pairs{{"ip", "1.2.3.4]"}};
    // Pairs come back as a list in line order, with repeated keys kept; a caller that wants one
    // value per key has to choose.
    QTest::newRow("last value wins is the caller's, both kept")
        << "x=1 x=2" << Pairs{{"x", "1"}, {"x", "2"}};
    QTest::newRow("no-break space ends a value") << "a=1\u00A0b=2" << Pairs{{"a", "1"}, {"b", "2"}};
    QTest::newRow("emoji value") << "mood=😀" << Pairs{{"mood", "😀"}};
    QTest::newRow("trailing comma is no part of the value")
        << "status=1," << Pairs{{"status", "1"}};
    QTest::newRow("comma-separated pairs")
        << "heap=1234, rssi=-60, ip=10.0.0.7,,"
        << Pairs{{"heap", "1234"}, {"rssi", "-60"}, {"ip", "10.0.0.7"}};
    // Only trailing commas are removed; one in the middle or at the front of a value is kept.
    QTest::newRow("comma inside a value stays") << "v=1,2 w=,x" << Pairs{{"v", "1,2"}, {"w", ",x"}};
    // With the commas stripped nothing is left of the first value, so it counts as empty and gives
    // no pair.
    QTest::newRow("only commas give no pair") << "a=,, b=2" << Pairs{{"b", "2"}};
    QTest::newRow("none") << "I (1) wifi: ok" << Pairs{};
    QTest::newRow("bare equals") << "== =" << Pairs{};
    // Long runs (their cost is measured in bench/bench_bounds).
    const QString run(8192, u'=');
    // The run has no key character before it, so none of its 8192 equals signs may start a pair or
    // hide the one that follows.
    QTest::newRow("long run, then a pair") << run + " a=b" << Pairs{{"a", "b"}};
    // The first equals sign is the separator and the other 8191 are the value.
    QTest::newRow("long run as a value") << "a" + run << Pairs{{"a", run.sliced(1)}};
    QTest::newRow("long run between pairs")
        << "a=1 " + run + "b=2" << Pairs{{"a", "1"}, {"b", "2"}};
}

void TestConsoleParser::keyValues()
{
    QFETCH(QString, line);
    QFETCH(Pairs, pairs);
    QCOMPARE(ConsoleParser::keyValues(line), pairs);
}

void TestConsoleParser::keyValuesAgreeWithTheExpression()
{
    // The pairs are what this expression finds (a value does not end in a comma); random lines
    // over the characters that decide where keys and values begin and end must give the same
    // pairs.
    const QRegularExpression reference(QStringLiteral("([\\p{L}\\p{N}_'\\-]+)=([^\\s|]*[^\\s|,])"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    // Some entries are two UTF-16 units long, hence strings and not single characters. Equals sign
    // and comma are repeated to come up more often. The rest sits on the borders of the rules:
    // digits and numerals outside ASCII, a letter and an emoji stored as surrogate pairs, a
    // combining mark, and several kinds of space and line break.
    const QStringList alphabet = {"a",      "Z", "7", "_",  "'",      "-",      "=",      "=",
                                  "=",      "|", " ", "\t", "\v",     "ж",      "Ї",      "٢",
                                  "Ⅻ",      "²", "😀", "𝒜",  "\u00A0", "\u0085", "\u180E", "\u2028",
                                  "\u3000", ".", ":", "[",  "•",      "\u0301", ",",      ","};
    // The fixed seed produces the same lines on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int round = 0; round < 20000; ++round) {
        QString line;
        // The upper bound is exclusive, so a line has 1 to 23 entries.
        const int length = random.bounded(1, 24);
        for (int i = 0; i < length; ++i)
            line += alphabet[random.bounded(alphabet.size())];
        Pairs expected;
        // Matches are taken from left to right without overlap, which gives the order keyValues()
        // must keep. For "a=1,2," the expression backs off from the last comma and captures "a"
        // and "1,2".
        for (auto it = reference.globalMatch(line); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            expected.append({match.captured(1), match.captured(2)});
        }
        // Stops at the first disagreement and prints the line that caused it.
        QVERIFY2(ConsoleParser::keyValues(line) == expected, qPrintable(line));
    }
}

void TestConsoleParser::wifiDrop_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<std::optional<WifiDrop>>("drop");

    using D = std::optional<WifiDrop>;
    const QString mac = QStringLiteral("AA:BB:CC:00:11:22");
    // The two empty braces are the signal strength and the access point address, which must be
    // absent when the line does not give them.
    QTest::newRow("reason only") << "STA відвалився: причина 201 (NO_AP_FOUND)"
                                 << D(WifiDrop{201, "NO_AP_FOUND", {}, {}});
    QTest::newRow("with RSSI and BSSID")
        << ">> STA відвалився: причина 201 (NO_AP_FOUND), RSSI був -71, BSSID " + mac
        << D(WifiDrop{201, "NO_AP_FOUND", -71, mac});
    QTest::newRow("RSSI only") << "STA відвалився: причина 8 (ASSOC_LEAVE), RSSI був -80"
                               << D(WifiDrop{8, "ASSOC_LEAVE", -80, {}});
    QTest::newRow("trailing whitespace") << "STA відвалився: причина 200 (BEACON_TIMEOUT)  "
                                         << D(WifiDrop{200, "BEACON_TIMEOUT", {}, {}});
    // The name does not end at the first closing parenthesis but at the one after which the rest
    // of the line still fits the pattern, here ", RSSI був -50".
    QTest::newRow("name with parenthesis ends at the right one")
        << "STA відвалився: причина 2 (AUTH (EXPIRE)), RSSI був -50"
        << D(WifiDrop{2, "AUTH (EXPIRE)", -50, {}});
    // After the first closing parenthesis comes " b)", which is neither the end nor an RSSI part,
    // so the name runs on to the last one.
    QTest::newRow("name with parenthesis at end of line")
        << "STA відвалився: причина 2 (a) b)" << D(WifiDrop{2, "a) b", {}, {}});
    QTest::newRow("empty name") << "STA відвалився: причина 15 ()" << D(WifiDrop{15, "", {}, {}});
    // Twenty digits do not fit in 64 bits. The line is still reported as a drop, with reason 0 in
    // place of the number.
    QTest::newRow("too many digits gives reason 0")
        << "STA відвалився: причина 99999999999999999999 (X)" << D(WifiDrop{0, "X", {}, {}});
    // These characters pass as digits when the line is matched but do not convert, so the outcome
    // is the same as for a number that is too long.
    QTest::newRow("non-ASCII digits give reason 0")
        << "STA відвалився: причина ٢٠١ (X)" << D(WifiDrop{0, "X", {}, {}});
    // Unlike the reason, a signal strength that does not convert has no substitute value: it is
    // left absent, so it cannot be mistaken for a real 0.
    QTest::newRow("RSSI that does not convert is absent")
        << "STA відвалився: причина 4 (X), RSSI був -99999999999999999999"
        << D(WifiDrop{4, "X", {}, {}});
    // Text that is not one of the known parts makes the whole line fail to match, even though its
    // start is correct.
    QTest::newRow("text after the name") << "STA відвалився: причина 4 (X) again" << D();
    QTest::newRow("no reason") << "STA відвалився: причина (X)" << D();
    QTest::newRow("other line") << "I (1) wifi: disconnected" << D();
}

void TestConsoleParser::wifiDrop()
{
    QFETCH(QString, line);
    QFETCH(std::optional<WifiDrop>, drop);
    QCOMPARE(ConsoleParser::wifiDrop(line), drop);
}

void TestConsoleParser::wifiReasonKey_data()
{
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("key");

    // Codes are grouped by the key they share. The last group covers the fallback: unlisted,
    // negative and zero codes all give the "other" key, including the 0 that wifiDrop() reports
    // for an unreadable number.
    const QList<std::pair<QList<qint64>, QString>> table = {
        {{2, 3, 6, 7}, "wifi.reason.ap_forgot"},
        {{4, 8}, "wifi.reason.left"},
        {{5}, "wifi.reason.ap_full"},
        {{15, 204}, "wifi.reason.handshake"},
        {{200}, "wifi.reason.beacon"},
        {{201}, "wifi.reason.no_ap"},
        {{202}, "wifi.reason.auth_fail"},
        {{203, 205}, "wifi.reason.assoc_fail"},
        {{0, 1, 9, 300, -2}, "wifi.reason.other"}};
    for (const auto &[codes, key] : table) {
        // Each code becomes a row of its own, tagged with the number, so a failure names the exact
        // code and not just its group.
        for (qint64 code : codes)
            QTest::addRow("%lld", code) << code << key;
    }
}

void TestConsoleParser::wifiReasonKey()
{
    QFETCH(qint64, code);
    QFETCH(QString, key);
    QCOMPARE(ConsoleParser::wifiReasonKey(code), key);
}

// No application object is created, which is enough here because the parser calls are plain
// functions on strings.
QTEST_APPLESS_MAIN(TestConsoleParser)
#include "tst_consoleparser.moc"
