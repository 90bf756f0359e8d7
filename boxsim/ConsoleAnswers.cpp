// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated box's answers to its console commands: a table of the commands without
// parameters, and the commands that read their arguments (evse, sd, wifi, read, bank...), each
// changing the box's profile where the real command changes the box.
#include "ConsoleScript.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <functional>

namespace ConsoleScript {

namespace {

bool isIpv4(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$"));
    QHostAddress address;
    return pattern.match(text).hasMatch() && address.setAddress(text);
}

// Both bounds are inclusive and the text is read as decimal, so "0x10" is refused. The number is
// written to *value even when the result is false (0 if the text is no number, otherwise the
// out-of-range number), so a caller may use it only after a true result.
bool intIn(const QString &text, int low, int high, int *value = nullptr)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (value)
        *value = v;
    return ok && v >= low && v <= high;
}

// The line is put in by a single arg() call, so a "%1" typed by the user comes out as typed and is
// not expanded again.
QString badArguments(const QString &line)
{
    return QStringLiteral("!! невірні аргументи: %1").arg(line);
}

// Fills in the text of the answer and leaves its remaining member at the default. A handler that
// needs that member set has to build the Answer itself, as "fact reset CONFIRM" does.
Answer lines(std::initializer_list<QString> texts)
{
    return Answer{QStringList(texts)};
}

// Holding registers the inverter answers "read" with: a fixed, plausible pattern.
QString registers(int fc, int addr, int qty)
{
    // Each word depends on nothing but the function code, the address and its index, so the same
    // request gets the same answer every time. For fc=3 addr=512 qty=2 the first word is 512*7+0+3
    // = 3587, printed as 0x0e03, and the second is 13 more, 0x0e10. The mask keeps large addresses
    // within 16 bits, so the width stays at four digits.
    QStringList words;
    for (int i = 0; i < qty; ++i)
        words << QStringLiteral("0x%1").arg((addr * 7 + i * 13 + fc) & 0xffff, 4, 16, QChar('0'));
    return QStringLiteral("read fc=%1 addr=%2 qty=%3: %4")
        .arg(fc)
        .arg(addr)
        .arg(qty)
        .arg(words.join(u' '));
}

// Works on the raw line and not on the split words, since splitting would lose the spaces inside a
// passphrase. The profile is changed only after both parts have passed the check, so a refused
// command leaves the box on its old network.
Answer wifiCredentials(BoxProfile &box, const QString &line, qint64 ms)
{
    // "wifi <ssid> <passphrase>": the passphrase is everything after the second space and is
    // never printed back.
    const qsizetype space = line.indexOf(u' ', 5);
    // 5 is the length of "wifi ". For "wifi home my secret 1" the space is found at 9, giving the
    // network "home" (9-5 = 4 characters) and the passphrase "my secret 1". With two spaces after
    // "wifi" the search stops at 5, the name is empty and the command is refused.
    const QString ssid = line.mid(5, space < 0 ? -1 : space - 5);
    const QString pass = space < 0 ? QString() : line.mid(space + 1);
    // The length is counted in UTF-8 bytes, not characters: four Cyrillic letters make 8 bytes and
    // are enough, while 32 of them make 64 and are too many.
    if (ssid.isEmpty() || pass.toUtf8().size() < 8 || pass.toUtf8().size() > 63)
        return lines({QStringLiteral("!! wifi: потрібні мережа і пароль 8..63 байт")});
    // Set before the answer is built, because the lines below print the address from the profile.
    // This also replaces the "-" that "forget" leaves there.
    box.ssid = ssid;
    box.ip = QStringLiteral("192.168.1.77");
    // All lines are returned together; ms + 900 merely gives the second log line a later uptime,
    // and nothing here waits for it.
    return lines({QStringLiteral(">> wifi: облікові дані збережено, мережа=%1").arg(ssid),
                  logLine('I', ms, QStringLiteral("wifi_mgr"),
                          QStringLiteral("підключення до %1…").arg(ssid)),
                  logLine('I', ms + 900, QStringLiteral("wifi_mgr"),
                          QStringLiteral("got ip=%1 rssi=%2").arg(box.ip).arg(box.rssi), true),
                  QStringLiteral("мережа=%1 ip=%2 rssi=%3 status=GOT_IP")
                      .arg(box.ssid, box.ip)
                      .arg(box.rssi)});
}

// Takes the command both ways: fixed forms are compared with the whole line, forms with an
// argument by word count and content. Whatever matches no branch, including a right subcommand
// with a wrong value, falls through to the bad-arguments answer at the end.
Answer evseCommand(BoxProfile &box, const QStringList &w, const QString &line, qint64 ms)
{
    // value() yields an empty string when there is no second word, so the tests on sub need no
    // size check. The tests on w[2] do, which is why the word count comes first in each condition.
    const QString sub = w.value(1);
    if (w.size() == 1)
        return lines({QStringLiteral("evse=%1 cur=%2A host=192.168.1.50 фаз=3 сесія=idle")
                          .arg(onOff(box.evseOn))
                          .arg(box.evseAmps)});
    if (line == u"evse scan")
        return lines({QStringLiteral(">> evse: пошук зарядки (seq)…"),
                      logLine('I', ms + 1500, QStringLiteral("evse"),
                              QStringLiteral("знайдено 192.168.1.50 (OCPP, 22 kW)")),
                      QStringLiteral(">> evse: пошук завершено, знайдено=1")});
    if (line == u"evse scan?")
        return lines(
            {QStringLiteral("evse scan: спроб=12 успіхів=11 остання=seq тривалість=4.2s")});
    // Reached just with an explicit strategy, as in "evse scan par"; the bare "evse scan" has been
    // answered above.
    if (sub == u"scan" && w.size() == 3) {
        static const QStringList strategies{"seq", "par", "arp", "arpq", "mdns"};
        if (!strategies.contains(w[2]))
            return lines({badArguments(line)});
        return lines({QStringLiteral(">> evse: пошук зарядки (%1)…").arg(w[2]),
                      QStringLiteral(">> evse: пошук завершено, знайдено=1")});
    }
    if (line == u"evse on" || line == u"evse off") {
        // The whole line was compared already, so sub is either "on" or "off" here and anything
        // but "on" means off.
        box.evseOn = sub == u"on";
        return lines(
            {QStringLiteral(">> evse: зарядку %1").arg(box.evseOn ? "увімкнено" : "вимкнено")});
    }
    int amps = 0;
    // The number goes to a local first, because intIn() also writes values it rejects: "evse cur
    // 81" puts 81 in amps, fails the range and leaves the current in the profile untouched. 0 and
    // 80 are both accepted.
    if (sub == u"cur" && w.size() == 3 && intIn(w[2], 0, 80, &amps)) {
        box.evseAmps = amps;
        return lines({QStringLiteral(">> evse: струм=%1A").arg(amps)});
    }
    if (sub == u"one" && w.size() == 3 && (w[2] == u"0" || w[2] == u"1"))
        return lines({QStringLiteral(">> evse: одна зарядка=%1").arg(w[2])});
    if (sub == u"host" && w.size() == 3 && isIpv4(w[2]))
        return lines(
            {QStringLiteral(">> evse: хост=%1, перевіряю…").arg(w[2]),
             logLine('I', ms + 300, QStringLiteral("evse"), QStringLiteral("хост на зв'язку"))});
    // Needs at least one word after the user name, but prints the name alone, so the rest of the
    // credentials does not show up on the console.
    if (sub == u"creds" && w.size() >= 4)
        return lines({QStringLiteral(">> evse: облікові дані збережено (user=%1)").arg(w[2])});
    if (line == u"evse deny") {
        if (box.denied.isEmpty())
            return lines({QStringLiteral("evse deny: список порожній")});
        return lines({QStringLiteral("evse deny: %1").arg(box.denied.join(u' '))});
    }
    if (line == u"evse deny clear") {
        box.denied.clear();
        return lines({QStringLiteral(">> evse: список заборонених очищено")});
    }
    if (sub == u"deny" && w.size() == 3 && isIpv4(w[2])) {
        // A repeated address is not stored twice, yet gets the same answer as a new one, so
        // repeating the command does no harm. The comparison is on the text as typed.
        if (!box.denied.contains(w[2]))
            box.denied << w[2];
        return lines({QStringLiteral(">> evse: %1 додано до заборонених").arg(w[2])});
    }
    if (line == u"evse phase reset")
        return lines({QStringLiteral(">> evse: лічильник фаз скинуто")});
    // The first word was known, so this blames the arguments; sdCommand() calls an unmatched line
    // an unknown command instead.
    return lines({badArguments(line)});
}

// Gets no profile because no card command changes one: the answers are fixed, and "sd" reports the
// same card after a format or a wipe as before. Each form has to match the whole line.
Answer sdCommand(const QString &line, qint64 ms)
{
    if (line == u"sd")
        return lines({QStringLiteral("sd=ok тип=SDHC розмір=7.4GB вільно=6.9GB файлів=214")});
    if (line == u"sd probe")
        return lines({logLine('I', ms, QStringLiteral("sdmmc"), QStringLiteral("probe 20 MHz")),
                      QStringLiteral("sd probe: картка є, CID=SD08G, швидкість=20MHz")});
    if (line == u"sd retry")
        return lines({QStringLiteral(">> sd: повторне монтування… ok")});
    if (line == u"sd format")
        return lines({QStringLiteral(">> sd: форматування FAT32…"),
                      logLine('W', ms + 50, QStringLiteral("sd"),
                              QStringLiteral("усі файли буде втрачено"), true),
                      QStringLiteral(">> sd: форматування завершено")});
    if (line == u"sd wipe")
        return lines(
            {QStringLiteral(">> sd: затирання картки…"), QStringLiteral(">> sd: затерто 7.4GB")});
    return lines({unknownCommand(line)});
}

// Commands without parameters, answered from the profile.
using Handler = std::function<Answer(BoxProfile &, qint64)>;

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The handlers capture nothing and get the box as a parameter, which lets one table
// serve several boxes. Keys are complete command lines, spaces included, and are unique, so their
// order does not affect the result.
const QList<std::pair<QString, Handler>> &simpleCommands()
{
    static const QList<std::pair<QString, Handler>> table{
        {"info", [](BoxProfile &b, qint64 ms) { return Answer{statusLines(b, ms)}; }},
        {"provision", [](BoxProfile &b, qint64) { return Answer{provisionLines(b)}; }},
        {"regmap",
         [](BoxProfile &, qint64) {
             return lines({QStringLiteral("regmap: профіль=deye_sun12k регістрів=86 "
                                          "блоків=6"),
                           QStringLiteral("  0x0200..0x0227 стан | 0x0258..0x0270 батарея")});
         }},
        {"profiles",
         [](BoxProfile &, qint64) {
             return lines({QStringLiteral("profiles: deye_sun12k* growatt_sph sofar_hyd "
                                          "victron_mp2")});
         }},
        {"sampler",
         [](BoxProfile &b, qint64) {
             return lines({QStringLiteral("sampler=%1 період=5s зразків=18342 пропущено=3")
                               .arg(onOff(b.sampler))});
         }},
        {"wifi ps",
         [](BoxProfile &b, qint64) {
             return lines({QStringLiteral("wifi ps=%1").arg(onOff(b.wifiPowerSave))});
         }},
        {"help",
         [](BoxProfile &, qint64) {
             return lines({QStringLiteral("команди: info provision sd regmap profiles sampler "
                                          "evse wifi wscan read busprobe scan dump sweep bus "
                                          "testmode bank netdrop tmdrop debuglog forget fact")});
         }},
        {"wscan",
         [](BoxProfile &b, qint64 ms) {
             return lines({logLine('I', ms, QStringLiteral("wifi_mgr"), QStringLiteral("scan…")),
                           QStringLiteral("wscan: %1 ch=6 rssi=%2 WPA2").arg(b.ssid).arg(b.rssi),
                           QStringLiteral("wscan: Сусіди-5G ch=36 rssi=-77 WPA2"),
                           QStringLiteral("wscan: мереж=2")});
         }},
        {"wifi ps on",
         [](BoxProfile &b, qint64) {
             // Kept in the profile, so that a later "wifi ps" reports it.
             b.wifiPowerSave = true;
             return lines({QStringLiteral(">> wifi: енергозбереження увімкнено")});
         }},
        {"wifi ps off",
         [](BoxProfile &b, qint64) {
             b.wifiPowerSave = false;
             return lines({QStringLiteral(">> wifi: енергозбереження вимкнено")});
         }},
        {"netkick",
         [](BoxProfile &b, qint64 ms) {
             // Prints a drop and a reconnection without touching the profile: network, address and
             // signal are the same afterwards.
             return lines({QStringLiteral(">> wifi: примусове перепідключення"),
                           wifiDropLine(ms, 8, QStringLiteral("ASSOC_LEAVE"), b.rssi,
                                        QStringLiteral("24:a4:3c:11:22:33"), true),
                           logLine('I', ms + 1200, QStringLiteral("wifi_mgr"),
                                   QStringLiteral("got ip=%1").arg(b.ip))});
         }},
        {"update",
         [](BoxProfile &b, qint64 ms) {
             // Reports the running version as the newest one; the profile's version is not changed
             // here.
             return lines({QStringLiteral(">> OTA: перевірка оновлень…"),
                           logLine('I', ms + 400, QStringLiteral("ota"),
                                   QStringLiteral("нової прошивки немає (%1)").arg(b.version))});
         }},
        {"scan",
         [](BoxProfile &, qint64 ms) {
             return lines({QStringLiteral(">> bus: пошук інвертора 9600..115200…"),
                           logLine('I', ms + 2000, QStringLiteral("modbus"),
                                   QStringLiteral("відповідь id=1 9600 8N1")),
                           QStringLiteral(">> bus: знайдено профіль=deye_sun12k id=1")});
         }},
        {"dump",
         [](BoxProfile &, qint64) {
             return lines({QStringLiteral(">> bus: дамп 0x0200..0x0227"),
                           QStringLiteral("0x0200: 0002 0000 1F40 0BB8 0064 0000 0000 0001"),
                           QStringLiteral(">> bus: дамп завершено, регістрів=40")});
         }},
        {"sweep",
         [](BoxProfile &, qint64 ms) {
             return lines({QStringLiteral(">> bus: прохід по адресах 1..247…"),
                           logLine('W', ms + 5000, QStringLiteral("modbus"),
                                   QStringLiteral("id=2..247 мовчать"), true),
                           QStringLiteral(">> bus: прохід завершено, відповіли=1")});
         }},
        {"bus stop",
         [](BoxProfile &b, qint64) {
             b.busAuto = false;
             return lines({QStringLiteral(">> bus: опитування зупинено")});
         }},
        {"bus auto",
         [](BoxProfile &b, qint64) {
             b.busAuto = true;
             return lines({QStringLiteral(">> bus: автоматичне опитування")});
         }},
        {"sampler on",
         [](BoxProfile &b, qint64) {
             b.sampler = true;
             return lines({QStringLiteral(">> sampler=on")});
         }},
        {"sampler off",
         [](BoxProfile &b, qint64) {
             b.sampler = false;
             return lines({QStringLiteral(">> sampler=off")});
         }},
        {"testmode on",
         [](BoxProfile &b, qint64) {
             b.testMode = true;
             return lines({QStringLiteral(">> тестовий режим увімкнено: команди на інвертор "
                                          "не йдуть")});
         }},
        {"testmode off",
         [](BoxProfile &b, qint64) {
             b.testMode = false;
             return lines({QStringLiteral(">> тестовий режим вимкнено")});
         }},
        {"bank off",
         [](BoxProfile &, qint64) {
             return lines({QStringLiteral(">> bank: батареї BLE відключено")});
         }},
        {"debuglog off",
         [](BoxProfile &, qint64) { return lines({QStringLiteral(">> debuglog: вимкнено")}); }},
        {"forget",
         [](BoxProfile &b, qint64 ms) {
             // The name is copied before it is cleared, since the answer still has to print it.
             const QString old = b.ssid;
             b.ssid.clear();
             // Stands for "no address" until a "wifi" command with credentials sets one again.
             b.ip = QStringLiteral("-");
             return lines({QStringLiteral(">> wifi: мережу %1 забуто").arg(old),
                           logLine('W', ms, QStringLiteral("wifi_mgr"),
                                   QStringLiteral("немає збережених мереж, чекаю BLE"), true)});
         }},
        {"provision reset",
         [](BoxProfile &b, qint64) {
             b.token = false;
             return lines({QStringLiteral(">> provision: токен і claim_secret стерто"),
                           QStringLiteral("токен=немає claim_secret=немає")});
         }},
        {"fact reset CONFIRM",
         [](BoxProfile &b, qint64) {
             // Starts from a default profile and carries over what survives a reset: uid, version,
             // chip and boot count. Any other field falls back to its default, so a new field that
             // should outlive a reset must be copied here too. The network, address and token are
             // cleared explicitly and not left to the defaults.
             BoxProfile fresh;
             fresh.uid = b.uid;
             fresh.version = b.version;
             fresh.chip = b.chip;
             fresh.boots = b.boots;
             fresh.ssid.clear();
             fresh.ip = QStringLiteral("-");
             fresh.token = false;
             b = fresh;
             // Built by hand because lines() cannot set the second member; no other answer in this
             // table sets it to true.
             return Answer{{QStringLiteral(">> скидання до заводських налаштувань…"),
                            QStringLiteral(">> перезавантаження")},
                           true};
         }},
    };
    return table;
}

} // namespace

