#pragma once

#include <QString>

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

} // namespace HttpAnswer
