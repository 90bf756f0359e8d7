// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What became of one console line handed to the session. The pages show a refusal in words
// (sendResultKey) and keep the typed text for another try; only `sent` went to the box.
enum class SendResult
{
    sent,
    lineBreak,    // the text holds a line break: one call is one line
    heldByFlash,  // a firmware update holds the line
    serviceOnly,  // a service-only command typed outside the service console
    notConnected, // no open port
    writeFailed,  // logged, but the port took it only in part or not at all
};

// The string key of a refusal's notice ("log.line_break" …); empty for `sent`.
inline QString sendResultKey(SendResult result)
{
    switch (result) {
    case SendResult::sent:
        return {};
    case SendResult::lineBreak:
        return QStringLiteral("log.line_break");
    case SendResult::heldByFlash:
        return QStringLiteral("log.line_owned");
    case SendResult::serviceOnly:
        return QStringLiteral("log.service_only");
    case SendResult::notConnected:
        return QStringLiteral("log.not_connected");
    case SendResult::writeFailed:
        return QStringLiteral("log.write_failed");
    }
    return {};
}
