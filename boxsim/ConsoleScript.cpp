// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated box's console text: the boot banner, the status and provision reports, log
// and Wi-Fi drop lines, the idle chatter and the garbage of a broken box. The answers to console
// commands are in ConsoleAnswers.cpp.
#include "ConsoleScript.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace ConsoleScript {

namespace {

// Turns a BoxProfile plus a few values from the caller (uptime, reset cause, line counter) into
// the text a box would print. The functions keep no changing state and take the profile as const,
// so equal arguments give equal text, and changes to the box must be in the profile before the
// call. Log-style lines from the banner, the Wi-Fi drops and the chatter go through logLine, which
// alone adds colour. The status and provision reports both ask connected() whether the box is
// online, so their network fields agree with each other.
QString yesNo(bool yes)
{
    return yes ? QStringLiteral("так") : QStringLiteral("ні");
}

// There is no separate online flag: the box counts as connected when it has a network name and its
// address is not the "-" placeholder. The default profile is connected; clearing ssid or setting
// ip to "-" is enough to take it offline.
bool connected(const BoxProfile &box)
{
    return !box.ssid.isEmpty() && box.ip != u"-";
}

} // namespace

QString onOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

QString logLine(char level, qint64 uptimeMs, const QString &tag, const QString &text, bool colour)
{
    // Level and uptime are filled in first because they cannot contain a place marker. Tag and
    // text then go in through one two-argument call, so a "%1" inside the tag is printed as it is
    // and not replaced by the text.
    const QString body =
        QStringLiteral("%1 (%2) %3: %4").arg(QChar(level)).arg(uptimeMs).arg(tag, text);
    if (!colour)
        return body;
    // Any level other than 'E' and 'W' gets green. A 'W' line becomes ESC[0;33m, the body, ESC[0m;
    // the closing reset keeps the colour from running into the next line.
    const char *code = level == 'E' ? "31" : level == 'W' ? "33" : "32";
    return QStringLiteral("\x1b[0;%1m%2\x1b[0m").arg(QLatin1StringView(code), body);
}

// Lines come in boot order: ROM, bootloader, application. The ROM line uses resetCause while the
// last line uses box.resetReason, so the caller must keep the two in step. The boot number is
// printed as stored, so a restart has to be counted in box.boots beforehand. An unlisted cause is
// printed under code 0x3.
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
        // The code is written in lower-case hex without padding, so RTC_SW_CPU_RST gives "rst:0xc
        // (RTC_SW_CPU_RST)". The empty string is a blank line of the banner.
        out << QStringLiteral("ets Jun  8 2016 00:22:57") << QString()
            << QStringLiteral("rst:0x%1 (%2),boot:0x13 (SPI_FAST_FLASH_BOOT)")
                   .arg(code, 0, 16)
                   .arg(cause)
            << QStringLiteral("configsip: 0, SPIWP:0xee") << QStringLiteral("mode:DIO, clock div:2")
            << QStringLiteral("load:0x3fff0030,len:7084") << QStringLiteral("entry 0x4008061c");
    } else {
        // Every chip name other than "esp32" takes this branch and is inserted unchanged; only the
        // classic chip has its own layout.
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
    // The uptimes are fixed and rise from 27 to 402 ms, so log lines that follow should carry a
    // later time to keep the console in order.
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
    // Uptime is cut to whole seconds, so 12999 ms is reported as 12. An offline box reports rssi
    // 0, but ip is written as stored.
    QJsonObject json{{"dev", box.uid},
                     {"fw", box.version},
                     {"ip", box.ip},
                     {"rssi", online ? box.rssi : 0},
                     {"uptime", uptimeMs / 1000},
                     {"wifi", online ? "GOT_IP" : "DISCONNECTED"}};
    // "налаштовано" depends on the network name alone, while status, rssi, time, api and BLE
    // follow the connection. A box with a name but ip "-" therefore shows "так" together with
    // DISCONNECTED.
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
    // The token flag fills both the "токен" and "claim_secret" fields, and uid fills both dev and
    // uid, through repeated markers. The api field depends on the connection only, not on the
    // token.
    return {QStringLiteral("=== provision ==="),
            QStringLiteral("dev=%1 uid=%1 fw=%2").arg(box.uid, box.version),
            QStringLiteral("NVS=ok | токен=%1 | claim_secret=%1 | api=%2")
                .arg(token, connected(box) ? QStringLiteral("200") : QStringLiteral("-"))};
}

