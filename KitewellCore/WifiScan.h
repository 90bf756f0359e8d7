// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

// One Wi-Fi network the workstation sees, as listed for the box.
struct HostNetwork
{
    QString ssid;        // never empty
    int rssi = 0;        // dBm, e.g. -48
    int channel = 0;     // 0 when the host reported no usable channel
    bool is5GHz = false; // the 5 GHz or the 6 GHz band

    // Identity in lists: ssid + "|" + channel.
    QString id() const { return ssid + QLatin1Char('|') + QString::number(channel); }

    bool operator==(const HostNetwork &) const = default;
};

inline size_t qHash(const HostNetwork &network, size_t seed = 0) noexcept
{
    return qHashMulti(seed, network.ssid, network.rssi, network.channel, network.is5GHz);
}

// Pure helpers that turn what the host's Wi-Fi service reports into the list shown for the box.
namespace WifiScan {

// Signal in dBm from a strength in percent, inverting the host's linear mapping
// (100 % is -40 dBm, 0 % is -100 dBm). Values outside 0..100 are clamped.
int rssiFromStrength(int percent);

// Channel number of a centre frequency in MHz (2.4, 5 and 6 GHz bands); 0 when unknown.
int channel(quint32 frequencyMHz);

// Whether the frequency lies in the 5 GHz or the 6 GHz band.
bool is5GHz(quint32 frequencyMHz);

// One listed network from an access point's raw name bytes, strength in percent and frequency.
// Absent for a hidden network: an empty name or one made only of NUL bytes.
std::optional<HostNetwork> network(const QByteArray &ssid, int strengthPercent,
                                   quint32 frequencyMHz);

// One entry per name, in first-seen order: a 2.4 GHz access point wins over a 5/6 GHz one,
// within one band class the strictly stronger one wins (the earlier on a tie). The result is
// sorted strongest first; equal signals keep that order.
QList<HostNetwork> reduce(const QList<HostNetwork> &raw);

} // namespace WifiScan
