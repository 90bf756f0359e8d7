// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the simulated box knows about itself; the console text is generated from it and some
// console commands change it (a new Wi-Fi network, a forgotten token, power save...).
struct BoxProfile
{
    QString uid = QStringLiteral("LN-SIM0001");
    QString version = QStringLiteral("1.4.2");
    QString chip = QStringLiteral("esp32s3");
    QString ssid = QStringLiteral("Larkspan-Lab");
    QString ip = QStringLiteral("192.168.1.77");
    int rssi = -58;
    int boots = 7;
    QString resetReason = QStringLiteral("POWERON");
    bool token = true;
    bool wifiPowerSave = false;
    bool sampler = true;
    bool testMode = false;
    bool evseOn = true;
    int evseAmps = 16;
    bool busAuto = true;
    QStringList denied;

    bool operator==(const BoxProfile &) const = default;
};

// The box's console text: boot banners, status reports, log chatter (ConsoleScript.cpp) and the
// answers to console commands (ConsoleAnswers.cpp). Pure text generation; the console decides
// when to print what.
namespace ConsoleScript {

// What the box prints for one command line, and whether the command makes it restart.
struct Answer
{
    QStringList lines;
    bool reboot = false;

    bool operator==(const Answer &) const = default;
};

// The box's word for a switch: "on" or "off".
QString onOff(bool on);

// One ESP-IDF log line: "I (1234) tag: text"; level is 'I', 'W' or 'E'. With colour the line is
// wrapped in the logging library's ANSI colour codes.
QString logLine(char level, qint64 uptimeMs, const QString &tag, const QString &text,
                bool colour = false);

// The ROM banner, the bootloader's and the application's start lines and the first status line.
// resetCause is the ROM's reset word, for example "POWERON" or "RTC_SW_CPU_RST".
QStringList bootBanner(const BoxProfile &box, const QString &resetCause);

// The answer to "info": key=value status lines with every status field, and a JSON status line.
QStringList statusLines(const BoxProfile &box, qint64 uptimeMs);
// The answer to "provision": identity, binding and storage fields.
QStringList provisionLines(const BoxProfile &box);

// "STA відвалився: причина 201 (NO_AP_FOUND), RSSI був -71, BSSID …" as the Wi-Fi manager prints
// it; rssi 0 and an empty bssid are left out.
QString wifiDropLine(qint64 uptimeMs, int reason, const QString &reasonName, int rssi,
                     const QString &bssid, bool colour);

// The answer to one console command (already trimmed), changing the box where the command does;
// the refusal of an unknown command when the box does not know it.
Answer answer(BoxProfile &box, const QString &line, qint64 uptimeMs);
QString unknownCommand(const QString &line);

// The n-th line of the box's idle console chatter: log lines, events, errors, Wi-Fi drops,
// status lines and JSON status reports, in a fixed rotation.
QString chatterLine(quint64 n, const BoxProfile &box, qint64 uptimeMs);

// Garbage a broken box or a noisy cable produces: bytes that are not UTF-8, and a line of the
// given length that never ends (no line feed).
QByteArray invalidUtf8();
QByteArray endlessLine(qint64 bytes);

} // namespace ConsoleScript
