// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QString>

#include <chrono>

namespace QCoro {
template <typename T> class Task;
}

// Keeps the computer from idle sleep while a flash runs: a "block" inhibitor lock of
// systemd-logind over D-Bus, held for as long as its file descriptor stays open.
namespace SleepInhibitor {

// Asks logind for the lock. The result holds it until it (and every copy) is destroyed; it is
// invalid when there is no bus, no logind or no answer within the time-out, and the caller goes
// on without it.
QCoro::Task<QDBusUnixFileDescriptor> inhibit(QDBusConnection bus, QString why,
                                             std::chrono::milliseconds timeout);

} // namespace SleepInhibitor
