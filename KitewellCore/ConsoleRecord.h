// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The console as it is written down: one line per log entry, its time in UTC ISO 8601 with
// milliseconds, a space and the text as the log shows it ("→ " before a sent line, "· " before a
// notice of the session). A kept log file is made of such lines, and so is the console part of a
// support report, so one reader serves both.
namespace ConsoleRecord {

// Whose line it was, told by the text's first characters.
enum class Kind
{
    received,
    sent,
    notice
};

struct Line
{
    QDateTime at;
    QString text; // as the log shows it, markers included
    Kind kind = Kind::received;

    bool operator==(const Line &) const = default;
};

// One entry as a kept line, line feed included.
QByteArray line(const QDateTime &at, const QString &text);

// The lines of a kept log file or of a support report's console part, with their times; absent
// when the bytes are neither (a plain capture of the console, which is replayed as it came). A
// report without console lines gives an empty list; a kept line that does not start with a time
// takes the time of the line before.
std::optional<QList<Line>> read(QByteArrayView bytes);

} // namespace ConsoleRecord
