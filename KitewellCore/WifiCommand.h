// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BoxCommand.h"

#include <QString>

// Builds the console line that makes the box join a Wi-Fi network: "wifi <ssid> <passphrase>".
namespace WifiCommand {

// The SSID and passphrase exactly as typed (nothing is trimmed). Refusals carry a "err.wifi."
// key (or "err.param.bad" for a line break) and never a parameter.
RenderResult render(const QString &ssid, const QString &password);
// Each field on its own, so a form can say everything that is wrong at once: the key of the first
// rule the text breaks, nothing when the box can take it.
std::optional<QString> ssidRefusal(const QString &ssid);
std::optional<QString> passwordRefusal(const QString &password);

} // namespace WifiCommand
