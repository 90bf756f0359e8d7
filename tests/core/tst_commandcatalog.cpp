// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandCatalog.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The command table as the box's console documents it: id, section, template, risk, wait.
struct Row
{
    // Must equal the catalogue entry's id exactly. It also feeds the expected title key, so "info"
    // leads to "cmd.info.title".
    const char *id;
    const char *section;
    // Text sent to the box, with each value written as a {name} placeholder. The names and their
    // order must agree with the command's rows in the parameter table.
    const char *line;
    // Raw text of the catalogue's risk value: "read", "change" or "destructive". A "destructive"
    // row must sit in the "cleanup" section, which catalogueShape() checks on the catalogue side.
    const char *risk;
    double wait;
};

// Row order is part of the expectation: row n is compared with entry n of CommandCatalog::all(),
// and sections_data() takes the order inside each section from here too. A new command needs a row
// at the same position as in the catalogue, plus new totals in catalogueShape() and sections().
const Row commandTable[] = {
    {"info", "diagnostics", "info", "read", 2},
    {"provision", "diagnostics", "provision", "read", 2},
    {"sd", "diagnostics", "sd", "read", 2},
    {"sd_probe", "diagnostics", "sd probe", "read", 5},
    {"regmap", "diagnostics", "regmap", "read", 2},
    {"profiles", "diagnostics", "profiles", "read", 2},
    {"sampler", "diagnostics", "sampler", "read", 2},
    {"evse", "diagnostics", "evse", "read", 2},
    {"wifi_ps", "diagnostics", "wifi ps", "read", 2},
    {"help", "diagnostics", "help", "read", 2},
    {"read", "diagnostics", "read {fc} {addr} {qty}", "read", 3},
    {"busprobe", "diagnostics", "busprobe {mode}", "change", 8},
    {"wscan", "wifi", "wscan", "read", 8},
    {"wifi_ps_on", "wifi", "wifi ps on", "change", 2},
    {"wifi_ps_off", "wifi", "wifi ps off", "change", 2},
    {"netkick", "wifi", "netkick", "change", 2},
    {"update", "wifi", "update", "change", 2},
    {"scan", "inverter", "scan", "change", 30},
    {"dump", "inverter", "dump", "change", 20},
    {"sweep", "inverter", "sweep", "change", 60},
    {"bus_stop", "inverter", "bus stop", "change", 2},
    {"bus_auto", "inverter", "bus auto", "change", 2},
    {"sampler_on", "inverter", "sampler on", "change", 2},
    {"sampler_off", "inverter", "sampler off", "change", 2},
    {"testmode_on", "inverter", "testmode on", "change", 2},
    {"testmode_off", "inverter", "testmode off", "change", 2},
    {"evse_scan", "charger", "evse scan", "change", 20},
    {"evse_scan_strat", "charger", "evse scan {strat}", "change", 30},
    {"evse_scan_stats", "charger", "evse scan?", "read", 2},
    {"evse_on", "charger", "evse on", "change", 2},
    {"evse_off", "charger", "evse off", "change", 2},
    {"evse_cur", "charger", "evse cur {amps}", "change", 2},
    {"evse_one", "charger", "evse one {on}", "change", 2},
    {"evse_host", "charger", "evse host {ip}", "change", 5},
    {"evse_creds", "charger", "evse creds {user} {pass}", "change", 2},
    {"evse_deny", "charger", "evse deny {ip}", "change", 2},
    {"evse_deny_list", "charger", "evse deny", "read", 2},
    {"bank_add", "battery", "bank {type} {mac} {slot}", "change", 2},
    {"bank_off", "battery", "bank off", "change", 2},
    {"netdrop", "network", "netdrop {sec}", "change", 2},
    {"tmdrop", "network", "tmdrop {sec}", "change", 2},
    {"debuglog_on", "network", "debuglog {target}", "change", 2},
    {"debuglog_off", "network", "debuglog off", "change", 2},
    {"sd_retry", "cleanup", "sd retry", "change", 5},
    {"sd_format", "cleanup", "sd format", "destructive", 30},
    {"forget", "cleanup", "forget", "change", 5},
    {"evse_phase_reset", "cleanup", "evse phase reset", "change", 2},
    {"evse_deny_clear", "cleanup", "evse deny clear", "change", 2},
    {"provision_reset", "cleanup", "provision reset", "destructive", 5},
    {"sd_wipe", "cleanup", "sd wipe", "destructive", 60},
    {"fact_reset", "cleanup", "fact reset CONFIRM", "destructive", 10},
};

