// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/HostWifi.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QPointer>

#include <qcoro/qcorodbuspendingcall.h>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <variant>

Q_LOGGING_CATEGORY(lcHostWifi, "kitewell.wifi")

using namespace std::chrono_literals;

namespace {

const QString nmService = QStringLiteral("org.freedesktop.NetworkManager");
const QString nmPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString deviceIface = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString wirelessIface = QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless");
const QString apIface = QStringLiteral("org.freedesktop.NetworkManager.AccessPoint");
const QString propertiesIface = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr uint deviceTypeWifi = 2; // NM_DEVICE_TYPE_WIFI
const QString noObject = QStringLiteral("/");

QDBusPendingCall callAsync(const QDBusConnection &bus, const QString &path, const QString &iface,
                           const QString &method, const QVariantList &args = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(nmService, path, iface, method);
    message.setArguments(args);
    return bus.asyncCall(message);
}

QDBusPendingCall getProperty(const QDBusConnection &bus, const QString &path, const QString &iface,
                             const QString &name)
{
    return callAsync(bus, path, propertiesIface, QStringLiteral("Get"), {iface, name});
}

// The reply's first argument, unwrapped from its D-Bus variant; invalid on an error reply.
QVariant firstArgument(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const QVariant first = reply.arguments().constFirst();
    if (first.canConvert<QDBusVariant>())
        return first.value<QDBusVariant>().variant();
    return first;
}

QString objectPath(const QVariant &value)
{
    return qdbus_cast<QDBusObjectPath>(value).path();
}

QList<QDBusObjectPath> objectPaths(const QVariant &value)
{
    return qdbus_cast<QList<QDBusObjectPath>>(value);
}

// The first Wi-Fi device NetworkManager manages, or why there is none.
QCoro::Task<std::variant<QString, HostWifi::Availability>> findWifiDevice(QDBusConnection bus)
{
    QDBusPendingCall devicesCall = callAsync(bus, nmPath, nmService, QStringLiteral("GetDevices"));
    const QDBusMessage devicesReply = co_await devicesCall;
    if (devicesReply.type() != QDBusMessage::ReplyMessage) {
        qCInfo(lcHostWifi) << "no NetworkManager:" << devicesReply.errorMessage();
        co_return HostWifi::Availability::noNetworkManager;
    }
    for (const QDBusObjectPath &device : objectPaths(firstArgument(devicesReply))) {
        QDBusPendingCall typeCall =
            getProperty(bus, device.path(), deviceIface, QStringLiteral("DeviceType"));
        const QDBusMessage typeReply = co_await typeCall;
        if (firstArgument(typeReply).toUInt() == deviceTypeWifi)
            co_return device.path();
    }
    co_return HostWifi::Availability::noWifiDevice;
}

// Name of the access point the device is joined to; absent when none, or a hidden one.
QCoro::Task<std::optional<QString>> joinedNetwork(QDBusConnection bus, QString device)
{
    QDBusPendingCall apCall =
        getProperty(bus, device, wirelessIface, QStringLiteral("ActiveAccessPoint"));
    const QString accessPoint = objectPath(firstArgument(co_await apCall));
    if (accessPoint.isEmpty() || accessPoint == noObject)
        co_return std::nullopt;
    QDBusPendingCall ssidCall = getProperty(bus, accessPoint, apIface, QStringLiteral("Ssid"));
    const auto joined = WifiScan::network(firstArgument(co_await ssidCall).toByteArray(), 0, 0);
    co_return joined ? std::optional(joined->ssid) : std::nullopt;
}

// NetworkManager answers RequestScan at once and scans in the background; LastScan changes
// when the new results are in. Without that property (older services) there is nothing to wait
// for, and the list as it stands is read.
QCoro::Task<void> awaitScanDone(QDBusConnection bus, QString device, QVariant lastScanBefore,
                                HostWifi::Timings timings)
{
    if (!lastScanBefore.isValid())
        co_return;
    const QDeadlineTimer deadline(timings.scanSettle);
    while (!deadline.hasExpired()) {
        co_await QCoro::sleepFor(timings.settlePoll);
        QDBusPendingCall call = getProperty(bus, device, wirelessIface, QStringLiteral("LastScan"));
        const QVariant lastScan = firstArgument(co_await call);
        if (lastScan.isValid() && lastScan != lastScanBefore)
            co_return;
    }
    qCInfo(lcHostWifi) << "scan not reported finished; listing the access points known so far";
}

QCoro::Task<HostWifi::Result> collect(QDBusConnection bus, HostWifi::Timings timings)
{
    HostWifi::Result result;
    const auto found = co_await findWifiDevice(bus);
    if (const auto *missing = std::get_if<HostWifi::Availability>(&found)) {
        result.availability = *missing; // no Wi-Fi here: an empty list, and not a failure
        co_return result;
    }
    const QString device = std::get<QString>(found);

    result.current = co_await joinedNetwork(bus, device);

    QDBusPendingCall lastScanCall =
        getProperty(bus, device, wirelessIface, QStringLiteral("LastScan"));
    const QVariant lastScanBefore = firstArgument(co_await lastScanCall);

    // NetworkManager refuses a scan while the device is unavailable, to a user it does not allow,
    // or soon after the last one; the access points it already knows are still worth listing.
    QDBusPendingCall scanCall =
        callAsync(bus, device, wirelessIface, QStringLiteral("RequestScan"), {QVariantMap{}});
    const QDBusMessage scanReply = co_await scanCall;
    if (scanReply.type() == QDBusMessage::ReplyMessage)
        co_await awaitScanDone(bus, device, lastScanBefore, timings);
    else
        qCInfo(lcHostWifi) << "scan refused, listing the known access points:"
                           << scanReply.errorName() << scanReply.errorMessage();

    QDBusPendingCall listCall =
        callAsync(bus, device, wirelessIface, QStringLiteral("GetAllAccessPoints"));
    const QDBusMessage listReply = co_await listCall;
    if (listReply.type() != QDBusMessage::ReplyMessage) {
        qCWarning(lcHostWifi) << "access points unreadable:" << listReply.errorMessage();
        result.failed = true;
        co_return result;
    }

    // Ask for every access point at once, then take the answers in the service's order.
    QList<QDBusPendingCall> apCalls;
    for (const QDBusObjectPath &ap : objectPaths(firstArgument(listReply)))
        apCalls.append(
            callAsync(bus, ap.path(), propertiesIface, QStringLiteral("GetAll"), {apIface}));
    QList<HostNetwork> raw;
    for (QDBusPendingCall &apCall : apCalls) {
        const QDBusMessage reply = co_await apCall;
        // An access point that went out of range between listing and reading is simply gone.
        if (reply.type() != QDBusMessage::ReplyMessage)
            continue;
        const QVariantMap props = qdbus_cast<QVariantMap>(reply.arguments().value(0));
        const auto seen = WifiScan::network(props.value(QStringLiteral("Ssid")).toByteArray(),
                                            props.value(QStringLiteral("Strength")).toInt(),
                                            props.value(QStringLiteral("Frequency")).toUInt());
        if (seen)
            raw.append(*seen);
    }
    result.networks = WifiScan::reduce(raw);
    co_return result;
}

} // namespace

