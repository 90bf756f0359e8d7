// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated box at the end of a cable update: what it prints for the flash target's
// outcome, and the restart into the new image (or its vanishing and return) that follows.
#include "BoxConsole.h"

void BoxConsole::flashOutcome(const FlashTarget::Outcome &outcome)
{
    reply(outcome.lines);
    switch (outcome.end) {
    case FlashTarget::End::none:
    case FlashTarget::End::failed:
        break;
    case FlashTarget::End::done:
        emit imageReceived(m_flash.receivedSize(), m_flash.imageMd5());
        rebootAfterFlash();
        break;
    case FlashTarget::End::vanish:
        vanish();
        if (m_options.faults.vanishReturnMs >= 0) {
            after(m_options.faults.vanishReturnMs, [this] {
                if (!openPty())
                    return;
                printBanner(QStringLiteral("TG1WDT_SYS_RST")); // the watchdog restarted it
                emit reappeared();
            });
        }
        break;
    }
}

void BoxConsole::rebootAfterFlash()
{
    ++m_epoch;
    m_deaf = true; // restarting: what the host sends now is lost
    after(m_options.faults.rebootDelayMs, [this] {
        if (!m_options.faults.rebootVanishes)
            return bootNewImage();
        vanish();
        after(m_options.faults.rebootGoneMs, [this] { bootNewImage(); });
    });
}

void BoxConsole::bootNewImage()
{
    if (!m_options.faults.keepOldVersion && !m_options.nextVersion.isEmpty())
        m_box.version = m_options.nextVersion;
    if (m_master < 0) {
        if (!openPty())
            return;
        emit reappeared();
    }
    reboot(QStringLiteral("RTC_SW_CPU_RST"));
    m_deaf = m_options.faults.rebootSilent;
}
