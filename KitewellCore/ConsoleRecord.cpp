// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleRecord.h"

#include "SupportReport.h"

#include <QRegularExpression>

namespace ConsoleRecord {

namespace {

// "2024-03-05T14:07:09.123Z " (SupportReport::timestamp and a space).
constexpr qsizetype stampLength = 25;

std::optional<QDateTime> stampOf(QStringView line)
{
    static const QRegularExpression stamp(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z "));
    // The pattern checks only the shape; month 13 passes here and is refused by isValid() below.
    if (!stamp.match(line).hasMatch())
        return std::nullopt;
    QDateTime at = QDateTime::fromString(line.left(stampLength - 1).toString(), Qt::ISODateWithMs);
    if (!at.isValid())
        return std::nullopt;
    return at.toUTC();
}

Kind kindOf(QStringView text)
{
    if (text.startsWith(u"→ "))
        return Kind::sent;
    if (text.startsWith(u"· "))
        return Kind::notice;
    return Kind::received;
}

// Here `at` is the running time: each stamp replaces it, and rows without one reuse it. Until the
// first stamp it is whatever the caller passed.
QList<Line> timedLines(const QList<QStringView> &rows, QDateTime at)
{
    QList<Line> lines;
    lines.reserve(rows.size());
    for (QStringView row : rows) {
        if (row.endsWith(u'\r'))
            row.chop(1);
        // Drops blank rows, including the empty one that split() leaves after the final line feed.
        // A stamp with no text behind it is still kept.
        if (row.isEmpty())
            continue;
        QStringView text = row;
        if (const std::optional<QDateTime> stamp = stampOf(row)) {
            at = *stamp;
            text = row.mid(stampLength);
        }
        // The text is copied because the views point into a string local to read().
        lines.append({at, text.toString(), kindOf(text)});
    }
    return lines;
}

} // namespace

QByteArray line(const QDateTime &at, const QString &text)
{
    return (SupportReport::timestamp(at) + u' ' + text + u'\n').toUtf8();
}

std::optional<QList<Line>> read(QByteArrayView bytes)
{
    const QString all = QString::fromUtf8(bytes);
    // Even empty input splits into one row, so first() has something to return.
    const QList<QStringView> rows = QStringView(all).split(u'\n');
    if (rows.first().startsWith(u"LARKSPAN KITEWELL REPORT")) {
        // Only the console part: the report ends with it.
        for (qsizetype i = 1; i < rows.size(); ++i) {
            if (rows.at(i).startsWith(u"== CONSOLE ("))
                return timedLines(rows.mid(i + 1), {});
        }
        return QList<Line>{};
    }
    // A kept log must open with a stamp, so no line there lacks a time.
    if (!stampOf(rows.first()))
        return std::nullopt;
    return timedLines(rows, {});
}

} // namespace ConsoleRecord
