// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandCatalog.h"

namespace {

using S = CmdSection;
using R = Risk;

// Builds one catalogue row from plain literals. The parameters come last and default to an empty
// list, so rows without input can leave them out. In the rows below, each {name} in a line has a
// param of exactly that name, as "evse cur {amps}" has "amps", so a rename must touch both sides.
BoxCommand entry(const char *id, CmdSection section, const char *line, Risk risk, double wait,
                 const QList<Param> &params = {})
{
    // The values fill BoxCommand by member position. There the parameters stand before risk and
    // wait, unlike in this function's arguments, so a reordered struct needs this line reordered
    // too.
    return {QString::fromLatin1(id), section, QString::fromLatin1(line), params, risk, wait};
}

// Describes one input of a command. An input counts as required unless the last argument says
// otherwise; in the rows below only the bank slot is optional. The label is passed as a message
// key such as "param.ip", not as display text.
Param param(const char *name, const char *labelKey, const ParamKind &kind, const char *placeholder,
            bool optional = false)
{
    return {QString::fromLatin1(name), QString::fromLatin1(labelKey), kind, optional,
            QString::fromLatin1(placeholder)};
}

// Row order is part of the result, since all() and inSection() pass it on unchanged. Ids must stay
// unique because command() stops at the first match, and each id named in reportSequence() needs a
// row here. An id is not derivable from its line: evse_scan_stats stands for "evse scan?", and
// evse_deny_list for the bare "evse deny".
QList<BoxCommand> buildCatalog()
{
    // Shared by netdrop and tmdrop, so a changed bound applies to both.
    const ParamKind seconds = ParamKind::integer(0, 3600);
    // Shared by evse_host and evse_deny, which therefore show the same label and sample address.
    const Param ip = param("ip", "param.ip", ParamKind::ipv4(), "192.168.1.50");
    // Section and risk are chosen separately for each row: cleanup mixes change with destructive,
    // and diagnostics mixes read with change. Neither can be inferred from the other when a row is
    // added.
    return {
        entry("info", S::diagnostics, "info", R::read, 2),
        entry("provision", S::diagnostics, "provision", R::read, 2),
        entry("sd", S::diagnostics, "sd", R::read, 2),
        entry("sd_probe", S::diagnostics, "sd probe", R::read, 5),
        entry("regmap", S::diagnostics, "regmap", R::read, 2),
        entry("profiles", S::diagnostics, "profiles", R::read, 2),
        entry("sampler", S::diagnostics, "sampler", R::read, 2),
        entry("evse", S::diagnostics, "evse", R::read, 2),
        entry("wifi_ps", S::diagnostics, "wifi ps", R::read, 2),
        entry("help", S::diagnostics, "help", R::read, 2),
        entry("read", S::diagnostics, "read {fc} {addr} {qty}", R::read, 3,
              {param("fc", "param.fc", ParamKind::choice({"3", "4"}), "3"),
               param("addr", "param.addr", ParamKind::integer(0, 65535), "0"),
               param("qty", "param.qty", ParamKind::integer(1, 32), "10")}),
        entry("busprobe", S::diagnostics, "busprobe {mode}", R::change, 8,
              {param("mode", "param.busprobe_mode",
                     ParamKind::choice({"loopdiag", "pinlvl", "listen", "read"}), "loopdiag")}),

        entry("wscan", S::wifi, "wscan", R::read, 8),
        entry("wifi_ps_on", S::wifi, "wifi ps on", R::change, 2),
        entry("wifi_ps_off", S::wifi, "wifi ps off", R::change, 2),
        entry("netkick", S::wifi, "netkick", R::change, 2),
        entry("update", S::wifi, "update", R::change, 2),

        entry("scan", S::inverter, "scan", R::change, 30),
        entry("dump", S::inverter, "dump", R::change, 20),
        entry("sweep", S::inverter, "sweep", R::change, 60),
        entry("bus_stop", S::inverter, "bus stop", R::change, 2),
        entry("bus_auto", S::inverter, "bus auto", R::change, 2),
        entry("sampler_on", S::inverter, "sampler on", R::change, 2),
        entry("sampler_off", S::inverter, "sampler off", R::change, 2),
        entry("testmode_on", S::inverter, "testmode on", R::change, 2),
        entry("testmode_off", S::inverter, "testmode off", R::change, 2),

        entry("evse_scan", S::charger, "evse scan", R::change, 20),
        entry("evse_scan_strat", S::charger, "evse scan {strat}", R::change, 30,
              {param("strat", "param.strategy",
                     ParamKind::choice({"seq", "par", "arp", "arpq", "mdns"}), "seq")}),
        entry("evse_scan_stats", S::charger, "evse scan?", R::read, 2),
        entry("evse_on", S::charger, "evse on", R::change, 2),
        entry("evse_off", S::charger, "evse off", R::change, 2),
        entry("evse_cur", S::charger, "evse cur {amps}", R::change, 2,
              {param("amps", "param.amps", ParamKind::integer(0, 80), "16")}),
        entry("evse_one", S::charger, "evse one {on}", R::change, 2,
              {param("on", "param.one_charge", ParamKind::choice({"0", "1"}), "1")}),
        entry("evse_host", S::charger, "evse host {ip}", R::change, 5, {ip}),
        entry("evse_creds", S::charger, "evse creds {user} {pass}", R::change, 2,
              {param("user", "param.login", ParamKind::text(), "admin"),
               param("pass", "param.password", ParamKind::text(), "")}),
        entry("evse_deny", S::charger, "evse deny {ip}", R::change, 2, {ip}),
        entry("evse_deny_list", S::charger, "evse deny", R::read, 2),

        entry("bank_add", S::battery, "bank {type} {mac} {slot}", R::change, 2,
              {param("type", "param.bank_type", ParamKind::choice({"ble_seplos", "ble_tianpwr"}),
                     "ble_seplos"),
               param("mac", "param.mac", ParamKind::mac(), "AA:BB:CC:DD:EE:FF"),
               param("slot", "param.slot", ParamKind::integer(0, 15), "0", true)}),
        entry("bank_off", S::battery, "bank off", R::change, 2),

        entry("netdrop", S::network, "netdrop {sec}", R::change, 2,
              {param("sec", "param.seconds", seconds, "30")}),
        entry("tmdrop", S::network, "tmdrop {sec}", R::change, 2,
              {param("sec", "param.seconds", seconds, "30")}),
        entry("debuglog_on", S::network, "debuglog {target}", R::change, 2,
              {param("target", "param.ipport", ParamKind::ipPort(), "192.168.1.10:5140")}),
        entry("debuglog_off", S::network, "debuglog off", R::change, 2),

        entry("sd_retry", S::cleanup, "sd retry", R::change, 5),
        entry("sd_format", S::cleanup, "sd format", R::destructive, 30),
        entry("forget", S::cleanup, "forget", R::change, 5),
        entry("evse_phase_reset", S::cleanup, "evse phase reset", R::change, 2),
        entry("evse_deny_clear", S::cleanup, "evse deny clear", R::change, 2),
        entry("provision_reset", S::cleanup, "provision reset", R::destructive, 5),
        entry("sd_wipe", S::cleanup, "sd wipe", R::destructive, 60),
        // "CONFIRM" is the box's own guard against an accidental factory reset.
        entry("fact_reset", S::cleanup, "fact reset CONFIRM", R::destructive, 10),
    };
}

} // namespace