// The parameter table: command, name, label, kind ("int a b", "choice x|y", "text", "ipv4",
// "ipPort", "mac"), optional, placeholder.
struct ParamRow
{
    // Id of the owning command, repeated on each row of a command with several parameters. It has
    // to be an id the catalogue can find, or paramsMatchTable() fails at the lookup.
    const char *command;
    const char *name;
    const char *label;
    // Compared as text with what describe() builds, so spacing and the order of choices count:
    // "choice 3|4" and "choice 4|3" are different kinds here.
    const char *kind;
    // True only for the slot of bank_add, the one value a caller may leave out.
    bool optional;
    // Example value that exampleValuesRender() feeds back into render(), so a non-empty one must
    // itself be valid for its kind. It is empty for the password of evse_creds.
    const char *placeholder;
};

// Rows of one command must follow the order of its parameters, because a row's position is counted
// from the rows before it with the same command. A command without rows here is expected to take
// no parameters; the total in catalogueShape() enforces that.
const ParamRow paramTable[] = {
    {"read", "fc", "param.fc", "choice 3|4", false, "3"},
    {"read", "addr", "param.addr", "int 0 65535", false, "0"},
    {"read", "qty", "param.qty", "int 1 32", false, "10"},
    {"busprobe", "mode", "param.busprobe_mode", "choice loopdiag|pinlvl|listen|read", false,
     "loopdiag"},
    {"evse_scan_strat", "strat", "param.strategy", "choice seq|par|arp|arpq|mdns", false, "seq"},
    {"evse_cur", "amps", "param.amps", "int 0 80", false, "16"},
    {"evse_one", "on", "param.one_charge", "choice 0|1", false, "1"},
    {"evse_host", "ip", "param.ip", "ipv4", false, "192.168.1.50"},
    {"evse_creds", "user", "param.login", "text", false, "admin"},
    {"evse_creds", "pass", "param.password", "text", false, ""},
    {"evse_deny", "ip", "param.ip", "ipv4", false, "192.168.1.50"},
    {"bank_add", "type", "param.bank_type", "choice ble_seplos|ble_tianpwr", false, "ble_seplos"},
    {"bank_add", "mac", "param.mac", "mac", false, "AA:BB:CC:DD:EE:FF"},
    {"bank_add", "slot", "param.slot", "int 0 15", true, "0"},
    {"netdrop", "sec", "param.seconds", "int 0 3600", false, "30"},
    {"tmdrop", "sec", "param.seconds", "int 0 3600", false, "30"},
    {"debuglog_on", "target", "param.ipport", "ipPort", false, "192.168.1.10:5140"},
};

// A kind written the way the parameter table above writes it.
QString describe(const ParamKind &kind)
{
    // Only integers and choices carry data beyond their case, so only they need their own text.
    // The other kinds are written as their raw name, which is why the table says plain "text",
    // "ipv4", "ipPort" or "mac".
    switch (kind.kind) {
    case ParamKind::Case::integer:
        // Bounds are printed lower first: 0 and 65535 give "int 0 65535".
        return QStringLiteral("int %1 %2").arg(kind.lower).arg(kind.upper);
    case ParamKind::Case::choice:
        return QStringLiteral("choice ") + kind.choices.join(QLatin1Char('|'));
    default:
        return rawValue(kind.kind);
    }
}

} // namespace

using Values = QMap<QString, QString>;

// Checks the catalogue against the two tables above, then checks rules that hold across entries
// and the rendering of command lines. Qt Test runs a slot once for each row added by the slot of
// the same name ending in _data, so the two must agree on column names and types. Slots without
// such a partner run once and loop over the catalogue themselves.
class TestCommandCatalog : public QObject
{
    Q_OBJECT

private slots:
    void commandsMatchTable_data();
    void commandsMatchTable();
    void paramsMatchTable_data();
    void paramsMatchTable();
    void catalogueShape();
    void placeholdersMatchParams();
    void exampleValuesRender();
    void lookupById_data();
    void lookupById();
    void sections_data();
    void sections();
    void serviceOnlyAndReportSequence();
    void renderExamples_data();
    void renderExamples();
};

void TestCommandCatalog::commandsMatchTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("risk");
    QTest::addColumn<double>("wait");
    int index = 0;
    for (const Row &row : commandTable) {
        // The tag counts from 1 for the reader while the index column counts from 0 for the
        // lookup: the first row is tagged "1 info" and carries index 0.
        QTest::addRow("%d %s", index + 1, row.id)
            << index << row.id << row.section << row.line << row.risk << row.wait;
        ++index;
    }
}

