// SPDX-License-Identifier: GPL-3.0-or-later
// The flasher's line queue: the box's lines taken through the flasher's claim on the line, and a
// step's wait for the next one (or the next reply of a kind) until a deadline or a cancellation.

#include "firmware/FirmwareFlasher.h"

#include "serial/BoxSession.h"

#include <QDeadlineTimer>
#include <QPointer>

#include <qcoro/qcorotask.h>

using FirmwareFlash::Reply;

// The suspension of one step until the next console line, the deadline or a cancellation. Lines
// already queued are taken without suspending.
struct FirmwareFlasher::LineWait
{
    FirmwareFlasher *flasher;
    std::chrono::milliseconds timeout;
    std::optional<QString> line{};

    bool await_ready()
    {
        if (flasher->m_buffer.isEmpty())
            return false;
        line = flasher->m_buffer.takeFirst();
        return true;
    }
    void await_suspend(std::coroutine_handle<> handle)
    {
        flasher->m_waiter = Waiter{++flasher->m_waiterSeq, handle, &line};
        flasher->m_waitTimer.start(std::max(timeout, std::chrono::milliseconds(10)));
    }
    std::optional<QString> await_resume() { return std::move(line); }
};

void FirmwareFlasher::attach()
{
    QPointer<FirmwareFlasher> self(this);
    m_line = m_session.claimLine([self](const QString &line) {
        if (self)
            self->feed(line);
    });
}

void FirmwareFlasher::detach()
{
    m_line.release();
    endWait(std::nullopt);
}

void FirmwareFlasher::feed(const QString &line)
{
    if (m_waiter) {
        // At once: the step waits for just this line (an "OK" before the next block), and the
        // session lets a tap drop its claim while it is being called.
        endWait(line, Resume::now);
        return;
    }
    m_buffer.append(line);
    if (m_buffer.size() > maxBufferedLines)
        m_buffer.remove(0, m_buffer.size() - maxBufferedLines);
}

FirmwareFlasher::LineWait FirmwareFlasher::nextLine(std::chrono::milliseconds timeout)
{
    return LineWait{this, timeout};
}

void FirmwareFlasher::endWait(std::optional<QString> line, Resume resume)
{
    if (!m_waiter)
        return;
    const Waiter waiter = *std::exchange(m_waiter, std::nullopt);
    m_waitTimer.stop();
    *waiter.slot = std::move(line);
    if (resume == Resume::now) {
        waiter.handle.resume();
        return;
    }
    // A cancel, a detach or the deadline: the step goes on from the event loop, after whoever
    // called this has finished.
    QMetaObject::invokeMethod(
        this, [handle = waiter.handle] { handle.resume(); }, Qt::QueuedConnection);
}

QCoro::Task<std::optional<Reply>> FirmwareFlasher::waitFor(Reply::Kind kind,
                                                           std::chrono::milliseconds timeout)
{
    QPointer<FirmwareFlasher> self(this);
    const QDeadlineTimer deadline(timeout);
    while (!m_cancelled && !m_portLost && !deadline.hasExpired()) {
        const std::optional<QString> line =
            co_await nextLine(std::chrono::milliseconds(deadline.remainingTime()));
        if (!self || !line)
            co_return std::nullopt;
        const Reply reply = FirmwareFlash::classify(*line);
        if (reply.kind == kind || reply.kind == Reply::Kind::fail)
            co_return reply;
    }
    co_return std::nullopt;
}
