// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WifiScan.h"

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

namespace QCoro {
template <typename T> class Task;
}

// Waits of a host Wi-Fi scan; tests shorten them.
struct HostWifiTimings
{
    // After asking for a scan, how long to wait for the device to report it finished before
    // listing what it has.
    std::chrono::milliseconds scanSettle{10000};
    std::chrono::milliseconds settlePoll{250};
};

// The Wi-Fi networks the workstation itself sees, so the user can type the right name for the
// box. Scans through NetworkManager on the system bus; the D-Bus calls are asynchronous, so the
// main thread never blocks on the Wi-Fi service, and every property changes on the main thread.
class HostWifi : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<HostNetwork> networks READ networks NOTIFY networksChanged)
    // The joined network's name; empty when the host is not joined to one.
    Q_PROPERTY(QString current READ currentName NOTIFY currentChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY scanningChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(Availability availability READ availability NOTIFY availabilityChanged)

public:
    using Timings = HostWifiTimings;

    // Whether the host can list networks at all, as of the last finished scan.
    enum class Availability
    {
        available,
        noNetworkManager, // nothing answers for NetworkManager on the system bus
        noWifiDevice,     // NetworkManager manages no Wi-Fi device
    };
    Q_ENUM(Availability)

    explicit HostWifi(QObject *parent = nullptr);
    explicit HostWifi(const QDBusConnection &bus, Timings timings = {}, QObject *parent = nullptr);
    ~HostWifi() override;

    // Result of the last finished scan: one row per name, strongest first.
    const QList<HostNetwork> &networks() const { return m_networks; }
    // The network the host was joined to at the last finished scan.
    std::optional<QString> current() const { return m_current; }
    QString currentName() const { return m_current.value_or(QString()); }
    bool scanning() const { return m_scanning; }
    // The last scan had no list at all: NetworkManager refused to hand out its access points.
    // A refused scan request alone is not a failure: the access points NetworkManager already
    // knows are listed.
    bool failed() const { return m_failed; }
    Availability availability() const { return m_availability; }

    // Starts one scan and returns at once; the result arrives through the properties. A call
    // while a scan runs is ignored: the running scan's result is the fresh one.
    Q_INVOKABLE void scan();

    struct Result
    {
        QList<HostNetwork> networks;
        std::optional<QString> current;
        bool failed = false;
        Availability availability = Availability::available;
    };

signals:
    void networksChanged();
    void currentChanged();
    void scanningChanged();
    void failedChanged();
    void availabilityChanged();

private:
    QCoro::Task<void> run();
    void publish(const Result &result);
    void setScanning(bool scanning);
    void setFailed(bool failed);

    QDBusConnection m_bus;
    Timings m_timings;
    QList<HostNetwork> m_networks;
    std::optional<QString> m_current;
    bool m_scanning = false;
    bool m_failed = false;
    Availability m_availability = Availability::available;
};

Q_DECLARE_METATYPE(HostNetwork)