QString wifiDropLine(qint64 uptimeMs, int reason, const QString &reasonName, int rssi,
                     const QString &bssid, bool colour)
{
    // The optional parts are appended to finished text, so they need no markers of their own. With
    // rssi 0 and no bssid the message ends after the reason name.
    QString text = QStringLiteral("STA відвалився: причина %1 (%2)").arg(reason).arg(reasonName);
    // Zero can stand for "not known" because real signal readings are negative.
    if (rssi != 0)
        text += QStringLiteral(", RSSI був %1").arg(rssi);
    if (!bssid.isEmpty())
        text += QStringLiteral(", BSSID %1").arg(bssid);
    return logLine('W', uptimeMs, QStringLiteral("wifi_mgr"), text, colour);
}

// The remainder of n by 16 picks the kind of line and n also varies its numbers, so a run can be
// repeated exactly. The chatter does not ask connected(): an offline profile still gets lines that
// say GOT_IP.
QString chatterLine(quint64 n, const BoxProfile &box, qint64 ms)
{
    // The signal wavers from the profile's value down to 6 below it: with -58 and n = 10 it is -58
    // - 3 = -61.
    const int rssi = box.rssi - int(n % 7);
    switch (n % 16) {
    case 0:
        // Colour depends on n modulo 32, so this line alternates: coloured for n = 0, plain for
        // 16, coloured for 32.
        return logLine('I', ms, QStringLiteral("modbus"),
                       QStringLiteral("poll id=1 ok %1 ms").arg(40 + n % 23), n % 32 == 0);
    case 1:
        // The cast to int keeps the grid value signed; added to an unsigned 64-bit number, -150
        // would print as a huge positive one. For n = 17 the line reads pv=3217W bat=77%
        // grid=-133W.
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
        // The JSON is spelled out as text, so uid goes in without escaping, unlike in statusLines,
        // where QJsonDocument does it.
        return QStringLiteral(">> status: {\"dev\":\"%1\",\"rssi\":%2,\"heap\":%3,\"uptime\":%4}")
            .arg(box.uid)
            .arg(rssi)
            .arg(180000 + n % 4096)
            .arg(ms / 1000);
    case 7:
        return logLine('I', ms, QStringLiteral("evse"),
                       QStringLiteral("сесія idle, струм=%1A").arg(box.evseAmps));
    case 8:
        // The four drop lines cover different shapes: case 5 has neither signal nor BSSID, case 12
        // has only the signal, and this one and case 14 have both, here in colour.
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
        // The reason name itself holds brackets, so the printed reason ends in "))" and a reader
        // that stops at the first ")" gets only part of it.
        return wifiDropLine(ms, 200, QStringLiteral("BEACON_TIMEOUT (AP зник)"), rssi,
                            QStringLiteral("24:a4:3c:11:22:33"), false);
    default:
        // Only remainder 15 gets here. The attempt number stays within 1 to 5: n = 15 gives 1, n =
        // 31 gives 2.
        return QStringLiteral(">> wifi: повторне підключення до %1 (спроба %2)")
            .arg(box.ssid)
            .arg(1 + n % 5);
    }
}

// Returned as bytes, since a QString could not carry these sequences unchanged. The space after
// each group also ends the hex escape; without it the "ba" of "bad" would be read as more hex
// digits.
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
    // The last piece is cut so the result has exactly the requested length: 20 bytes are the full
    // 16-byte pattern plus "0123". A length of 0 gives an empty array.
    while (out.size() < bytes)
        out.append(pattern.left(qMin<qint64>(pattern.size(), bytes - out.size())));
    return out;
}

} // namespace ConsoleScript