void TestCommandCatalog::commandsMatchTable()
{
    QFETCH(int, index);
    QFETCH(QString, id);
    QFETCH(QString, section);
    QFETCH(QString, line);
    QFETCH(QString, risk);
    QFETCH(double, wait);
    // A failed QVERIFY returns from the slot, so a catalogue shorter than the table is reported
    // here and at() is not reached with an index past the end.
    QVERIFY(index < CommandCatalog::all().size());
    const BoxCommand &cmd = CommandCatalog::all().at(index);
    QCOMPARE(cmd.id, id);
    QCOMPARE(rawValue(cmd.section), section);
    QCOMPARE(cmd.lineTemplate, line);
    QCOMPARE(rawValue(cmd.risk), risk);
    QCOMPARE(cmd.wait, wait);
    // The title key is derived from the id, so renaming an id also changes the translation key it
    // needs: "sd_wipe" expects "cmd.sd_wipe.title".
    QCOMPARE(cmd.titleKey(), QStringLiteral("cmd.%1.title").arg(id));
}

void TestCommandCatalog::paramsMatchTable_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("optional");
    QTest::addColumn<QString>("placeholder");

    // Counted in a pass of its own because each test row carries the command's full parameter
    // count, which is not known until the whole table has been read.
    QMap<QString, int> counts;
    for (const ParamRow &row : paramTable)
        ++counts[QString::fromLatin1(row.command)];
    QMap<QString, int> positions;
    for (const ParamRow &row : paramTable) {
        const QString id = QString::fromLatin1(row.command);
        // A missing key starts at 0 and the increment comes after the read, so the three rows of
        // "read" get positions 0, 1 and 2, each with a count of 3.
        const int position = positions[id]++;
        QTest::addRow("%s %s", row.command, row.name)
            << id << position << counts.value(id) << row.name << row.label << row.kind
            << row.optional << row.placeholder;
    }
}

void TestCommandCatalog::paramsMatchTable()
{
    QFETCH(QString, command);
    QFETCH(int, position);
    QFETCH(int, count);
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QString, kind);
    QFETCH(bool, optional);
    QFETCH(QString, placeholder);
    // The optional is kept in a local because the parameter reference taken below points into it.
    const std::optional<BoxCommand> cmd = CommandCatalog::command(command);
    QVERIFY(cmd);
    // Comes before at(position): with the sizes equal, the position counted from the table is
    // within the list. It also catches a parameter the catalogue has and the table lacks.
    QCOMPARE(cmd->params.size(), count);
    const Param &param = cmd->params.at(position);
    QCOMPARE(param.name, name);
    QCOMPARE(param.labelKey, label);
    QCOMPARE(describe(param.kind), kind);
    QCOMPARE(param.optional, optional);
    QCOMPARE(param.placeholder, placeholder);
}

// Checks what row-by-row comparison cannot see: surplus entries, duplicate ids, parameters on
// commands the parameter table does not mention, and where destructive commands may live.
void TestCommandCatalog::catalogueShape()
{
    const QList<BoxCommand> &all = CommandCatalog::all();
    QCOMPARE(all.size(), qsizetype(std::size(commandTable)));
    // The literal number makes a change of size deliberate: dropping a command from both the table
    // and the catalogue would pass the line above but fail here.
    QCOMPARE(all.size(), 51);
    QVERIFY(&all == &CommandCatalog::all()); // built once

    QSet<QString> ids;
    qsizetype params = 0;
    QStringList destructive;
    // Lower-case words joined by single underscores, with no digits: "wifi_ps_on" fits, while
    // "wifi__ps", "_info" and "bank2" do not.
    static const QRegularExpression idForm(QStringLiteral("^[a-z]+(_[a-z]+)*$"));
    for (const BoxCommand &cmd : all) {
        QVERIFY2(idForm.match(cmd.id).hasMatch(), qPrintable(cmd.id));
        ids.insert(cmd.id);
        params += cmd.params.size();
        if (cmd.risk == Risk::destructive) {
            destructive << cmd.id;
            QCOMPARE(cmd.section, CmdSection::cleanup);
        }
    }
    // A set keeps one copy of each id, so the sizes differ as soon as two entries share one.
    QCOMPARE(ids.size(), all.size());
    // paramsMatchTable() visits only commands named in the parameter table. The sum over all
    // entries exposes parameters on any other command.
    QCOMPARE(params, qsizetype(std::size(paramTable)));
    // Collected in catalogue order, so moving one of these entries past another fails as well as
    // adding or removing one.
    QCOMPARE(destructive, (QStringList{"sd_format", "provision_reset", "sd_wipe", "fact_reset"}));
}

