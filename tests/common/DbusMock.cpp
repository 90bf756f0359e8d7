// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbusMock.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QFile>
#include <QSignalSpy>
#include <QUuid>

namespace {

// Runs a private dbus-daemon and a python3-dbusmock template as two child processes and publishes
// the bus through DBUS_SYSTEM_BUS_ADDRESS. start() works in a fixed order: config file, daemon,
// address, environment, mock, named connection, then the wait for the template's name, each step
// resting on the ones before. A step that fails leaves through fail(), which records the reason
// and calls stop(), so no half-started bus stays behind. bus() and control() use the address and
// connection name that start() stored, so they belong between a successful start() and stop().
constexpr int startWaitMs = 20000; // generous: a loaded machine starts Python slowly

struct Template
{
    const char *name;
    const char *service;
    const char *mainPath;
};

// start() accepts just these names. A new row needs the exact bus name, because start() waits
// until that name is registered, and the object path that control() falls back to.
constexpr Template templates[] = {
    {"networkmanager", "org.freedesktop.NetworkManager", "/org/freedesktop"},
    {"logind", "org.freedesktop.login1", "/org/freedesktop/login1"},
    {"notification_daemon", "org.freedesktop.Notifications", "/org/freedesktop/Notifications"},
};

// A system-type bus that anyone on this machine may use and own names on.
QByteArray busConfig(const QString &socketPath)
{
    // The own rule lets the mock claim its service name and the send_destination rule lets calls
    // reach it; the daemon would refuse both without them.
    return QByteArrayLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                             "Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig>\n"
                             "  <type>system</type>\n"
                             "  <listen>unix:path=") +
           socketPath.toUtf8() +
           QByteArrayLiteral("</listen>\n"
                             "  <auth>EXTERNAL</auth>\n"
                             "  <policy context=\"default\">\n"
                             "    <allow user=\"*\"/>\n"
                             "    <allow own=\"*\"/>\n"
                             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                             "    <allow eavesdrop=\"true\"/>\n"
                             "  </policy>\n"
                             "</busconfig>\n");
}

// Asks politely first and kills after 5 s, so the worst case blocks for about 10 s. A process that
// never started or has already ended returns at once, which lets stop() run at any stage.
void endProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