// Looks for an exact match in the table first, then chooses by the first word. The line is
// expected without surrounding blanks, as the table compares it whole. An empty line matches
// nothing and ends as an unknown command.
Answer answer(BoxProfile &box, const QString &line, qint64 uptimeMs)
{
    // This must run before the branches below: "wifi ps on" has three words and would otherwise be
    // taken as credentials for a network "ps" with the passphrase "on". "bank off" and "debuglog
    // off" likewise depend on being caught here.
    for (const auto &[command, handler] : simpleCommands()) {
        if (line == command)
            return handler(box, uptimeMs);
    }
    // Empty parts are skipped, so "evse  cur  16" still gives three words. The commands compared
    // as a whole line do not have this tolerance.
    const QStringList w = line.split(u' ', Qt::SkipEmptyParts);
    const QString first = w.value(0);
    if (first == u"evse")
        return evseCommand(box, w, line, uptimeMs);
    if (first == u"sd")
        return sdCommand(line, uptimeMs);
    // With fewer than three words there is no passphrase, and the line drops through to the
    // unknown-command answer.
    if (first == u"wifi" && w.size() >= 3)
        return wifiCredentials(box, line, uptimeMs);
    int fc = 0, addr = 0, qty = 0, sec = 0;
    if (first == u"read") {
        // The word count is tested first, so w[1] to w[3] exist when they are read. Numbers are
        // decimal: "read 3 512 2" works and "read 3 0x200 2" is refused. The limit of 32 also
        // bounds the length of the answer line.
        if (w.size() != 4 || !intIn(w[1], 3, 4, &fc) || !intIn(w[2], 0, 65535, &addr) ||
            !intIn(w[3], 1, 32, &qty))
            return lines({badArguments(line)});
        return lines({registers(fc, addr, qty)});
    }
    if (first == u"busprobe") {
        static const QStringList modes{"loopdiag", "pinlvl", "listen", "read"};
        if (w.size() != 2 || !modes.contains(w[1]))
            return lines({badArguments(line)});
        return lines({QStringLiteral(">> busprobe %1: RX=GPIO18 TX=GPIO17 DE=GPIO21").arg(w[1]),
                      QStringLiteral("busprobe: рівні rx=1 tx=1 de=0, кадрів=0 помилок=0")});
    }
    if (first == u"bank") {
        static const QRegularExpression mac(QStringLiteral("^([0-9A-Fa-f]{2}:){5}[0-9A-Fa-f]{2}$"));
        const bool typeOk = w.value(1) == u"ble_seplos" || w.value(1) == u"ble_tianpwr";
        // The type was read with value(), but w[2] may be indexed only once the size is known to
        // be 3 or 4. The slot is optional, 0 to 15, and a missing one is printed as 0 below.
        if ((w.size() != 3 && w.size() != 4) || !typeOk || !mac.match(w[2]).hasMatch() ||
            (w.size() == 4 && !intIn(w[3], 0, 15)))
            return lines({badArguments(line)});
        return lines({QStringLiteral(">> bank: %1 %2 слот=%3 додано")
                          .arg(w[1], w[2], w.value(3, QStringLiteral("0")))});
    }
    // The range is part of the condition, so "netdrop 3601" or a non-number is not answered here
    // but ends as an unknown command. The seconds are printed back and no drop is started in this
    // function.
    if ((first == u"netdrop" || first == u"tmdrop") && w.size() == 2 && intIn(w[1], 0, 3600, &sec))
        return lines({QStringLiteral(">> %1: %2 с без %3")
                          .arg(first)
                          .arg(sec)
                          .arg(first == u"netdrop" ? "мережі" : "хмари")});
    if (first == u"debuglog" && w.size() == 2)
        return lines({QStringLiteral(">> debuglog: журнал іде на udp://%1").arg(w[1])});
    // Service lines: accepted without echoing what they carry.
    if (first == u"api" && w.size() >= 2)
        return lines({QStringLiteral(">> api: адресу збережено")});
    if (first == u"token" && w.size() >= 2)
        return lines({QStringLiteral(">> token: збережено")});
    // A prefix test, unlike the others: any first word beginning with "hw" is accepted, with or
    // without arguments.
    if (first.startsWith(u"hw"))
        return lines({QStringLiteral(">> hw: записано")});
    return lines({unknownCommand(line)});
}

// Outside the unnamed namespace, unlike badArguments(), because it is declared in the header;
// sdCommand() relies on that declaration to call it before this point.
QString unknownCommand(const QString &line)
{
    return QStringLiteral("!! невідома команда: %1").arg(line);
}

} // namespace ConsoleScript
