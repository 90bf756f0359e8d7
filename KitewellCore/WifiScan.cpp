// SPDX-License-Identifier: GPL-3.0-or-later
#include "WifiScan.h"

#include <QHash>

#include <algorithm>

namespace WifiScan {

int rssiFromStrength(int percent)
{
    const int clamped = std::clamp(percent, 0, 100);
    // 0.6 dB per percent, rounded half up on the integer scale.
    return (clamped * 60 + 50) / 100 - 100;
}

namespace {

enum class Band
{
    unknown,
    ghz24,
    ghz5,
    ghz6
};

Band bandOf(quint32 mhz)
{
    if (mhz >= 2412 && mhz <= 2484)
        return Band::ghz24;
    // The upper bound is exclusive because 5925 MHz already counts as the 6 GHz band.
    if (mhz >= 4900 && mhz < 5925)
        return Band::ghz5;
    if (mhz >= 5925 && mhz <= 7125)
        return Band::ghz6;
    return Band::unknown;
}

} // namespace

int channel(quint32 mhz)
{
    const int f = static_cast<int>(mhz);
    switch (bandOf(mhz)) {
    case Band::ghz24:
        // Channels lie 5 MHz apart, so 2437 MHz is channel 6. Channel 14 breaks the pattern: the
        // formula would give 15 for 2484 MHz.
        return f == 2484 ? 14 : (f - 2407) / 5;
    case Band::ghz5:
        // The 4.9 GHz public-safety channels (183-196) count from 4000 MHz.
        return f >= 5000 ? (f - 5000) / 5 : (f - 4000) / 5;
    case Band::ghz6:
        // Channel 2 at 5935 MHz lies below the base of the formula, which would give -3; 5955 MHz
        // gives channel 1.
        return f == 5935 ? 2 : (f - 5950) / 5;
    case Band::unknown:
        break;
    }
    return 0;
}

bool is5GHz(quint32 mhz)
{
    const Band band = bandOf(mhz);
    return band == Band::ghz5 || band == Band::ghz6;
}

std::optional<HostNetwork> network(const QByteArray &ssid, int strengthPercent,
                                   quint32 frequencyMHz)
{
    // Hidden access points announce an empty name or one of NUL bytes.
    if (ssid.count('\0') == ssid.size())
        return std::nullopt;
    return HostNetwork{QString::fromUtf8(ssid), rssiFromStrength(strengthPercent),
                       channel(frequencyMHz), is5GHz(frequencyMHz)};
}

QList<HostNetwork> reduce(const QList<HostNetwork> &raw)
{
    QList<HostNetwork> kept;
    // Holds positions in kept rather than pointers, since appending can move the elements.
    QHash<QString, qsizetype> indexByName;
    for (const HostNetwork &candidate : raw) {
        const auto found = indexByName.constFind(candidate.ssid);
        if (found == indexByName.cend()) {
            indexByName.insert(candidate.ssid, kept.size());
            kept.append(candidate);
            continue;
        }
        HostNetwork &retained = kept[*found];
        // Strength plays no part here: a 2.4 GHz entry at -70 dBm replaces a 5 GHz one at -45 dBm.
        // In the opposite order neither condition holds, so the 2.4 GHz entry stays. A network of
        // unknown band has is5GHz false and so counts with the 2.4 GHz ones.
        const bool leavesFastBand = retained.is5GHz && !candidate.is5GHz;
        const bool strongerInClass =
            retained.is5GHz == candidate.is5GHz && candidate.rssi > retained.rssi;
        if (leavesFastBand || strongerInClass)
            retained = candidate;
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const HostNetwork &a, const HostNetwork &b) { return a.rssi > b.rssi; });
    return kept;
}

} // namespace WifiScan