DbusMock::DbusMock()
{
    // qgetenv() gives an empty array both for an unset variable and for one set to nothing; the
    // flag tells them apart when stop() restores it.
    m_hadAddress = qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS");
    m_savedAddress = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

DbusMock::~DbusMock()
{
    stop();
}

bool DbusMock::fail(const QString &why)
{
    // Callers build the text before this runs, so process errors and exit codes are read before
    // stop() ends the processes. stop() leaves m_error alone.
    m_error = why;
    stop();
    return false;
}

bool DbusMock::start(const QString &templateName, const QByteArray &parametersJson)
{
    // Makes a second start() begin afresh: a QProcess that is still running cannot be started
    // again.
    stop();
    m_error.clear();
    const Template *chosen = nullptr;
    for (const Template &t : templates) {
        if (templateName == QLatin1String(t.name))
            chosen = &t;
    }
    if (!chosen)
        return fail(QStringLiteral("no known dbusmock template %1").arg(templateName));
    m_service = QString::fromLatin1(chosen->service);
    m_mainPath = QString::fromLatin1(chosen->mainPath);

    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid())
        return fail(QStringLiteral("cannot make a temporary folder"));
    const QString configPath = m_dir->filePath(QStringLiteral("bus.conf"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(busConfig(m_dir->filePath(QStringLiteral("system_bus_socket")))) < 0)
        return fail(QStringLiteral("cannot write %1").arg(configPath));
    // QFile buffers its writes; without the close the daemon could read an empty or partial
    // config.
    config.close();

    m_daemon.setProcessChannelMode(QProcess::SeparateChannels);
    // canReadLine() and readLine() look at this channel, where --print-address=1 puts the address.
    // Keeping stderr apart stops a warning from being taken for the address and saves it for the
    // error message.
    m_daemon.setReadChannel(QProcess::StandardOutput);
    // --nofork keeps the daemon as the direct child, so m_daemon's state and endProcess() apply to
    // the bus itself.
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + configPath, QStringLiteral("--nofork"),
                    QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(startWaitMs))
        return fail(QStringLiteral("dbus-daemon did not start: ") + m_daemon.errorString());
    const QDeadlineTimer addressDeadline(startWaitMs);
    // Short waits let the loop notice a daemon that exits as well as the deadline. If it died
    // without printing, readLine() gives nothing and the empty address is reported below.
    while (!m_daemon.canReadLine() && !addressDeadline.hasExpired() &&
           m_daemon.state() == QProcess::Running)
        m_daemon.waitForReadyRead(100);
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty())
        return fail(QStringLiteral("dbus-daemon gave no address: ") +
                    QString::fromLocal8Bit(m_daemon.readAllStandardError()));
    // Has to precede the mock's start: the child inherits the environment as it is then, and
    // --system finds the bus through this variable.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toUtf8());

    QStringList args{QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                     QStringLiteral("--template"), templateName};
    if (!parametersJson.isEmpty())
        args << QStringLiteral("--parameters") << QString::fromUtf8(parametersJson);
    // Python's error output goes straight to the test's own stderr, so a traceback from the
    // template stays visible.
    m_mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's interpreter: the first python3 on the PATH may not see Debian's packages.
    m_mock.start(QStringLiteral("/usr/bin/python3"), args);
    if (!m_mock.waitForStarted(startWaitMs))
        return fail(QStringLiteral("python3-dbusmock did not start: ") + m_mock.errorString());

    // Qt keeps connections by name, and connectToBus() returns the existing one for a known name.
    // A fresh name for each start keeps a connection to an earlier bus from being picked up.
    m_connectionName =
        QStringLiteral("kitewell-test-") + QUuid::createUuid().toString(QUuid::Id128);
    const QDBusConnection connection = bus();
    if (!connection.isConnected())
        return fail(QStringLiteral("cannot connect to the private bus: ") +
                    connection.lastError().message());
    // The template owns its name once Python has loaded it; the bus says when. The watcher is
    // in place before the first look, so a name claimed in between still wakes the wait.
    QDBusServiceWatcher watcher(m_service, connection, QDBusServiceWatcher::WatchForRegistration);
    QSignalSpy claimed(&watcher, &QDBusServiceWatcher::serviceRegistered);
    const QDeadlineTimer nameDeadline(startWaitMs);
    // The bus's answer ends the loop; the signal merely cuts a wait short. With 15000 ms left a
    // wait lasts at most 1000 ms, with 300 ms left at most 300.
    while (!connection.interface()->isServiceRegistered(m_service)) {
        if (m_mock.state() != QProcess::Running)
            return fail(QStringLiteral("python3-dbusmock ended early (exit code %1)")
                            .arg(m_mock.exitCode()));
        if (nameDeadline.hasExpired())
            return fail(QStringLiteral("python3-dbusmock did not claim %1").arg(m_service));
        // At most a second: the template may end instead of claiming its name.
        claimed.wait(int(qMin<qint64>(nameDeadline.remainingTime(), 1000)));
    }
    return true;
}

void DbusMock::stop()
{
    // Goes backwards through start(): the mock and the test's connection leave while the bus still
    // runs, and the folder with the socket goes after the daemon.
    endProcess(m_mock);
    // Empty when start() failed before it reached the connection.
    if (!m_connectionName.isEmpty()) {
        QDBusConnection::disconnectFromBus(m_connectionName);
        m_connectionName.clear();
    }
    endProcess(m_daemon);
    m_address.clear();
    m_dir.reset();
    // Puts back what the constructor found, even if start() never changed it.
    if (m_hadAddress)
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_savedAddress);
    else
        qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

QDBusConnection DbusMock::bus() const
{
    // start() opened the connection under this name, so later calls get that same one instead of a
    // new one.
    return QDBusConnection::connectToBus(m_address, m_connectionName);
}

QDBusMessage DbusMock::control(const QString &method, const QVariantList &args,
                               const QString &path) const
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(m_service, path.isEmpty() ? m_mainPath : path,
                                       QStringLiteral("org.freedesktop.DBus.Mock"), method);
    call.setArguments(args);
    // Blocks for up to 10 s. A refusal or timeout comes back as an error message, so callers must
    // check type() before using the arguments.
    return bus().call(call, QDBus::Block, 10000);
}
