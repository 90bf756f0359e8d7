// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WifiScan.h"

#include <QStringList>

// Listed networks as short rows ("Office ch6 -70", "Lab ch149 -52 5G") for readable comparisons.
inline QStringList hostNetworkRows(const QList<HostNetwork> &networks)
{
    QStringList out;
    for (const HostNetwork &n : networks)
        out << QStringLiteral("%1 ch%2 %3%4")
                   .arg(n.ssid)
                   .arg(n.channel)
                   .arg(n.rssi)
                   .arg(n.is5GHz ? QStringLiteral(" 5G") : QString());
    return out;
}
