// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/TransferEstimate.h"

#include <algorithm>
#include <cmath>

// Averages a transfer's pace from the first observed block count to the latest and derives the
// time left from it. A new total or a falling count starts the measurement afresh.
void TransferEstimate::observe(qint64 done, qint64 total, qint64 atMs)
{
    if (!m_started || total != m_total || done < m_lastDone) {
        m_started = true;
        m_total = total;
        m_firstDone = m_lastDone = done;
        m_firstAt = m_lastAt = atMs;
        return;
    }
    m_lastDone = done;
    m_lastAt = atMs;
}

std::optional<double> TransferEstimate::blocksPerSecond() const
{
    const qint64 blocks = m_lastDone - m_firstDone;
    const qint64 ms = m_lastAt - m_firstAt;
    if (!m_started || blocks < minBlocks || ms <= 0)
        return std::nullopt;
    return blocks * 1000.0 / double(ms);
}

std::optional<qint64> TransferEstimate::msLeft(qint64 nowMs) const
{
    const std::optional<double> pace = blocksPerSecond();
    const qint64 remaining = m_total - m_lastDone;
    if (!pace || remaining <= 0)
        return std::nullopt;
    const auto atLast = qint64(std::llround(remaining * 1000.0 / *pace));
    // Time since the last report is taken off: 100 blocks at 50 a second give 2000 ms, and 500 ms
    // later 1500.
    return std::max<qint64>(0, atLast - std::max<qint64>(0, nowMs - m_lastAt));
}
