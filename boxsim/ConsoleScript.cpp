#include "ConsoleScript.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <functional>

namespace ConsoleScript {

namespace {

QString onOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

QString yesNo(bool yes)
{
    return yes ? QStringLiteral("так") : QStringLiteral("ні");
}

bool connected(const BoxProfile &box)
{
    return !box.ssid.isEmpty() && box.ip != u"-";
}

bool isIpv4(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$"));
    QHostAddress address;
    return pattern.match(text).hasMatch() && address.setAddress(text);
}

bool intIn(const QString &text, int low, int high, int *value = nullptr)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (value)
        *value = v;
    return ok && v >= low && v <= high;
}

QString badArguments(const QString &line)
{
    return QStringLiteral("!! невірні аргументи: %1").arg(line);
}

Answer lines(std::initializer_list<QString> texts)
{
    return Answer{QStringList(texts)};
}

// Holding registers the inverter answers "read" with: a fixed, plausible pattern.
QString registers(int fc, int addr, int qty)
{
    QStringList words;
    for (int i = 0; i < qty; ++i)
        words << QStringLiteral("0x%1").arg((addr * 7 + i * 13 + fc) & 0xffff, 4, 16, QChar('0'));
    return QStringLiteral("read fc=%1 addr=%2 qty=%3: %4")
        .arg(fc)
        .arg(addr)
        .arg(qty)
        .arg(words.join(u' '));
}

Answer wifiCredentials(BoxProfile &box, const QString &line, qint64 ms)
{
    // "wifi <ssid> <passphrase>": the passphrase is everything after the second space and is
    // never printed back.
    const qsizetype space = line.indexOf(u' ', 5);
    const QString ssid = line.mid(5, space < 0 ? -1 : space - 5);
    const QString pass = space < 0 ? QString() : line.mid(space + 1);
    if (ssid.isEmpty() || pass.toUtf8().size() < 8 || pass.toUtf8().size() > 63)
        return lines({QStringLiteral("!! wifi: потрібні мережа і пароль 8..63 байт")});
    box.ssid = ssid;
    box.ip = QStringLiteral("192.168.1.77");
    return lines({QStringLiteral(">> wifi: облікові дані збережено, мережа=%1").arg(ssid),
                  logLine('I', ms, QStringLiteral("wifi_mgr"),
                          QStringLiteral("підключення до %1…").arg(ssid)),
                  logLine('I', ms + 900, QStringLiteral("wifi_mgr"),
                          QStringLiteral("got ip=%1 rssi=%2").arg(box.ip).arg(box.rssi), true),
                  QStringLiteral("мережа=%1 ip=%2 rssi=%3 status=GOT_IP")
                      .arg(box.ssid, box.ip)
                      .arg(box.rssi)});
}

Answer evseCommand(BoxProfile &box, const QStringList &w, const QString &line, qint64 ms)
{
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
    if (sub == u"scan" && w.size() == 3) {
        static const QStringList strategies{"seq", "par", "arp", "arpq", "mdns"};
        if (!strategies.contains(w[2]))
            return lines({badArguments(line)});
        return lines({QStringLiteral(">> evse: пошук зарядки (%1)…").arg(w[2]),
                      QStringLiteral(">> evse: пошук завершено, знайдено=1")});
    }
    if (line == u"evse on" || line == u"evse off") {
        box.evseOn = sub == u"on";
        return lines(
            {QStringLiteral(">> evse: зарядку %1").arg(box.evseOn ? "увімкнено" : "вимкнено")});
    }
    int amps = 0;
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
        if (!box.denied.contains(w[2]))
            box.denied << w[2];
        return lines({QStringLiteral(">> evse: %1 додано до заборонених").arg(w[2])});
    }
    if (line == u"evse phase reset")
        return lines({QStringLiteral(">> evse: лічильник фаз скинуто")});
    return lines({badArguments(line)});
}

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
             return lines({QStringLiteral(">> wifi: примусове перепідключення"),
                           wifiDropLine(ms, 8, QStringLiteral("ASSOC_LEAVE"), b.rssi,
                                        QStringLiteral("24:a4:3c:11:22:33"), true),
                           logLine('I', ms + 1200, QStringLiteral("wifi_mgr"),
                                   QStringLiteral("got ip=%1").arg(b.ip))});
         }},
        {"update",
         [](BoxProfile &b, qint64 ms) {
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
             const QString old = b.ssid;
             b.ssid.clear();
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
             BoxProfile fresh;
             fresh.uid = b.uid;
             fresh.version = b.version;
             fresh.chip = b.chip;
             fresh.boots = b.boots;
             fresh.ssid.clear();
             fresh.ip = QStringLiteral("-");
             fresh.token = false;
             b = fresh;
             return Answer{{QStringLiteral(">> скидання до заводських налаштувань…"),
                            QStringLiteral(">> перезавантаження")},
                           true};
         }},
    };
    return table;
}

} // namespace

