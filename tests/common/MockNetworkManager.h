// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DbusMock.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QString>

// NetworkManager as python3-dbusmock's template plays it, on a private system bus, with the
// calls that build a host's Wi-Fi: a device, access points, the joined one, a refusing method.
//
//     MockNetworkManager nm;
//     QVERIFY2(nm.start(), qPrintable(nm.error()));
//     const QString wlan = nm.addWifiDevice();
//     nm.join(wlan, nm.addAp(wlan, {"Home", 2437, 80}));
class MockNetworkManager : public DbusMock
{
public:
    // One access point as the mock announces it.
    struct Ap
    {
        QByteArray ssid;
        uint frequency; // MHz
        uchar strength; // percent
    };

    static inline const QString wirelessIface =
        QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless");

    bool start() { return DbusMock::start(QStringLiteral("networkmanager")); }

    QString addWifiDevice() { return addDevice(QStringLiteral("AddWiFiDevice"), "wlan0"); }
    QString addEthernetDevice() { return addDevice(QStringLiteral("AddEthernetDevice"), "eth0"); }

    QString addAp(const QString &device, const Ap &ap)
    {
        ++m_apCount;
        return control(QStringLiteral("AddAccessPoint"),
                       {device, QStringLiteral("ap%1").arg(m_apCount), QString::fromUtf8(ap.ssid),
                        QStringLiteral("00:11:22:33:44:%1").arg(m_apCount, 2, 10, QLatin1Char('0')),
                        2u, ap.frequency, 54000u, QVariant::fromValue(ap.strength), 0u})
            .arguments()
            .value(0)
            .toString();
    }

    // Sets (or adds) a property of the device's Wi-Fi interface; false when the mock refused.
    bool setProperty(const QString &device, const QString &name, const QVariant &value)
    {
        return control(QStringLiteral("AddProperty"),
                       {wirelessIface, name, QVariant::fromValue(QDBusVariant(value))}, device)
                   .type() == QDBusMessage::ReplyMessage;
    }

    // The host is joined to the access point.
    bool join(const QString &device, const QString &accessPoint)
    {
        return setProperty(device, QStringLiteral("ActiveAccessPoint"),
                           QVariant::fromValue(QDBusObjectPath(accessPoint)));
    }

    // From now on the method answers with the error NetworkManager gives while the device is
    // unavailable; false when the mock refused.
    bool refuse(const QString &device, const QString &method, const QString &inSignature,
                const QString &outSignature)
    {
        return control(QStringLiteral("AddMethod"),
                       {wirelessIface, method, inSignature, outSignature,
                        QStringLiteral("raise dbus.exceptions.DBusException('Scanning not allowed "
                                       "while unavailable', name='org.freedesktop.NetworkManager."
                                       "Device.NotAllowed')")},
                       device)
                   .type() == QDBusMessage::ReplyMessage;
    }
    bool refuseScan(const QString &device)
    {
        return refuse(device, QStringLiteral("RequestScan"), QStringLiteral("a{sv}"), QString());
    }
    bool refuseList(const QString &device)
    {
        return refuse(device, QStringLiteral("GetAllAccessPoints"), QString(),
                      QStringLiteral("ao"));
    }

    // How often the mock was called with the method on the object at path.
    int methodCalls(const QString &path, const QString &method) const
    {
        const QDBusMessage reply = control(QStringLiteral("GetMethodCalls"), {method}, path);
        if (reply.type() != QDBusMessage::ReplyMessage)
            return -1;
        const QDBusArgument calls = reply.arguments().value(0).value<QDBusArgument>();
        int count = 0;
        calls.beginArray();
        while (!calls.atEnd()) {
            qulonglong at = 0;
            QVariantList arguments;
            calls.beginStructure();
            calls >> at >> arguments;
            calls.endStructure();
            ++count;
        }
        calls.endArray();
        return count;
    }

private:
    QString addDevice(const QString &method, const char *name)
    {
        constexpr int activated = 100;
        const QString device = QString::fromLatin1(name);
        return control(method, {device, device, activated}).arguments().value(0).toString();
    }

    int m_apCount = 0;
};