void TestCommandCatalog::placeholdersMatchParams()
{
    // Captures the name between a pair of braces: "read {fc} {addr} {qty}" yields fc, addr and
    // qty.
    static const QRegularExpression placeholder(QStringLiteral("\\{([^{}]*)\\}"));
    for (const BoxCommand &cmd : CommandCatalog::all()) {
        QStringList inTemplate;
        for (const QRegularExpressionMatch &m : placeholder.globalMatch(cmd.lineTemplate))
            inTemplate << m.captured(1);
        QStringList names;
        for (const Param &param : cmd.params)
            names << param.name;
        // Comparing lists checks names, count and order together. A command without parameters
        // compares two empty lists, which also proves that its template has no placeholder.
        QCOMPARE(inTemplate, names);
    }
}

void TestCommandCatalog::exampleValuesRender()
{
    for (const BoxCommand &cmd : CommandCatalog::all()) {
        QMap<QString, QString> values;
        for (const Param &param : cmd.params)
            values[param.name] =
                param.placeholder.isEmpty() ? QStringLiteral("secret") : param.placeholder;
        const RenderResult result = cmd.render(values);
        QVERIFY2(result.line, qPrintable(cmd.id));
        // The limit is on UTF-8 bytes, not characters, and holds for these example values; a
        // longer password or address is not covered by it.
        QVERIFY(result.line->toUtf8().size() < 100);
        QVERIFY(!result.line->contains(QLatin1Char('{')));
        // Without parameters render() must return the template untouched, including upper-case
        // parts such as "fact reset CONFIRM".
        if (cmd.params.isEmpty())
            QCOMPARE(*result.line, cmd.lineTemplate);
    }
}

void TestCommandCatalog::lookupById_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("line"); // empty: absent

    QTest::newRow("id") << "wifi_ps"
                        << "wifi ps";
    // This is the template of wifi_ps. Lookup goes by id alone, so the text sent to the box finds
    // nothing.
    QTest::newRow("template is not an id") << "wifi ps"
                                           << "";
    QTest::newRow("case-sensitive") << "INFO"
                                    << "";
    QTest::newRow("last entry") << "fact_reset"
                                << "fact reset CONFIRM";
    QTest::newRow("empty") << ""
                           << "";
    // The id is compared as given; surrounding spaces are not trimmed away.
    QTest::newRow("padded") << " info"
                            << "";
}

void TestCommandCatalog::lookupById()
{
    QFETCH(QString, id);
    QFETCH(QString, line);
    const std::optional<BoxCommand> cmd = CommandCatalog::command(id);
    // An empty expected line stands for "not found", so presence must match it both ways: "INFO"
    // has no line and must give no command, "wifi_ps" has one and must be found.
    QCOMPARE(cmd.has_value(), !line.isEmpty());
    if (cmd) {
        QCOMPARE(cmd->id, id);
        QCOMPARE(cmd->lineTemplate, line);
    }
}

void TestCommandCatalog::sections_data()
{
    QTest::addColumn<CmdSection>("section");
    QTest::addColumn<QStringList>("ids");

    // Walks the sections the code declares rather than those in the table, so a section with no
    // table rows still gets a test row, with an empty list.
    for (CmdSection section : allCmdSections()) {
        QStringList ids;
        for (const Row &row : commandTable) {
            if (rawValue(section) == QLatin1String(row.section))
                ids << QString::fromLatin1(row.id);
        }
        QTest::newRow(qPrintable(rawValue(section))) << section << ids;
    }
}

void TestCommandCatalog::sections()
{
    QFETCH(CmdSection, section);
    QFETCH(QStringList, ids);
    // Written out separately from the table, so moving a command between sections in both places
    // still fails. The sizes add up to 51, the total in catalogueShape().
    static const QMap<CmdSection, qsizetype> sizes{
        {CmdSection::diagnostics, 12}, {CmdSection::wifi, 5},    {CmdSection::inverter, 9},
        {CmdSection::charger, 11},     {CmdSection::battery, 2}, {CmdSection::network, 4},
        {CmdSection::cleanup, 8}};
    QStringList found;
    for (const BoxCommand &cmd : CommandCatalog::inSection(section))
        found << cmd.id;
    QCOMPARE(found, ids);
    // value() gives 0 for a section missing from the map, so a new section that holds commands
    // fails until its size is entered.
    QCOMPARE(found.size(), sizes.value(section));
    if (section == CmdSection::battery)
        QCOMPARE(found, (QStringList{"bank_add", "bank_off"}));
}

