#pragma once

#include "BoxCommand.h"

#include <QString>

// Builds the console line that makes the box join a Wi-Fi network: "wifi <ssid> <passphrase>".
namespace WifiCommand {

// The SSID and passphrase exactly as typed (nothing is trimmed). Refusals carry a "err.wifi."
// key (or "err.param.bad" for a line break) and never a parameter.
RenderResult render(const QString &ssid, const QString &password);

} // namespace WifiCommand