const QList<BoxCommand> &CommandCatalog::all()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // usable. C++ runs this initialisation once even if several threads arrive together.
    static const QList<BoxCommand> commands = buildCatalog();
    return commands;
}

// Walks the list from the start and returns a copy of the matching row, so the caller's changes do
// not reach the catalogue.
std::optional<BoxCommand> CommandCatalog::command(const QString &id)
{
    for (const BoxCommand &cmd : all()) {
        // The whole id is compared: "evse" finds its own row and not "evse_on".
        if (cmd.id == id)
            return cmd;
    }
    return std::nullopt;
}

// Filters all() into a new list of copies. The battery section, for example, gives bank_add and
// then bank_off; a section without rows would give an empty list.
QList<BoxCommand> CommandCatalog::inSection(CmdSection section)
{
    QList<BoxCommand> found;
    for (const BoxCommand &cmd : all()) {
        if (cmd.section == section)
            found.append(cmd);
    }
    return found;
}

const QStringList &CommandCatalog::serviceOnly()
{
    // A trailing space is part of the entry: "api " begins "api x" but not "apix". Letter case
    // counts as well, as the catalogue has its own lower-case "update".
    static const QStringList prefixes{QStringLiteral("api "),   QStringLiteral("token "),
                                      QStringLiteral("hw "),    QStringLiteral("hw"),
                                      QStringLiteral("fact "),  QStringLiteral("PING"),
                                      QStringLiteral("UPDATE ")};
    return prefixes;
}

const QStringList &CommandCatalog::reportSequence()
{
    // These are ids, not console lines, hence "wifi_ps" where the line reads "wifi ps". Each one
    // names a diagnostics row with read risk and no parameters, so the sequence needs no input. A
    // new id should keep to that.
    static const QStringList ids{QStringLiteral("info"),     QStringLiteral("provision"),
                                 QStringLiteral("sd"),       QStringLiteral("sampler"),
                                 QStringLiteral("evse"),     QStringLiteral("wifi_ps"),
                                 QStringLiteral("profiles"), QStringLiteral("regmap")};
    return ids;
}