void TestCommandCatalog::serviceOnlyAndReportSequence()
{
    // The trailing spaces and the case are part of the expected entries: "hw" and "hw " are
    // separate, and "UPDATE " is not the catalogue's "update".
    QCOMPARE(CommandCatalog::serviceOnly(),
             (QStringList{"api ", "token ", "hw ", "hw", "fact ", "PING", "UPDATE "}));
    for (const BoxCommand &cmd : CommandCatalog::all())
        QVERIFY2(!CommandCatalog::serviceOnly().contains(cmd.lineTemplate), qPrintable(cmd.id));

    // Order is checked as well as content. These are ids, not templates, hence "wifi_ps" with an
    // underscore.
    QCOMPARE(CommandCatalog::reportSequence(),
             (QStringList{"info", "provision", "sd", "sampler", "evse", "wifi_ps", "profiles",
                          "regmap"}));
    // Each id in the sequence must resolve to a command that only reads and needs no values, so
    // the sequence can run without input and without changing the box.
    for (const QString &id : CommandCatalog::reportSequence()) {
        const std::optional<BoxCommand> cmd = CommandCatalog::command(id);
        QVERIFY2(cmd, qPrintable(id));
        QCOMPARE(cmd->risk, Risk::read);
        QVERIFY(cmd->params.isEmpty());
    }
}

void TestCommandCatalog::renderExamples_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<Values>("values");
    QTest::addColumn<RenderResult>("expected");

    // The map sorts its keys as addr, fc, qty, yet the line must follow the template, so fc comes
    // first: "read 4 100 10".
    QTest::newRow("read") << "read" << Values{{"fc", "4"}, {"addr", "100"}, {"qty", "10"}}
                          << RenderResult::success("read 4 100 10");
    // One above the upper bound of "int 1 32". The error names the parameter by its label key, not
    // by "qty".
    QTest::newRow("read qty 33") << "read" << Values{{"fc", "4"}, {"addr", "100"}, {"qty", "33"}}
                                 << RenderResult::failure(
                                        {"err.param.range", QStringLiteral("param.qty")});
    // A value outside a choice list has its own error code, distinct from the range error of an
    // integer.
    QTest::newRow("evse_one 2") << "evse_one" << Values{{"on", "2"}}
                                << RenderResult::failure(
                                       {"err.param.bad", QStringLiteral("param.one_charge")});
    QTest::newRow("debuglog_on") << "debuglog_on" << Values{{"target", "192.168.1.10:5140"}}
                                 << RenderResult::success("debuglog 192.168.1.10:5140");
    // Leaving out the optional slot must remove the space before it too: the line ends right after
    // the address.
    QTest::newRow("bank_add without slot")
        << "bank_add" << Values{{"type", "ble_seplos"}, {"mac", "AA:BB:CC:DD:EE:FF"}}
        << RenderResult::success("bank ble_seplos AA:BB:CC:DD:EE:FF");
    // A required value that is absent from the map is an error, unlike the optional slot above.
    QTest::newRow("evse_creds password missing")
        << "evse_creds" << Values{{"user", "admin"}}
        << RenderResult::failure({"err.param.missing", QStringLiteral("param.password")});
    // Has the shape of an address, but 300 does not fit in one octet.
    QTest::newRow("evse_deny bad address")
        << "evse_deny" << Values{{"ip", "10.0.0.300"}}
        << RenderResult::failure({"err.param.ip", QStringLiteral("param.ip")});
}

void TestCommandCatalog::renderExamples()
{
    QFETCH(QString, id);
    QFETCH(Values, values);
    QFETCH(RenderResult, expected);
    const std::optional<BoxCommand> cmd = CommandCatalog::command(id);
    QVERIFY(cmd);
    const RenderResult result = cmd->render(values);
    // Both halves are compared, so a failure must also leave the line as RenderResult::failure()
    // does, and a success must leave the error as RenderResult::success() does.
    QCOMPARE(result.line, expected.line);
    QCOMPARE(result.error, expected.error);
}

// Builds a main() without an application object, so the slots here cannot rely on an event loop.
// The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestCommandCatalog)
#include "tst_commandcatalog.moc"
