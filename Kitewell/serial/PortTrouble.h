// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PortAdvice.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The facts behind a serial port that cannot be opened: the device's group and the user's place
// in it, the programs that hold the device, whether a bridge's driver is loaded. Read afresh on
// every call, from roots that tests replace with trees of their own. Nothing here touches an object
// of the program, so the session asks on a worker thread.
namespace PortTrouble {

// The user as the group database and this process know them.
struct Account
{
    QString name;
    quint32 primaryGroup = 0;
    // The groups this process runs with: its effective group and its supplementary groups.
    QList<quint32> processGroups;

    // The user running this process.
    static Account current();
};

struct Sources
{
    QString procRoot = QStringLiteral("/proc");
    // A file in the format of /etc/group; empty: the system's group database (which also asks
    // network directories).
    QString groupFile;
    // Absent: the user running this process.
    std::optional<Account> account;
    // Where udev looks for rules; the program's own rule in one of them lets the user at the
    // computer open the box's ports without a group.
    QStringList udevRuleDirs = {QStringLiteral("/etc/udev/rules.d"),
                                QStringLiteral("/usr/lib/udev/rules.d"),
                                QStringLiteral("/lib/udev/rules.d")};
};

// The device's group and the user's membership; absent when the device cannot be looked at.
std::optional<DeniedFacts> deniedFacts(const QString &path, const Sources &sources);

// The processes that hold a lock on the device (this one included) and the others that have it
// open, in the order of their process IDs. When none can be seen, the running services that take
// serial devices, as suspects.
QList<PortHolder> holders(const QString &path, const QString &procRoot = QStringLiteral("/proc"));

// What to tell the user about an open that failed with the error number: for a refusal and for
// a device in use, the advice; nothing for other errors, whose notice says enough. A refusal is
// followed by the mention of the program's udev rule while it is not installed.
QList<Advice> explain(const QString &path, int error, const Sources &sources);

// Whether the kernel has loaded a module ("cp210x"): sysfs lists it under module/.
bool moduleLoaded(const QString &module, const QString &sysfsRoot);

} // namespace PortTrouble
