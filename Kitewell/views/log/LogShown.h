#pragma once

#include "ConsoleParser.h"

#include <QList>
#include <QString>
#include <QStringMatcher>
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

// Finds a text in lines, with or without case (ignoring case, each UTF-16 unit is case-folded, as
// in QString's own comparison). It scans for the needle's first character (both its cases) with
// the vectorised character search and compares the rest only where that character stands: several
// times faster on console lines than a general substring search.
class TextFinder
{
public:
    TextFinder(const QString &needle, Qt::CaseSensitivity cs);
    bool isIn(QStringView text) const { return indexIn(text, 0) >= 0; }
    // Where the needle first stands at or after `from`; -1 when nowhere.
    qsizetype indexIn(QStringView text, qsizetype from) const;
    // Where each match begins, left to right, none overlapping the one before; every match is as
    // long as the needle (case folding keeps the number of UTF-16 units). None for an empty
    // needle.
    QList<qsizetype> matchesIn(QStringView text) const;
    qsizetype length() const { return m_needle.size(); }

private:
    QString m_needle;
    Qt::CaseSensitivity m_cs;
    QChar m_first[2];
    bool m_anchored = false; // false: the first character folds in other ways; use m_matcher
    QStringMatcher m_matcher;
};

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

// The log page's quick console line.
namespace QuickLine {

// Leading and trailing spaces and tabs removed (nothing else).
QString trimmed(const QString &input);
// Whether a trimmed line belongs to the service console: it equals a service-only beginning
// (itself trimmed) or begins with one exactly as stored, or it begins with "fact".
bool refused(const QString &line, const QStringList &serviceOnly);

} // namespace QuickLine
