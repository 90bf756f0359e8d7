// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// The session's connection state. Every case but disconnected carries the device path.
struct ConnState
{
    enum class Kind
    {
        connected,     // the port at path is open (or, in replay mode, pretended open)
        waitingReturn, // the open port at path vanished; it is reopened when it is listed again
        failed,        // opening path failed; only the user's connect leaves this state
        disconnected,  // no port; the initial state
    };

    Kind kind = Kind::disconnected;
    QString path;

    static ConnState connected(const QString &path) { return {Kind::connected, path}; }
    static ConnState waitingReturn(const QString &path) { return {Kind::waitingReturn, path}; }
    static ConnState failed(const QString &path) { return {Kind::failed, path}; }
    static ConnState disconnected() { return {}; }

    bool isConnected() const { return kind == Kind::connected; }
    // The path of a connected state; absent for every other case.
    std::optional<QString> connectedPath() const
    {
        return isConnected() ? std::optional<QString>(path) : std::nullopt;
    }

    bool operator==(const ConnState &) const = default;
};

// Raw value of the case: its name ("connected", "waitingReturn", "failed", "disconnected").
QString rawValue(ConnState::Kind kind);
