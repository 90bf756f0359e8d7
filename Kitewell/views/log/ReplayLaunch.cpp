// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/ReplayLaunch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QProcessEnvironment>

// Runs a second, detached copy of a program to show one local file. A dropped url goes through
// open(), which checks it with accepts() and then gives ReplayLaunch::start() the running
// executable's own path. A failed start is logged there and comes back as false.
Q_LOGGING_CATEGORY(lcReplay, "kitewell.replay", QtInfoMsg)

bool ReplayLaunch::start(const QString &program, const QString &file)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments({QStringLiteral("--replay"), file});
    // The variables are edited in a copy, so the child inherits the others and this process keeps
    // its own unchanged.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KITEWELL_REPLAY"), file);
    // The replay shows the file only: no connection, no unattended update of its own.
    for (const QString &name :
         {QStringLiteral("KITEWELL_CONNECT"), QStringLiteral("KITEWELL_AUTOFLASH")})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    if (!process.startDetached()) {
        qCWarning(lcReplay) << "replay not started:" << program << process.errorString();
        return false;
    }
    return true;
}

bool ReplayDrop::accepts(const QUrl &url) const
{
    // isFile() turns away folders and paths that do not exist.
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile();
}

bool ReplayDrop::open(const QUrl &url) const
{
    return accepts(url) &&
           ReplayLaunch::start(QCoreApplication::applicationFilePath(), url.toLocalFile());
}
