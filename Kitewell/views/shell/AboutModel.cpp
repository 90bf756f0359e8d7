// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/AboutModel.h"

#include "desktop/Preferences.h"
#include "serial/ReportFacts.h"

#include <QDir>
#include <QtGlobal>

QString AboutModel::version()
{
    return ReportFacts::appVersion();
}

QString AboutModel::qtVersion()
{
    return QString::fromLatin1(qVersion());
}

QString AboutModel::settingsFile()
{
    return QDir::toNativeSeparators(Preferences::open().fileName());
}

QString AboutModel::logFolder()
{
    // The XDG base directory rules: a relative path in the variable is ignored.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::toNativeSeparators(QDir::cleanPath(state + QStringLiteral("/kitewell/logs")));
}