HostWifi::HostWifi(QObject *parent) : HostWifi(QDBusConnection::systemBus(), Timings{}, parent) {}

HostWifi::HostWifi(const QDBusConnection &bus, Timings timings, QObject *parent)
    : QObject(parent), m_bus(bus), m_timings(timings)
{
}

HostWifi::~HostWifi() = default;

void HostWifi::scan()
{
    if (m_scanning)
        return;
    setScanning(true);
    setFailed(false);
    run();
}

QCoro::Task<void> HostWifi::run()
{
    QPointer<HostWifi> self(this);
    // D-Bus replies are read on QtDBus's own thread and may already be in when awaited; going
    // through the event loop first keeps the promise that scan() returns before any result.
    co_await QCoro::sleepFor(0ms);
    if (!self)
        co_return;
    const Result result = co_await collect(m_bus, m_timings);
    if (!self)
        co_return;
    publish(result);
}

void HostWifi::publish(const Result &result)
{
    if (m_networks != result.networks) {
        m_networks = result.networks;
        emit networksChanged();
    }
    if (m_current != result.current) {
        m_current = result.current;
        emit currentChanged();
    }
    if (m_availability != result.availability) {
        m_availability = result.availability;
        emit availabilityChanged();
    }
    setScanning(false);
    setFailed(result.failed);
}

void HostWifi::setScanning(bool scanning)
{
    if (m_scanning == scanning)
        return;
    m_scanning = scanning;
    emit scanningChanged();
}

void HostWifi::setFailed(bool failed)
{
    if (m_failed == failed)
        return;
    m_failed = failed;
    emit failedChanged();
}
