// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QString>

#include <optional>

// The desktop's own services over the session bus, told and never waited for: a desktop without
// them (no notification server, a dock that ignores the launcher signal) loses nothing but the
// hint.
class DesktopBus
{
public:
    // The desktop file the taskbar entry belongs to.
    static inline const QString appUri = QStringLiteral("application://kitewell.desktop");

    // On the session bus, reached when there is first something to tell: the window opens
    // without waiting for the bus.
    DesktopBus() = default;
    explicit DesktopBus(QDBusConnection bus);

    // A notification through org.freedesktop.Notifications.
    void notify(const QString &summary, const QString &body);

    // The taskbar entry's progress bar: a fraction from 0 to 1, or none to hide it. Sent as the
    // com.canonical.Unity.LauncherEntry signal "Update", which the docks of GNOME and KDE read.
    void showProgress(std::optional<double> fraction);

private:
    QDBusConnection &bus();

    std::optional<QDBusConnection> m_bus;
    std::optional<double> m_progress;
    bool m_progressSent = false;
};
