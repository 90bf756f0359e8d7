// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoxCommand.h"

#include <QSet>
#include <QTest>

using Values = QMap<QString, QString>;
using OptText = std::optional<QString>;

namespace {

// Describes a result as one text so that a failing comparison shows both sides.
QString outcome(const RenderResult &result)
{
    // A result holding both a line and an error would show as its line here, which is why render()
    // checks separately that exactly one of them is set.
    if (result.line)
        return QStringLiteral("line: ") + *result.line;
    if (!result.error)
        return QStringLiteral("neither");
    // An error that concerns no single parameter has no param and is shown with "(none)".
    return QStringLiteral("error: ") + result.error->key + QStringLiteral(" / ") +
           result.error->param.value_or(QStringLiteral("(none)"));
}

// Must give the same layout as outcome(), since render() compares the two as plain text.
QString fails(const char *key, const char *param)
{
    return QStringLiteral("error: %1 / %2").arg(QLatin1String(key), QLatin1String(param));
}

QString renders(const QString &line)
{
    return QStringLiteral("line: ") + line;
}

// The second text is built from the name, so "amps" gets "param.amps". That longer text, not the
// bare name, is what the failing rows of render_data() expect as the parameter at fault.
Param param(const char *name, const ParamKind &kind, bool optional = false)
{
    return {QString::fromLatin1(name), QStringLiteral("param.") + QLatin1String(name), kind,
            optional, QString()};
}

// Only the template and its parameters matter to these tests; the other values are fixed fillers.
// keysAndRawValues() replaces the id on a copy.
BoxCommand command(const char *line, const QList<Param> &params)
{
    return {QStringLiteral("test"),
            CmdSection::diagnostics,
            QString::fromUtf8(line),
            params,
            Risk::change,
            2};
}

} // namespace

// Checks how command templates are filled in, how single values are judged, and how the enums map
// to and from their raw names. Each slot ending in _data builds a table, and Qt Test calls the
// slot of the same name once per row, so a new case is normally just a new row. Rendering rows go
// through outcome(), which turns a result into text, and are compared with text made by renders()
// or fails(). The slots share no state.
class TestBoxCommand : public QObject
{
    Q_OBJECT

private slots:
    void validate_data();
    void validate();
    void render_data();
    void render();
    void lineLengthLimit_data();
    void lineLengthLimit();
    void keysAndRawValues();
    void paramKindEquality();
};

