// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CloseGuard.h"

#include "common/Asker.h"
#include "common/Strings.h"

#include <QLoggingCategory>

#include <qcoro/qcorotask.h>

// Decides whether a window may close while firmware is being sent. mayClose() answers at once: in
// a guarded phase it returns false and leaves the question to the coroutine ask(). A yes cancels
// the flasher, sets m_approved and emits closeApproved(), so the next mayClose() returns true.
// After a no, a later attempt to close asks again.
Q_LOGGING_CATEGORY(lcCloseGuard, "kitewell.shell.close")

using Kind = FirmwareFlasher::Phase::Kind;

void CloseGuard::setFlasher(FirmwareFlasher *flasher)
{
    if (flasher == m_flasher)
        return;
    m_flasher = flasher;
    emit flasherChanged();
}

void CloseGuard::setAsker(Asker *asker)
{
    if (asker == m_asker)
        return;
    m_asker = asker;
    emit askerChanged();
}

bool CloseGuard::guards(const FirmwareFlasher::Phase &phase)
{
    return phase.kind == Kind::waitingReady || phase.kind == Kind::sending;
}

QString CloseGuard::question(const FirmwareFlasher::Phase &phase,
                             const std::optional<QString> &current)
{
    // Rounded down: done 2 of total 3 gives 66. A total of 0 gives 0 instead of a division by
    // zero.
    const int percent = phase.total > 0 ? int(phase.done * 100 / phase.total) : 0;
    const QString sent =
        Strings::format(QStringLiteral("close.flash.sent"), {QString::number(percent)});
    const QString stays = current ? Strings::format(QStringLiteral("close.flash.stays"), {*current})
                                  : Strings::text(QStringLiteral("close.flash.stays_unknown"));
    return sent + u' ' + stays;
}

bool CloseGuard::mayClose()
{
    if (m_approved || !m_flasher || !guards(m_flasher->phase()))
        return true;
    // ask() runs up to its co_await within this call, so m_asking is already set when another
    // close request comes.
    if (!m_asking)
        ask();
    return false;
}

QCoro::Task<void> CloseGuard::ask()
{
    if (!m_asker)
        co_return;
    m_asking = true;
    // The guard may be destroyed while the question is open, so self must be checked before a
    // member is touched after the wait.
    QPointer<CloseGuard> self(this);
    const Confirmation confirmation{.title = Strings::text(QStringLiteral("close.flash.title")),
                                    .message = question(m_flasher->phase(), m_flasher->current()),
                                    .destructive = true,
                                    .yesText = Strings::text(QStringLiteral("close.flash.quit"))};
    const bool quit = co_await m_asker->confirm(confirmation);
    if (!self)
        co_return;
    m_asking = false;
    if (!quit)
        co_return;
    // The flasher may also have gone during the wait, so its QPointer is tested again before each
    // use.
    qCInfo(lcCloseGuard) << "closing during the flash, in"
                         << (m_flasher ? m_flasher->phase().description() : QString());
    // No further block goes to the box; its line is released before the window goes.
    if (m_flasher)
        m_flasher->cancel();
    // Set before the signal, because a slot may close the window directly and so call mayClose()
    // again.
    m_approved = true;
    emit closeApproved();
}
