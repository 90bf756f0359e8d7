// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/FlashNotices.h"

#include "common/Strings.h"
#include "firmware/FirmwareModel.h"

using Kind = FirmwareFlasher::Phase::Kind;

// Turns a flasher's phases and the end of a report into desktop progress and notifications. While
// a flash is under way, phaseChanged() sets m_flashing and updates the progress; the first phase
// outside it clears both. setReportBusy() times a report from start to end. Both send a
// notification only when the window is inactive.
FlashNotices::FlashNotices(QObject *parent) : QObject(parent) {}

void FlashNotices::setFlasher(FirmwareFlasher *flasher)
{
    if (flasher == m_flasher)
        return;
    // Without this the former flasher would still trigger phaseChanged(), which reads the phase of
    // the current one.
    if (m_flasher)
        m_flasher->QObject::disconnect(this);
    m_flasher = flasher;
    if (m_flasher)
        connect(m_flasher, &FirmwareFlasher::phaseChanged, this, &FlashNotices::phaseChanged);
    emit flasherChanged();
}

void FlashNotices::phaseChanged()
{
    const FirmwareFlasher::Phase phase = m_flasher->phase();
    switch (phase.kind) {
    case Kind::downloading:
    case Kind::waitingReady:
        m_flashing = true;
        m_desktop.showProgress(0.0);
        return;
    case Kind::sending:
        m_flashing = true;
        // Done 30 of total 120 shows 0.25; a total of 0 shows an empty bar.
        m_desktop.showProgress(phase.total > 0 ? double(phase.done) / double(phase.total) : 0.0);
        return;
    case Kind::rebooting:
        m_flashing = true;
        m_desktop.showProgress(1.0);
        return;
    default:
        break;
    }
    // Reads and clears the flag in one step, so a flash ends once here, and a phase change with no
    // flash before it goes no further.
    if (!std::exchange(m_flashing, false))
        return;
    // Comes before the window test, so the progress is removed even when the active window needs
    // no notification.
    m_desktop.showProgress(std::nullopt);
    if (m_windowActive)
        return;
    if (phase.kind == Kind::finished) {
        m_desktop.notify(Strings::text(QStringLiteral("notice.flash.finished")),
                         Strings::format(QStringLiteral("fw.finished"), {phase.version}));
    } else if (phase.kind == Kind::failed) {
        m_desktop.notify(Strings::text(QStringLiteral("notice.flash.failed")),
                         FirmwareModel::failureText(phase.key, phase.detail));
    }
}

void FlashNotices::setReportBusy(bool busy)
{
    if (busy == m_reportBusy)
        return;
    m_reportBusy = busy;
    emit reportBusyChanged();
    if (busy) {
        m_reportStarted.start();
        return;
    }
    // With the default limit of 10000 ms, a report that took 9999 ms stays silent and one of 10000
    // ms counts as long.
    const bool tookLong = m_reportStarted.isValid() &&
                          std::chrono::milliseconds(m_reportStarted.elapsed()) >= m_longReport;
    if (tookLong && !m_windowActive)
        m_desktop.notify(Strings::text(QStringLiteral("notice.report.ready")),
                         Strings::text(QStringLiteral("notice.report.ready.body")));
}
