// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

#include <chrono>
#include <functional>

// Runs a step at most once per frame of the display: the first request starts the frame's wait,
// later requests join it. A view whose source changes faster than the screen can show (a box
// printing a line every few milliseconds) is then updated once per frame, not once per change.
// A view whose readers need it less often may wait longer than a frame.
class FrameThrottle
{
public:
    // About one frame at 60 Hz.
    static constexpr std::chrono::milliseconds frame{16};

    explicit FrameThrottle(std::function<void()> step, std::chrono::milliseconds wait = frame)
        : m_step(std::move(step))
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(wait);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { m_step(); });
    }

    void request()
    {
        if (!m_timer.isActive())
            m_timer.start();
    }
    bool pending() const { return m_timer.isActive(); }
    // Runs a pending step now (when the view needs the newest state at once).
    void flush()
    {
        if (!m_timer.isActive())
            return;
        m_timer.stop();
        m_step();
    }

private:
    std::function<void()> m_step;
    QTimer m_timer;
};
