// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>

// How long ago the box was last heard from, as the status page says it while the box is silent
// or the connection is gone: in seconds under a minute, in minutes under an hour, then with the
// time of day (and the date after a day), so that old values never pass for live ones.
namespace LastHeard {

// The text for a box last heard at `at`, seen at `now` (both in any time zone; the texts show
// local time). A clock that went back counts as "just now".
QString text(const QDateTime &at, const QDateTime &now);

// How long the text for these times stays as it is: to the next whole second under a minute,
// to the next whole minute after that. Never longer than a minute, so a clock that jumps (a
// suspended laptop) is caught up with soon.
std::chrono::milliseconds unchangedFor(const QDateTime &at, const QDateTime &now);

} // namespace LastHeard