QString logLine(char level, qint64 uptimeMs, const QString &tag, const QString &text, bool colour)
{
    const QString body =
        QStringLiteral("%1 (%2) %3: %4").arg(QChar(level)).arg(uptimeMs).arg(tag, text);
    if (!colour)
        return body;
    const char *code = level == 'E' ? "31" : level == 'W' ? "33" : "32";
    return QStringLiteral("\x1b[0;%1m%2\x1b[0m").arg(QLatin1StringView(code), body);
}

QStringList bootBanner(const BoxProfile &box, const QString &resetCause)
{
    // The ROM prints the reset cause with its code; the classic chip adds "_RESET" to power-on.
    const int code = resetCause == u"POWERON"          ? 0x1
                     : resetCause == u"RTC_SW_CPU_RST" ? 0xc
                     : resetCause == u"TG1WDT_SYS_RST" ? 0x8
                                                       : 0x3;
    QStringList out;
    if (box.chip == u"esp32") {
        const QString cause =
            resetCause == u"POWERON" ? QStringLiteral("POWERON_RESET") : resetCause;
        out << QStringLiteral("ets Jun  8 2016 00:22:57") << QString()
            << QStringLiteral("rst:0x%1 (%2),boot:0x13 (SPI_FAST_FLASH_BOOT)")
                   .arg(code, 0, 16)
                   .arg(cause)
            << QStringLiteral("configsip: 0, SPIWP:0xee") << QStringLiteral("mode:DIO, clock div:2")
            << QStringLiteral("load:0x3fff0030,len:7084") << QStringLiteral("entry 0x4008061c");
    } else {
        out << QStringLiteral("ESP-ROM:%1-20210327").arg(box.chip)
            << QStringLiteral("Build:Mar 27 2021")
            << QStringLiteral("rst:0x%1 (%2),boot:0x8 (SPI_FAST_FLASH_BOOT)")
                   .arg(code, 0, 16)
                   .arg(resetCause)
            << QStringLiteral("SPIWP:0xee") << QStringLiteral("mode:DIO, clock div:1")
            << QStringLiteral("load:0x3fce3818,len:0x508")
            << QStringLiteral("load:0x403c9700,len:0x4")
            << QStringLiteral("load:0x403c9704,len:0xad0") << QStringLiteral("entry 0x403c9880");
    }
    out << logLine('I', 27, QStringLiteral("boot"),
                   QStringLiteral("ESP-IDF v5.1.2 2nd stage bootloader"), true)
        << logLine('I', 31, QStringLiteral("boot"), QStringLiteral("chip revision: v0.2"), true)
        << logLine('I', 96, QStringLiteral("boot"),
                   QStringLiteral("Loaded app from partition at offset 0x10000"), true)
        << logLine('I', 312, QStringLiteral("app_init"),
                   QStringLiteral("Project name:     larkspan-box"), true)
        << logLine('I', 318, QStringLiteral("app_init"),
                   QStringLiteral("App version:      %1").arg(box.version), true)
        << logLine('I', 402, QStringLiteral("main_task"), QStringLiteral("Calling app_main()"),
                   true)
        << QStringLiteral(">> Larkspan box %1 старт, завантаження №%2")
               .arg(box.version)
               .arg(box.boots)
        << QStringLiteral("dev=%1 fw=%2 скид=%3 завантажень=%4")
               .arg(box.uid, box.version, box.resetReason)
               .arg(box.boots);
    return out;
}

