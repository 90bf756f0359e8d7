// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/LogShown.h"

#include <algorithm>
#include <array>

namespace {

// Decides whether a log line is shown, by a filter and a search text that must both accept it. The
// functions in LogFilters turn a filter into its raw name and label key and a raw name back into a
// filter. LogMatcher prepares its text finders once in the constructor and then tests line after
// line without changing state.
constexpr std::array<const char *, 5> filterNames{"all", "errors", "events", "wifi", "mine"};

} // namespace

namespace LogFilters {

const QList<LogFilter> &all()
{
    static const QList<LogFilter> filters{LogFilter::all, LogFilter::errors, LogFilter::events,
                                          LogFilter::wifi, LogFilter::mine};
    return filters;
}

QString rawValue(LogFilter filter)
{
    // The enum value is the index, so filterNames must keep the order of LogFilter and gain a name
    // with each new filter.
    return QString::fromLatin1(filterNames[static_cast<size_t>(filter)]);
}

std::optional<LogFilter> fromRawValue(QStringView raw)
{
    for (LogFilter f : all()) {
        // The match is exact and case-sensitive; an unknown name gives nullopt.
        if (raw == QLatin1StringView(filterNames[static_cast<size_t>(f)]))
            return f;
    }
    return std::nullopt;
}

QString labelKey(LogFilter filter)
{
    return QStringLiteral("log.filter.") + rawValue(filter);
}

} // namespace LogFilters

// Case matters for "STA", so that words such as "start" do not pass as Wi-Fi lines.
LogMatcher::LogMatcher(LogFilter filter, const QString &query)
    : m_filter(filter), m_anyText(query.isEmpty()),
      m_query(query, Qt::CaseInsensitive), m_wifi{{QStringLiteral("wifi"), Qt::CaseInsensitive},
                                                  {QStringLiteral("Wi-Fi"), Qt::CaseSensitive},
                                                  {QStringLiteral("STA"), Qt::CaseSensitive},
                                                  {QStringLiteral("мереж"), Qt::CaseSensitive}}
{
}

bool LogMatcher::filterKeeps(QStringView text, LineLevel level, bool sent) const
{
    switch (m_filter) {
    case LogFilter::all:
        return true;
    case LogFilter::errors:
        // Boot lines count as errors here.
        return level == LineLevel::error || level == LineLevel::boot;
    case LogFilter::events:
        // A sent line is kept even when its level is plain.
        return level != LineLevel::plain || sent;
    case LogFilter::wifi:
        return std::any_of(m_wifi.cbegin(), m_wifi.cend(),
                           [text](const TextFinder &f) { return f.isIn(text); });
    case LogFilter::mine:
        return sent;
    }
    return false;
}

bool LogMatcher::keeps(QStringView text, LineLevel level, bool sent) const
{
    // The cheaper filter test usually runs first, and an empty query skips the search altogether.
    return filterKeeps(text, level, sent) && (m_anyText || m_query.isIn(text));
}
