// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "net/LanClient.h"

#include <QString>
#include <QUrl>

#include <optional>

class QNetworkReply;

// How the program reads a finished network reply: an HTTP answer that arrived is its status and
// body, whatever Qt makes of the status (it reports 400, 407, 418 or a redirect it will not
// follow as errors); only a transfer that brought no whole answer is a failure.
namespace HttpAnswer {

// The answer's HTTP status, or absent when no whole answer arrived (refused, dropped, timed out,
// cancelled, a broken answer).
std::optional<int> status(const QNetworkReply &reply);

// The description of a request that timed out, in the network stack's own (translated) words.
QString timedOut();

// The failures both ways of asking the box (LanClient::get and getOnce) report alike.
LanError timeout();
LanError cancelled();
LanError tooLarge(qint64 maxBody); // the answer outgrew maxBody

// Where a redirect answer points (its Location resolved against the request); absent for any
// other answer and for a redirect without a usable Location.
std::optional<QUrl> redirect(const QUrl &request, int status, const QUrl &location);

} // namespace HttpAnswer