QStringList statusLines(const BoxProfile &box, qint64 uptimeMs)
{
    const bool online = connected(box);
    QJsonObject json{{"dev", box.uid},
                     {"fw", box.version},
                     {"ip", box.ip},
                     {"rssi", online ? box.rssi : 0},
                     {"uptime", uptimeMs / 1000},
                     {"wifi", online ? "GOT_IP" : "DISCONNECTED"}};
    return {QStringLiteral("=== info ==="),
            QStringLiteral("dev=%1 fw=%2 chip=%3 | heap=182344 завантажень=%4 скид=%5")
                .arg(box.uid, box.version, box.chip)
                .arg(box.boots)
                .arg(box.resetReason),
            QStringLiteral("налаштовано=%1 | мережа=%2 | ip=%3 | rssi=%4 | status=%5 | мережі=NVS")
                .arg(yesNo(!box.ssid.isEmpty()),
                     box.ssid.isEmpty() ? QStringLiteral("-") : box.ssid, box.ip)
                .arg(online ? box.rssi : 0)
                .arg(online ? QStringLiteral("GOT_IP") : QStringLiteral("DISCONNECTED")),
            QStringLiteral("time=%1 | вікно=02:00-05:00 | api=%2 | BLE=%3 | wifi_ps=%4")
                .arg(online ? QStringLiteral("ok") : QStringLiteral("no_sntp"),
                     online ? QStringLiteral("200") : QStringLiteral("-"),
                     online ? QStringLiteral("off") : QStringLiteral("adv"),
                     onOff(box.wifiPowerSave)),
            QStringLiteral(">> status: %1")
                .arg(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)))};
}

QStringList provisionLines(const BoxProfile &box)
{
    const QString token = box.token ? QStringLiteral("є") : QStringLiteral("немає");
    return {QStringLiteral("=== provision ==="),
            QStringLiteral("dev=%1 uid=%1 fw=%2").arg(box.uid, box.version),
            QStringLiteral("NVS=ok | токен=%1 | claim_secret=%1 | api=%2")
                .arg(token, connected(box) ? QStringLiteral("200") : QStringLiteral("-"))};
}

QString wifiDropLine(qint64 uptimeMs, int reason, const QString &reasonName, int rssi,
                     const QString &bssid, bool colour)
{
    QString text = QStringLiteral("STA відвалився: причина %1 (%2)").arg(reason).arg(reasonName);
    if (rssi != 0)
        text += QStringLiteral(", RSSI був %1").arg(rssi);
    if (!bssid.isEmpty())
        text += QStringLiteral(", BSSID %1").arg(bssid);
    return logLine('W', uptimeMs, QStringLiteral("wifi_mgr"), text, colour);
}

Answer answer(BoxProfile &box, const QString &line, qint64 uptimeMs)
{
    for (const auto &[command, handler] : simpleCommands()) {
        if (line == command)
            return handler(box, uptimeMs);
    }
    const QStringList w = line.split(u' ', Qt::SkipEmptyParts);
    const QString first = w.value(0);
    if (first == u"evse")
        return evseCommand(box, w, line, uptimeMs);
    if (first == u"sd")
        return sdCommand(line, uptimeMs);
    if (first == u"wifi" && w.size() >= 3)
        return wifiCredentials(box, line, uptimeMs);
    int fc = 0, addr = 0, qty = 0, sec = 0;
    if (first == u"read") {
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
        if ((w.size() != 3 && w.size() != 4) || !typeOk || !mac.match(w[2]).hasMatch() ||
            (w.size() == 4 && !intIn(w[3], 0, 15)))
            return lines({badArguments(line)});
        return lines({QStringLiteral(">> bank: %1 %2 слот=%3 додано")
                          .arg(w[1], w[2], w.value(3, QStringLiteral("0")))});
    }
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
    if (first.startsWith(u"hw"))
        return lines({QStringLiteral(">> hw: записано")});
    return lines({unknownCommand(line)});
}

