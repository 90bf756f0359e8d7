// SPDX-License-Identifier: GPL-3.0-or-later
// The session's connection lifecycle: opening a port, noticing that it vanished, reopening it
// when its path is listed again, and the user's disconnect.

#include "serial/BoxSession.h"

#include "serial/SerialPort.h"

#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QtConcurrentRun>

Q_DECLARE_LOGGING_CATEGORY(lcSession)

void BoxSession::connect()
{
    const std::optional<QString> path = selectedPort();
    if (!path)
        return;
    m_userDisconnected = false;
    // The port that vanished and has not come back in a usable state: a failed open now would
    // end the wait for its return, so the wait goes on and the user is told so.
    if (m_conn.kind == ConnState::Kind::waitingReturn && m_conn.path == *path) {
        if (!ports().contains(*path) || tryOpen(*path))
            notice("log.not_back_yet");
        return;
    }
    open(*path);
}

void BoxSession::disconnect()
{
    m_userDisconnected = true;
    ++m_openAttempt;
    dropPort();
    setConn(ConnState::disconnected());
    notice("log.disconnected");
}

void BoxSession::open(const QString &path)
{
    if (const std::optional<PortError> error = tryOpen(path))
        openFailed(path, *error);
}

std::optional<PortError> BoxSession::tryOpen(const QString &path)
{
    ++m_openAttempt;
    // Closing calls no callback: the old port never reports vanishing.
    dropPort();
    PortLink *port = m_options.openPort ? m_options.openPort(path) : new SerialPort(path);
    port->setParent(this);
    port->onData = [this](const QByteArray &chunk) { receive(chunk); };
    port->onClosed = [this, path](int) { portVanished(path); };
    port->setPrompt(m_gate.held());
    try {
        port->open(m_lineMode);
    } catch (const PortError &error) {
        delete port;
        qCInfo(lcSession) << "cannot open" << path << error.what();
        return error;
    }
    m_port = port;
    m_watch.resetGrace();
    // The picker and the report name the port that is open: after a vanished port is reopened
    // the selection may still name another one, picked while the box was away.
    setSelectedPort(path);
    m_lastNamed.reset();
    setConn(ConnState::connected(path));
    m_connectedAt = now();
    setRebootAfterConnect(false);
    notice("log.connected", path);
    // Not tied to the connection: sending without one only logs "log.not_connected".
    m_refreshWait.start(m_timings.refreshAfterConnect);
    return std::nullopt;
}

void BoxSession::dropPort()
{
    // A refresh's "provision" belongs to the box it was meant for, and a pending one would make
    // the next connection's refresh be skipped.
    m_provisionWait.stop();
    if (!m_port)
        return;
    m_port->close();
    // Later: this may run inside one of the port's own callbacks (a line tap, say).
    m_port->deleteLater();
    m_port = nullptr;
    finishPartialLine();
}

void BoxSession::openFailed(const QString &path, const PortError &error)
{
    m_watch.resetGrace();
    setConn(ConnState::failed(path));
    notice("log.open_failed", path);
    if (error.kind() != PortError::Kind::open) {
        setOpenAdvice({});
        return;
    }
    // What the error number means for the user is put in words; the number itself stays unshown.
    // Finding who holds a busy port reads the open files of every process (a fifth of a second on
    // a busy desktop) and the group database may ask a network directory, so the facts are
    // gathered on a worker, from copies, and the window keeps answering. The advice is dropped
    // when the session has tried another open or disconnected meanwhile; the watcher goes with
    // the session, so a session that is gone hears nothing.
    const quint64 attempt = m_openAttempt;
    auto *watcher = new QFutureWatcher<QList<Advice>>(this);
    QObject::connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, attempt] {
        watcher->deleteLater();
        if (attempt != m_openAttempt)
            return;
        const QList<Advice> advice = watcher->result();
        for (const Advice &sentence : advice)
            noticeText(adviceText(sentence));
        setOpenAdvice(advice);
    });
    watcher->setFuture(
        QtConcurrent::run([path, number = error.error(), sources = m_options.trouble] {
            return PortTrouble::explain(path, number, sources);
        }));
}

void BoxSession::portVanished(const QString &path)
{
    if (m_port) {
        m_port->deleteLater();
        m_port = nullptr;
    }
    // Still attributed to the connection it came from (a UID in it is learnt for this path).
    finishPartialLine();
    if (m_userDisconnected) {
        setConn(ConnState::disconnected());
        return;
    }
    m_watch.resetGrace();
    setConn(ConnState::waitingReturn(path));
    notice("log.port_vanished");
}
