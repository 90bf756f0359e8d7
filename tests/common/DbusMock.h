// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

// A private system-like D-Bus with python3-dbusmock serving one of its templates
// ("networkmanager", "logind" or "notification_daemon"). While it runs, DBUS_SYSTEM_BUS_ADDRESS
// points at it.
//
//     DbusMock mock;
//     QVERIFY2(mock.start("networkmanager"), qPrintable(mock.error()));
//     HostWifi wifi(mock.bus());
//
// QDBusConnection::systemBus() is cached for the whole process, so code under test should be
// handed bus() (a connection of its own to this bus) rather than reach for systemBus().
class DbusMock
{
public:
    DbusMock();
    ~DbusMock();
    DbusMock(const DbusMock &) = delete;
    DbusMock &operator=(const DbusMock &) = delete;

    // Starts the bus and the template, and waits until the template owns its name.
    // parametersJson is passed on to the template (e.g. {"WirelessEnabled": false}).
    bool start(const QString &templateName, const QByteArray &parametersJson = {});
    void stop();
    QString error() const { return m_error; }

    QString address() const { return m_address; }
    QDBusConnection bus() const;
    // The template's well-known name and main object ("org.freedesktop.NetworkManager",
    // "/org/freedesktop").
    QString serviceName() const { return m_service; }
    QString mainPath() const { return m_mainPath; }

    // Calls a control method of the mock (interface org.freedesktop.DBus.Mock) on the main
    // object or on `path`: AddWiFiDevice, AddAccessPoint, AddProperty, AddMethod, ...
    QDBusMessage control(const QString &method, const QVariantList &args = {},
                         const QString &path = {}) const;

private:
    bool fail(const QString &why);

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_daemon;
    QProcess m_mock;
    QString m_address;
    QString m_connectionName;
    QString m_service;
    QString m_mainPath;
    QString m_error;
    QByteArray m_savedAddress;
    bool m_hadAddress = false;
};