// Each row gives a kind, a value and the expected error key. An empty optional means that the
// value is accepted.
void TestBoxCommand::validate_data()
{
    QTest::addColumn<ParamKind>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<OptText>("error");

    const ParamKind amps = ParamKind::integer(0, 80);
    const ParamKind qty = ParamKind::integer(1, 32);
    // Covers all of qint64, so a refusal with this kind can only come from reading the number, not
    // from its bounds.
    const ParamKind wide =
        ParamKind::integer(std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    const OptText ok;
    const OptText range = QStringLiteral("err.param.range");
    const OptText bad = QStringLiteral("err.param.bad");
    const OptText ip = QStringLiteral("err.param.ip");
    const OptText ipport = QStringLiteral("err.param.ipport");
    const OptText mac = QStringLiteral("err.param.mac");

    QTest::newRow("int 7") << amps << "7" << ok;
    QTest::newRow("int +7") << amps << "+7" << ok;
    QTest::newRow("int 007") << amps << "007" << ok;
    // Reads as zero, which lies within 0 to 80, so the minus sign alone is no reason to refuse.
    QTest::newRow("int -0") << amps << "-0" << ok;
    QTest::newRow("int 80 upper bound") << amps << "80" << ok;
    QTest::newRow("int 81") << amps << "81" << range;
    QTest::newRow("int -1") << amps << "-1" << range;
    // Text that is no number at all gets the same range key as a number outside the bounds;
    // integers have no separate key for bad syntax.
    QTest::newRow("int 7a") << amps << "7a" << range;
    QTest::newRow("int lone +") << amps << "+" << range;
    QTest::newRow("int lone -") << amps << "-" << range;
    QTest::newRow("int two signs") << amps << "+-7" << range;
    QTest::newRow("int inner space") << amps << "1 2" << range;
    QTest::newRow("int decimal point") << amps << "7.0" << range;
    // U+0667 and U+FF17 are digits to Unicode, but only ASCII digits may pass.
    QTest::newRow("int non-ASCII digit") << amps << QString::fromUtf8("\u0667") << range;
    QTest::newRow("int fullwidth digit") << amps << QString::fromUtf8("\uFF17") << range;
    QTest::newRow("int 1 of 1-32") << qty << "1" << ok;
    QTest::newRow("int 32 of 1-32") << qty << "32" << ok;
    QTest::newRow("int 0 of 1-32") << qty << "0" << range;
    QTest::newRow("int 33 of 1-32") << qty << "33" << range;
    QTest::newRow("int64 max") << wide << "9223372036854775807" << ok;
    QTest::newRow("int64 min") << wide << "-9223372036854775808" << ok;
    // One more than the largest qint64. It has to be refused rather than wrap round to a negative
    // number.
    QTest::newRow("int64 overflow") << wide << "9223372036854775808" << range;
    // A qint64 has at most 19 digits, yet this longer text is accepted because its value is 32:
    // the value is limited, not the number of digits.
    QTest::newRow("int many leading zeros") << qty << "0000000000000000000000000032" << ok;

    const ParamKind fc = ParamKind::choice({"3", "4"});
    QTest::newRow("choice listed") << fc << "4" << ok;
    QTest::newRow("choice unlisted") << fc << "5" << bad;
    QTest::newRow("choice case-sensitive") << ParamKind::choice({"seq", "par"}) << "Seq" << bad;
    QTest::newRow("choice prefix") << ParamKind::choice({"seq", "par"}) << "se" << bad;

    QTest::newRow("text with tab inside") << ParamKind::text() << "a\tb" << ok;
    QTest::newRow("text unicode") << ParamKind::text() << QString::fromUtf8("пароль") << ok;
    // A line break inside a value would split the command, leaving "forget" on a line of its own.
    // A tab does not end the line and is allowed.
    QTest::newRow("text with line feed") << ParamKind::text() << "admin\nforget" << bad;
    QTest::newRow("text with carriage return") << ParamKind::text() << "admin\rforget" << bad;

    QTest::newRow("ipv4 ok") << ParamKind::ipv4() << "192.168.1.50" << ok;
    QTest::newRow("ipv4 0.0.0.0") << ParamKind::ipv4() << "0.0.0.0" << ok;
    QTest::newRow("ipv4 three parts") << ParamKind::ipv4() << "192.168.1" << ip;
    QTest::newRow("ipv4 empty part") << ParamKind::ipv4() << "192.168..50" << ip;
    // The trailing dot leaves four good parts and an empty fifth one, which still counts against
    // the address.
    QTest::newRow("ipv4 trailing dot") << ParamKind::ipv4() << "1.2.3.4." << ip;
    QTest::newRow("ipv4 five parts") << ParamKind::ipv4() << "1.2.3.4.5" << ip;
    QTest::newRow("ipv4 256") << ParamKind::ipv4() << "256.1.1.1" << ip;
    QTest::newRow("ipv4 letters") << ParamKind::ipv4() << "a.b.c.d" << ip;
    QTest::newRow("ipv4 negative") << ParamKind::ipv4() << "1.2.3.-4" << ip;

    QTest::newRow("ipPort ok") << ParamKind::ipPort() << "192.168.1.10:5140" << ok;
    QTest::newRow("ipPort 65535") << ParamKind::ipPort() << "10.0.0.1:65535" << ok;
    QTest::newRow("ipPort double colon") << ParamKind::ipPort() << "192.168.1.10::5140" << ok;
    // Ports run from 1 to 65535, so this row and the next sit just outside either end.
    QTest::newRow("ipPort port 0") << ParamKind::ipPort() << "192.168.1.10:0" << ipport;
    QTest::newRow("ipPort port 65536") << ParamKind::ipPort() << "192.168.1.10:65536" << ipport;
    QTest::newRow("ipPort no port") << ParamKind::ipPort() << "192.168.1.10" << ipport;
    QTest::newRow("ipPort colon without port") << ParamKind::ipPort() << "192.168.1.10:" << ipport;
    // A fault in the address part is reported with the ipport key, not with the ip key that a
    // plain address would get.
    QTest::newRow("ipPort bad address") << ParamKind::ipPort() << "192.168.1:5140" << ipport;
    QTest::newRow("ipPort address 256") << ParamKind::ipPort() << "256.1.1.1:80" << ipport;
    QTest::newRow("ipPort three parts") << ParamKind::ipPort() << "1.2.3.4:80:1" << ipport;

    QTest::newRow("mac upper") << ParamKind::mac() << "AA:BB:CC:DD:EE:FF" << ok;
    QTest::newRow("mac lower") << ParamKind::mac() << "aa:bb:cc:dd:ee:ff" << ok;
    // Only colons separate the pairs, while the case of the hex digits is free.
    QTest::newRow("mac hyphens") << ParamKind::mac() << "AA-BB-CC-DD-EE-FF" << mac;
    QTest::newRow("mac five pairs") << ParamKind::mac() << "AA:BB:CC:DD:EE" << mac;
    QTest::newRow("mac seven pairs") << ParamKind::mac() << "AA:BB:CC:DD:EE:FF:00" << mac;
    QTest::newRow("mac non-hex") << ParamKind::mac() << "AA:BB:CC:DD:EE:FG" << mac;
    // A final line feed must not slip past the end anchor into the console line.
    QTest::newRow("mac with final line feed") << ParamKind::mac() << "AA:BB:CC:DD:EE:FF\n" << mac;
}

void TestBoxCommand::validate()
{
    QFETCH(ParamKind, kind);
    QFETCH(QString, value);
    QFETCH(OptText, error);
    // Compares whole optionals, so a row fails both when an error is missing and when an
    // unexpected one turns up.
    QCOMPARE(BoxCommand::validate(value, kind), error);
}

// Each row gives a command, the typed values by parameter name, and the outcome as text. The
// commands below are shared by the rows: one without parameters, one with a bounded number, one
// with an optional last parameter, one with two free texts and one that repeats a placeholder.
void TestBoxCommand::render_data()
{
    QTest::addColumn<BoxCommand>("command");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("expected");

    const BoxCommand plain = command("sd probe", {});
    const BoxCommand amps = command("evse cur {amps}", {param("amps", ParamKind::integer(0, 80))});
    const BoxCommand bank =
        command("bank {type} {mac} {slot}",
                {param("type", ParamKind::choice({"ble_seplos", "ble_tianpwr"})),
                 param("mac", ParamKind::mac()), param("slot", ParamKind::integer(0, 15), true)});
    const BoxCommand creds =
        command("evse creds {user} {pass}",
                {param("user", ParamKind::text()), param("pass", ParamKind::text())});
    const BoxCommand twice = command("x {a} {a}", {param("a", ParamKind::text())});

    QTest::newRow("no parameters") << plain << Values{} << renders("sd probe");
    QTest::newRow("extra values ignored") << plain << Values{{"x", "1"}} << renders("sd probe");
    QTest::newRow("value trimmed") << amps << Values{{"amps", " 7 "}} << renders("evse cur 7");
    // The no-break space U+00A0, the ideographic space U+3000 and the thin space U+2009 must go as
    // well as the tab, leaving just "7".
    QTest::newRow("tabs and unicode spaces trimmed")
        << amps << Values{{"amps", QString::fromUtf8("\t\u00A07\u3000\u2009")}}
        << renders("evse cur 7");
    // The number is checked but not written anew: the line carries "+7", not "7".
    QTest::newRow("plus kept as typed") << amps << Values{{"amps", "+7"}} << renders("evse cur +7");
    QTest::newRow("leading zeros kept")
        << amps << Values{{"amps", "007"}} << renders("evse cur 007");
    QTest::newRow("bad int") << amps << Values{{"amps", "7a"}}
                             << fails("err.param.range", "param.amps");
    // An empty value, an absent one and one of blanks only all count as missing, which is told
    // apart from a value that is present but wrong.
    QTest::newRow("empty") << amps << Values{{"amps", ""}}
                           << fails("err.param.missing", "param.amps");
    QTest::newRow("name missing") << amps << Values{} << fails("err.param.missing", "param.amps");
    QTest::newRow("only spaces") << amps << Values{{"amps", " \t "}}
                                 << fails("err.param.missing", "param.amps");
    // Trimming stops short of line feeds, so "7\n" reaches the number check with its line feed and
    // is refused instead of being quietly repaired.
    QTest::newRow("line feed not trimmed")
        << amps << Values{{"amps", "7\n"}} << fails("err.param.range", "param.amps");

    // The space in front of {slot} disappears along with the placeholder, so the line ends right
    // after the address.
    QTest::newRow("optional left empty")
        << bank << Values{{"type", "ble_seplos"}, {"mac", "AA:BB:CC:DD:EE:FF"}, {"slot", ""}}
        << renders("bank ble_seplos AA:BB:CC:DD:EE:FF");
    QTest::newRow("optional missing")
        << bank << Values{{"type", "ble_seplos"}, {"mac", "AA:BB:CC:DD:EE:FF"}}
        << renders("bank ble_seplos AA:BB:CC:DD:EE:FF");
    QTest::newRow("optional given")
        << bank << Values{{"type", "ble_tianpwr"}, {"mac", "aa:bb:cc:dd:ee:ff"}, {"slot", "15"}}
        << renders("bank ble_tianpwr aa:bb:cc:dd:ee:ff 15");
    // Optional means that the value may be left out, not that it goes unchecked: 16 is one above
    // the upper bound of 15.
    QTest::newRow("optional still validated")
        << bank << Values{{"type", "ble_seplos"}, {"mac", "AA:BB:CC:DD:EE:FF"}, {"slot", "16"}}
        << fails("err.param.range", "param.slot");
    // Both type and mac are wrong here; the one that comes first in the parameter list is
    // reported.
    QTest::newRow("first fault only") << bank << Values{{"type", "lead_acid"}, {"mac", "nope"}}
                                      << fails("err.param.bad", "param.type");
    QTest::newRow("second parameter at fault")
        << bank << Values{{"type", "ble_seplos"}, {"mac", "AA-BB-CC-DD-EE-FF"}}
        << fails("err.param.mac", "param.mac");

    QTest::newRow("tab inside text kept")
        << creds << Values{{"user", "ad\tmin"}, {"pass", "secret"}}
        << renders("evse creds ad\tmin secret");
    QTest::newRow("line feed in text refused")
        << creds << Values{{"user", "admin"}, {"pass", "x\nfact reset CONFIRM"}}
        << fails("err.param.bad", "param.pass");
    // Typed text is never read as a template: "{pass}" in the user field stays literal, so the
    // password cannot turn up twice (once where the mask of the log does not reach).
    QTest::newRow("typed placeholder stays literal")
        << creds << Values{{"user", "{pass}"}, {"pass", "secret"}}
        << renders("evse creds {pass} secret");
    QTest::newRow("placeholder used twice") << twice << Values{{"a", "v"}} << renders("x v v");
}

void TestBoxCommand::render()
{
    QFETCH(BoxCommand, command);
    QFETCH(Values, values);
    QFETCH(QString, expected);
    const RenderResult result = command.render(values);
    QCOMPARE(outcome(result), expected);
    // ok() has to agree with the presence of a line, and the next check demands exactly one of
    // line and error. Neither slip would show in the text from outcome() when both are set.
    QCOMPARE(result.ok(), result.line.has_value());
    QVERIFY(result.line.has_value() != result.error.has_value());
}

void TestBoxCommand::lineLengthLimit_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("accepted");

    // The template "t {v}" adds two bytes to the value.
    QTest::newRow("639 ASCII bytes") << QString(637, QLatin1Char('a')) << true;
    // 638 bytes of value and the 2 bytes of "t " make 640, the shortest line that is refused.
    QTest::newRow("640 ASCII bytes") << QString(638, QLatin1Char('a')) << false;
    // 318 two-byte letters and one ASCII byte: 637 bytes of value but only 319 characters.
    QTest::newRow("639 bytes with two-byte letters")
        << QString(318, QChar(0x00E9)) + QLatin1Char('a') << true;
    // 319 letters of two bytes each are 638 bytes, so the line has 640. Counted in characters it
    // would be only 321 long and would pass.
    QTest::newRow("640 bytes with two-byte letters") << QString(319, QChar(0x00E9)) << false;
    // Each emoji takes four bytes in UTF-8 and two QChars: 159 * 4 + 2 + 2 = 640 bytes, although
    // the value holds only 320 QChars.
    QTest::newRow("640 bytes with four-byte characters")
        << QString::fromUtf8("\U0001F600").repeated(159) + QStringLiteral("aa") << false;
}

