// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <optional>

// The speed of an image transfer and the time it still needs, from the progress the flasher
// publishes. Every block is one round trip (the block out, its "OK" back), so the average time
// per block since the first progress seen is the best guess for the blocks still to come. The
// first progress seen is only the starting point: when it was published is known only when it
// is seen arriving, and a view made in the middle of a transfer must not count the time before
// it appeared.
class TransferEstimate
{
public:
    // "After the first few blocks": fewer measured blocks give no estimate.
    static constexpr qint64 minBlocks = 4;

    // Progress published at atMs (a monotonic clock). A count that goes back or another total
    // is a new transfer and starts the measurement again.
    void observe(qint64 done, qint64 total, qint64 atMs);
    void reset() { *this = TransferEstimate(); }

    // Blocks a second over the measured span; absent until minBlocks have been measured.
    std::optional<double> blocksPerSecond() const;
    // Time left at nowMs: the remaining blocks at the measured pace, counted down since the last
    // progress. Absent without a pace or when every block is acknowledged; never below zero.
    std::optional<qint64> msLeft(qint64 nowMs) const;

private:
    bool m_started = false;
    qint64 m_total = 0;
    qint64 m_firstDone = 0;
    qint64 m_firstAt = 0;
    qint64 m_lastDone = 0;
    qint64 m_lastAt = 0;
};