QString unknownCommand(const QString &line)
{
    return QStringLiteral("!! невідома команда: %1").arg(line);
}

QString chatterLine(quint64 n, const BoxProfile &box, qint64 ms)
{
    const int rssi = box.rssi - int(n % 7);
    switch (n % 16) {
    case 0:
        return logLine('I', ms, QStringLiteral("modbus"),
                       QStringLiteral("poll id=1 ok %1 ms").arg(40 + n % 23), n % 32 == 0);
    case 1:
        return QStringLiteral(">> inverter: pv=%1W bat=%2% grid=%3W")
            .arg(3200 + n % 500)
            .arg(60 + n % 40)
            .arg(-150 + int(n % 300));
    case 2:
        return logLine('I', ms, QStringLiteral("sampler"),
                       QStringLiteral("зразок #%1 записано на SD").arg(n));
    case 3:
        return QStringLiteral("ip=%1 rssi=%2 heap=%3").arg(box.ip).arg(rssi).arg(180000 + n % 4096);
    case 4:
        return logLine('W', ms, QStringLiteral("modbus"), QStringLiteral("timeout id=1, повтор"),
                       true);
    case 5:
        return wifiDropLine(ms, 201, QStringLiteral("NO_AP_FOUND"), 0, QString(), false);
    case 6:
        return QStringLiteral(">> status: {\"dev\":\"%1\",\"rssi\":%2,\"heap\":%3,\"uptime\":%4}")
            .arg(box.uid)
            .arg(rssi)
            .arg(180000 + n % 4096)
            .arg(ms / 1000);
    case 7:
        return logLine('I', ms, QStringLiteral("evse"),
                       QStringLiteral("сесія idle, струм=%1A").arg(box.evseAmps));
    case 8:
        return wifiDropLine(ms, 8, QStringLiteral("ASSOC_LEAVE"), rssi,
                            QStringLiteral("24:a4:3c:11:22:33"), true);
    case 9:
        return logLine('E', ms, QStringLiteral("cloud"),
                       QStringLiteral("HTTP -1: з'єднання скинуто"), true);
    case 10:
        return QStringLiteral("мережа=%1 | rssi=%2 | status=GOT_IP | time=ok")
            .arg(box.ssid)
            .arg(rssi);
    case 11:
        return QStringLiteral("!! bank: seplos слот=0 не відповідає");
    case 12:
        return wifiDropLine(ms, 15, QStringLiteral("4WAY_HANDSHAKE_TIMEOUT"), rssi, QString(),
                            false);
    case 13:
        return logLine('I', ms, QStringLiteral("cloud"),
                       QStringLiteral("телеметрію надіслано (%1 B)").arg(512 + n % 256));
    case 14:
        return wifiDropLine(ms, 200, QStringLiteral("BEACON_TIMEOUT (AP зник)"), rssi,
                            QStringLiteral("24:a4:3c:11:22:33"), false);
    default:
        return QStringLiteral(">> wifi: повторне підключення до %1 (спроба %2)")
            .arg(box.ssid)
            .arg(1 + n % 5);
    }
}

QByteArray invalidUtf8()
{
    // A lone continuation byte, a truncated 3-byte sequence, an overlong form, 0xFF and a
    // surrogate encoded as UTF-8, all in one line.
    return QByteArray("\x80 bad \xe2\x82 mid \xc0\xaf over \xff\xfe \xed\xa0\x80 end\n");
}

QByteArray endlessLine(qint64 bytes)
{
    QByteArray out;
    out.reserve(bytes);
    static const QByteArray pattern("0123456789abcdef");
    while (out.size() < bytes)
        out.append(pattern.left(qMin<qint64>(pattern.size(), bytes - out.size())));
    return out;
}

} // namespace ConsoleScript
