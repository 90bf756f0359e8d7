// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ConsoleParser.h"

#include <QDateTime>
#include <QString>

// One entry of the console log: a line the box printed, a line the tool sent ("→ " and the
// masked line) or a notice of the session ("· " and the localised text).
struct LogLine
{
    qint64 id = 0; // strictly increasing, never reused
    QDateTime at;
    QString text;
    LineLevel level = LineLevel::plain;
    bool sent = false;

    bool operator==(const LogLine &) const = default;
};
