// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>

// The user's preferences: the box UIDs learned per port, the window's place, the last page and
// the LAN address. One file per user (organisation "Larkspan", application "Kitewell") in the
// folder Qt keeps settings in ($XDG_CONFIG_HOME/Larkspan); tests point it elsewhere.
namespace Preferences {

inline QSettings open()
{
    return QSettings(QStringLiteral("Larkspan"), QStringLiteral("Kitewell"));
}

} // namespace Preferences
