// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/SleepInhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QLoggingCategory>

#include <qcoro/qcorodbuspendingcall.h>
#include <qcoro/qcorotask.h>

// Takes a sleep lock with one asynchronous D-Bus call to logind and passes the descriptor from the
// reply to the caller. Every way of missing the lock is logged at info level and ends in an
// invalid descriptor, not an error.
Q_LOGGING_CATEGORY(lcInhibit, "kitewell.firmware.inhibit")

namespace SleepInhibitor {

QCoro::Task<QDBusUnixFileDescriptor> inhibit(QDBusConnection bus, QString why,
                                             std::chrono::milliseconds timeout)
{
    if (!bus.isConnected()) {
        qCInfo(lcInhibit) << "no system bus; the computer may sleep during the flash";
        co_return QDBusUnixFileDescriptor();
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    // Inhibit takes its four strings by position: what to block, who asks, why, and the mode.
    call << QStringLiteral("sleep:idle") << QStringLiteral("Kitewell") << why
         << QStringLiteral("block");
    const QDBusPendingCall pending = bus.asyncCall(call, static_cast<int>(timeout.count()));
    const QDBusMessage reply = co_await qCoro(pending).waitForFinished();
    // A time-out also arrives here, as an error message.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qCInfo(lcInhibit) << "no inhibitor lock:" << reply.errorName() << reply.errorMessage();
        co_return QDBusUnixFileDescriptor();
    }
    // A first argument of another type casts to a default, invalid descriptor, which the check
    // below logs.
    const auto lock = qvariant_cast<QDBusUnixFileDescriptor>(reply.arguments().constFirst());
    if (!lock.isValid())
        qCInfo(lcInhibit) << "logind answered without a lock descriptor";
    co_return lock;
}

} // namespace SleepInhibitor
