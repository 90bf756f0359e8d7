// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ConsoleParser.h"
#include "log/TextFinder.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The log page's filters, in the order of the filter control.
enum class LogFilter
{
    all,
    errors,
    events,
    wifi,
    mine
};

namespace LogFilters {

const QList<LogFilter> &all();
QString rawValue(LogFilter filter);
std::optional<LogFilter> fromRawValue(QStringView raw);
// "log.filter." + raw value.
QString labelKey(LogFilter filter);

} // namespace LogFilters

// Decides which log lines the log page shows: those the filter keeps whose text contains the
// search text, ignoring case. The matchers are built once per filter and search, so one pass
// over a full log does a few substring tests per line and no allocation.
class LogMatcher
{
public:
    LogMatcher(LogFilter filter, const QString &query);

    bool keeps(QStringView text, LineLevel level, bool sent) const;
    // Any row with text, level and sent members (the session's LogLine).
    template <typename Row> bool keeps(const Row &row) const
    {
        return keeps(row.text, row.level, row.sent);
    }

    // The rows that pass, in order.
    template <typename Row> QList<Row> shown(const QList<Row> &rows) const
    {
        QList<Row> out;
        for (const Row &row : rows) {
            if (keeps(row))
                out.append(row);
        }
        return out;
    }

private:
    bool filterKeeps(QStringView text, LineLevel level, bool sent) const;

    LogFilter m_filter;
    bool m_anyText;
    TextFinder m_query;
    QList<TextFinder> m_wifi; // any of them keeps a line
};
