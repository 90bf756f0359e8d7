// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SupportReport.h"
#include "serial/LogLine.h"

#include <QList>
#include <QString>

// The facts the support report gathers besides the box: the tool's version, the host system and
// the console lines taken from the log.
namespace ReportFacts {

// At most this many of the newest log lines go into a report.
inline constexpr qsizetype maxLines = 5000;

// "version (build)", each written as "?" when missing or empty.
QString appVersion(const QString &version, const QString &build);
// This build's version and build number, as configured.
QString appVersion();
// The host system for humans: the distribution's name and the kernel version.
QString hostSystem();
// The newest log entries, at most max, oldest first; sent lines lose the log's "→ " marker.
QList<SupportReport::Line> consoleLines(const QList<LogLine> &log, qsizetype max = maxLines);

} // namespace ReportFacts
