// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PortIdentity.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// One sentence for the user: the key of its text and the arguments of its placeholders. The
// arguments whose places are in keyArgs are keys themselves (the name of an adapter's kind), shown
// in the user's language too.
struct Advice
{
    QString key;
    QStringList args;
    QList<int> keyArgs = {};

    bool operator==(const Advice &) const = default;
};

// Replaces %1, %2... in pattern by the arguments in one pass, so an argument that itself holds
// "%2" stays as it is. Placeholders without an argument stay; arguments without one are dropped.
QString substitutePlaceholders(const QString &pattern, const QStringList &args);

// The sentence in the user's language, from the installed catalogues (a key without a text shows
// the key itself). Every text made of a key and its arguments is made here: the window's and the
// session's log's alike.
QString adviceText(const Advice &advice);

// What the device file and the group database say about a device the user may not open.
struct DeniedFacts
{
    QString path;
    QString group;                 // the device's group: its name, else its number
    bool superuserGroup = false;   // the group is the superuser's (group 0)
    bool groupMayReadWrite = true; // the device's mode lets its group read and write
    bool userInGroup = false;      // the user's entry in the group database has the group
    bool processHasGroup = false;  // this process runs with the group

    bool operator==(const DeniedFacts &) const = default;
};

// A process that has a device open (seen), or one of the services that take serial devices
// while the holders cannot be seen (not seen: the user may not look into its open files).
struct PortHolder
{
    qint64 pid = 0;
    QString name; // its command name, as the kernel keeps it (15 bytes at most)
    bool seen = false;

    bool operator==(const PortHolder &) const = default;
};

// Why a serial port cannot be opened and what to do about it, decided from facts gathered
// elsewhere.
namespace PortAdvice {

// The file name of the program's udev rule (packaging/, installed in a udev rules folder).
inline constexpr QStringView udevRule = u"70-kitewell.rules";

// A port that refuses the user: join its group, log in again, or give it a usable mode.
Advice denied(const DeniedFacts &facts);
// The program's udev rule, which would have let the user open the port, is not installed.
Advice udevRuleMissing();
// A port that another program has open: one sentence per holder, or one about an unseen holder.
QList<Advice> busy(const QList<PortHolder> &holders);
// Services known to take serial devices of their own accord (ModemManager, brltty).
bool takesSerialDevices(QStringView command);
// A USB-serial bridge that is plugged in but has no serial device.
Advice orphan(UsbChip chip);
// The same with its likely cause and cure: the bridge's driver to load, or the program that took
// the bridge although its driver is loaded. Just the warning for a kind without a known driver.
Advice orphanCause(UsbChip chip, bool driverLoaded);

} // namespace PortAdvice