void TestBoxCommand::lineLengthLimit()
{
    QFETCH(QString, value);
    QFETCH(bool, accepted);
    const RenderResult result =
        command("t {v}", {param("v", ParamKind::text())}).render({{"v", value}});
    if (accepted) {
        QCOMPARE(result.line, QStringLiteral("t ") + value);
        // Each accepted row sits exactly on the limit, so a shorter accepted row would need this
        // check changed.
        QCOMPARE(result.line->toUtf8().size(), 639);
    } else {
        // The length belongs to the whole line, so the error names no parameter.
        QCOMPARE(result.error, (CommandError{QStringLiteral("err.line.too_long"), std::nullopt}));
    }
}

void TestBoxCommand::keysAndRawValues()
{
    const BoxCommand cmd = command("evse cur {amps}", {});
    BoxCommand named = cmd;
    named.id = QStringLiteral("evse_cur");
    QCOMPARE(named.titleKey(), QStringLiteral("cmd.evse_cur.title"));
    QCOMPARE(named.detailKey(), QStringLiteral("cmd.evse_cur.detail"));

    QStringList risks;
    // Converts each value to its raw name and back, and collects the names so that both their
    // spelling and their order are pinned below.
    for (Risk risk : allRisks()) {
        risks << rawValue(risk);
        QCOMPARE(riskFromRaw(rawValue(risk)), risk);
    }
    QCOMPARE(risks, (QStringList{"read", "change", "destructive"}));
    // Raw names are matched with regard to case, and an unknown name gives an empty optional
    // rather than some default.
    QCOMPARE(riskFromRaw(QStringLiteral("Read")), std::nullopt);

    QStringList sections;
    for (CmdSection section : allCmdSections()) {
        sections << rawValue(section);
        QCOMPARE(cmdSectionFromRaw(rawValue(section)), section);
    }
    QCOMPARE(sections, (QStringList{"diagnostics", "wifi", "inverter", "charger", "battery",
                                    "network", "cleanup"}));
    QCOMPARE(cmdSectionFromRaw(QStringLiteral("status")), std::nullopt);
    // A repeated entry would shrink the set below the expected count. Both counts have to change
    // when an enum value is added.
    QCOMPARE(QSet<CmdSection>(allCmdSections().cbegin(), allCmdSections().cend()).size(), 7);
    QCOMPARE(QSet<Risk>(allRisks().cbegin(), allRisks().cend()).size(), 3);

    // The raw name is "int" although the enumerator is called integer, so raw names cannot be
    // derived from the enumerators.
    QCOMPARE(rawValue(ParamKind::Case::integer), QStringLiteral("int"));
    QCOMPARE(rawValue(ParamKind::Case::ipPort), QStringLiteral("ipPort"));
}

void TestBoxCommand::paramKindEquality()
{
    QCOMPARE(ParamKind::integer(0, 80), ParamKind::integer(0, 80));
    QVERIFY(ParamKind::integer(0, 80) != ParamKind::integer(0, 81));
    // With both bounds at zero, the case itself has to tell an integer kind from text; the empty
    // choice below checks the same.
    QVERIFY(ParamKind::integer(0, 0) != ParamKind::text());
    QCOMPARE(ParamKind::choice({"a", "b"}), ParamKind::choice({"a", "b"}));
    // The order of the choices is part of the comparison, not just the set of them.
    QVERIFY(ParamKind::choice({"a", "b"}) != ParamKind::choice({"b", "a"}));
    QVERIFY(ParamKind::choice({}) != ParamKind::text());
    QVERIFY(ParamKind::ipv4() != ParamKind::ipPort());
    QCOMPARE(ParamKind::mac(), ParamKind::mac());
}

// Runs the tests without creating an application object, so a test added here cannot count on an
// event loop or on anything else that needs one.
QTEST_APPLESS_MAIN(TestBoxCommand)
#include "tst_boxcommand.moc"
