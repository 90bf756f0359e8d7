// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

// Runs a step at most once per frame of the display: the first request starts the frame's wait,
// later requests join it. A view whose source changes faster than the screen can show (a box
// printing a line every few milliseconds) is then updated once per frame, not once per change.
// A view whose readers need it less often may wait longer than a frame.
//
// A wait ends on a whole multiple of its length on the monotonic clock, not a length after the
// request: views whose waits divide one another (the status page's readings four times a second,
// its timeline once a second) then change in the same pass of the event loop and share one frame
// of the window instead of drawing one each. After a quiet spell (no step for a whole wait) the
// step comes at the next frame instead: the answer to a typed command shows at once, and only a
// source that keeps changing is held to the wait.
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
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { this->step(); });
    }

    void request()
    {
        if (!m_timer.isActive())
            m_timer.start(delay(QDeadlineTimer::current().deadline(), m_lastStep, m_wait));
    }
    // From `nowMs` (on any clock) to the next whole multiple of `wait`; a whole wait on a
    // boundary itself.
    static std::chrono::milliseconds untilBoundary(qint64 nowMs, std::chrono::milliseconds wait)
    {
        const qint64 length = qMax<qint64>(1, wait.count());
        return std::chrono::milliseconds(length - ((nowMs % length) + length) % length);
    }
    // How long a request at `nowMs` waits, the last step having been taken at `lastStepMs`: a
    // frame after a quiet spell, else to the next boundary at least half a wait after the last
    // step (a step taken at once just before a boundary is not followed by another at it).
    static std::chrono::milliseconds delay(qint64 nowMs, std::optional<qint64> lastStepMs,
                                           std::chrono::milliseconds wait)
    {
        if (!lastStepMs || nowMs - *lastStepMs >= wait.count())
            return qMin(frame, wait);
        const qint64 from = qMax(nowMs, *lastStepMs + wait.count() / 2);
        return std::chrono::milliseconds(from - nowMs) + untilBoundary(from, wait);
    }
    bool pending() const { return m_timer.isActive(); }
    // Runs a pending step now (when the view needs the newest state at once).
    void flush()
    {
        if (!m_timer.isActive())
            return;
        m_timer.stop();
        step();
    }

private:
    void step()
    {
        m_lastStep = QDeadlineTimer::current().deadline();
        m_step();
    }

    std::function<void()> m_step;
    std::chrono::milliseconds m_wait;
    std::optional<qint64> m_lastStep;
    QTimer m_timer;
};
