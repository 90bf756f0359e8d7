// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/DesktopBus.h"
#include "firmware/FirmwareFlasher.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <chrono>

// Tells the desktop about long work while the user may be elsewhere: a flash's progress on the
// taskbar entry, and its end, or the end of a support report that took long, as a notification
// when the window is not the active one.
class FlashNotices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(FirmwareFlasher *flasher READ flasher WRITE setFlasher NOTIFY flasherChanged)
    Q_PROPERTY(bool windowActive MEMBER m_windowActive NOTIFY windowActiveChanged)
    // Whether the support report is being gathered.
    Q_PROPERTY(bool reportBusy READ reportBusy WRITE setReportBusy NOTIFY reportBusyChanged)

public:
    explicit FlashNotices(QObject *parent = nullptr);

    FirmwareFlasher *flasher() const { return m_flasher; }
    void setFlasher(FirmwareFlasher *flasher);
    bool reportBusy() const { return m_reportBusy; }
    void setReportBusy(bool busy);

    // Tests hand a private bus, and a shorter report that counts as long.
    void setBus(const QDBusConnection &bus) { m_desktop = DesktopBus(bus); }
    void setLongReport(std::chrono::milliseconds longReport) { m_longReport = longReport; }

signals:
    void flasherChanged();
    void windowActiveChanged();
    void reportBusyChanged();

private:
    void phaseChanged();

    QPointer<FirmwareFlasher> m_flasher;
    DesktopBus m_desktop;
    bool m_windowActive = true;
    // From the download to the box's return: what ends then is a flash, not a check.
    bool m_flashing = false;
    bool m_reportBusy = false;
    QElapsedTimer m_reportStarted;
    std::chrono::milliseconds m_longReport{10000};
};
