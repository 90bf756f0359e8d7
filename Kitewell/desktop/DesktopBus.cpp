// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DesktopBus.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

// Tells the desktop two things over the session bus, a notification and the launcher's progress,
// and waits for no answer to either. Both go through bus(), which makes the connection on first
// use unless the constructor was given one, and both return early when it is not connected. The
// progress side remembers the last value so that repeats are dropped.
Q_LOGGING_CATEGORY(lcDesktop, "kitewell.desktop")

namespace {

// How long the server shows a notification, as the server chooses.
constexpr int serverDefaultTimeout = -1;

} // namespace

DesktopBus::DesktopBus(QDBusConnection bus) : m_bus(std::move(bus)) {}

QDBusConnection &DesktopBus::bus()
{
    if (!m_bus)
        m_bus = QDBusConnection::sessionBus();
    return *m_bus;
}

void DesktopBus::notify(const QString &summary, const QString &body)
{
    if (!bus().isConnected()) {
        qCInfo(lcDesktop) << "no session bus; not shown:" << summary;
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // The desktop entry names the program and its icon.
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("kitewell")}};
    // Notify takes its arguments by position and D-Bus type: the 0 must be a uint and means that
    // no earlier notification is replaced.
    call << QStringLiteral("Kitewell") << uint(0) << QStringLiteral("kitewell") << summary << body
         << QStringList() << hints << serverDefaultTimeout;
    // The watcher has no parent and frees itself when the reply or an error arrives. Its handler
    // uses nothing of this object, which may be gone by then.
    auto *watcher = new QDBusPendingCallWatcher(bus().asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError())
            qCInfo(lcDesktop) << "no notification:" << reply.error().message();
    });
}

void DesktopBus::showProgress(std::optional<double> fraction)
{
    // Docks redraw on every signal: only a change of a whole percent is told.
    if (fraction)
        fraction = std::round(std::clamp(*fraction, 0.0, 1.0) * 100) / 100;
    // Without m_progressSent a first call with no fraction would equal the initial m_progress and
    // never be sent. 0.421 after 0.424 stops here, as both round to 0.42.
    if (m_progressSent && fraction == m_progress)
        return;
    m_progress = fraction;
    m_progressSent = true;
    if (!bus().isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/com/canonical/unity/launcherentry/kitewell"),
        QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    // An absent fraction still sends a progress of 0.0; progress-visible set to false is what
    // hides the bar.
    const QVariantMap properties{{QStringLiteral("progress"), fraction.value_or(0.0)},
                                 {QStringLiteral("progress-visible"), fraction.has_value()}};
    signal << appUri << properties;
    bus().send(signal);
}
