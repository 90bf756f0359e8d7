// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Shows a kept log file or a support report in another Kitewell: replay is chosen at a process's
// start, one session each, so the file goes to a new process as `--replay FILE` (with
// KITEWELL_REPLAY set too, for a program that predates the option).
namespace ReplayLaunch {

// Starts program for file; false when it did not start.
bool start(const QString &program, const QString &file);

} // namespace ReplayLaunch

// A file dropped on the window: shown in a replay.
class ReplayDrop : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // Whether the dropped url is a file this can show (a local file).
    Q_INVOKABLE bool accepts(const QUrl &url) const;
    // Starts the replay of a dropped local file; false when it is no local file or did not start.
    Q_INVOKABLE bool open(const QUrl &url) const;
};
