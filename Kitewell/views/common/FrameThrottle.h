// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QTimer>

#include <chrono>
#include <functional>

// Runs a step at most once per frame of the display: the first request starts the frame's wait,
// later requests join it. A view whose source changes faster than the screen can show (a box
// printing a line every few milliseconds) is then updated once per frame, not once per change.
// A view whose readers need it less often may wait longer than a frame.
//
// A wait ends on a whole multiple of its length on the monotonic clock, not a length after the
// request: views whose waits divide one another (the status page's readings four times a second,
// its timeline once a second) then change in the same pass of the event loop and share one frame
// of the window instead of drawing one each.
class FrameThrottle
{
public:
    // About one frame at 60 Hz.
    static constexpr std::chrono::milliseconds frame{16};

    explicit FrameThrottle(std::function<void()> step, std::chrono::milliseconds wait = frame)
        : m_step(std::move(step)), m_wait(wait)
    {
        m_timer.setSingleShot(true);
        // Never early: a step taken a little before its boundary would let the next request
        // wait for that same boundary and take a second step in one wait.
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { m_step(); });
    }

    void request()
    {
        if (!m_timer.isActive())
            m_timer.start(untilBoundary(QDeadlineTimer::current().deadline(), m_wait));
    }
    // From `nowMs` (on any clock) to the next whole multiple of `wait`; a whole wait on a
    // boundary itself.
    static std::chrono::milliseconds untilBoundary(qint64 nowMs, std::chrono::milliseconds wait)
    {
        const qint64 length = qMax<qint64>(1, wait.count());
        return std::chrono::milliseconds(length - ((nowMs % length) + length) % length);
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
    std::chrono::milliseconds m_wait;
    QTimer m_timer;
};
