// SPDX-License-Identifier: GPL-3.0-or-later
#include "WifiCommand.h"

namespace {

// IEEE 802.11 limits an SSID to 32 octets; a WPA2 personal passphrase has 8 to 63.
constexpr qsizetype maxSsidBytes = 32;
constexpr qsizetype minPassphraseBytes = 8;
constexpr qsizetype maxPassphraseBytes = 63;

bool holdsLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

std::optional<QString> WifiCommand::ssidRefusal(const QString &ssid)
{
    if (ssid.isEmpty())
        return QStringLiteral("err.wifi.ssid_empty");
    // The box splits the line at the first space after the SSID.
    if (ssid.contains(QLatin1Char(' ')))
        return QStringLiteral("err.wifi.ssid_space");
    if (ssid.toUtf8().size() > maxSsidBytes)
        return QStringLiteral("err.wifi.ssid_long");
    // "wifi ps" is the box's power-save command.
    if (ssid == QLatin1String("ps"))
        return QStringLiteral("err.wifi.ssid_ps");
    // A line break in the SSID would end the line there and send the rest as a command.
    if (holdsLineBreak(ssid))
        return QStringLiteral("err.param.bad");
    return std::nullopt;
}

std::optional<QString> WifiCommand::passwordRefusal(const QString &password)
{
    if (password.isEmpty())
        return QStringLiteral("err.wifi.open_unsupported");
    const qsizetype passwordBytes = password.toUtf8().size();
    if (passwordBytes < minPassphraseBytes || passwordBytes > maxPassphraseBytes)
        return QStringLiteral("err.wifi.psk_len");
    if (holdsLineBreak(password))
        return QStringLiteral("err.param.bad");
    if (password.endsWith(QLatin1Char(' ')) || password.endsWith(QLatin1Char('\t')))
        return QStringLiteral("err.wifi.psk_trailing_space");
    return std::nullopt;
}

RenderResult WifiCommand::render(const QString &ssid, const QString &password)
{
    std::optional<QString> key = ssidRefusal(ssid);
    if (!key)
        key = passwordRefusal(password);
    if (key)
        return RenderResult::failure({*key, std::nullopt});
    return RenderResult::success(QStringLiteral("wifi ") + ssid + QLatin1Char(' ') + password);
}
