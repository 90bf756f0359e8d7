// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>

// The box UID last seen on each device, kept in the user's preferences (organisation
// "Larkspan", application "Kitewell", key "learnedUidByPort") so it outlives the program. A device
// is known by what stays with it (UsbProbe::memoryKey()): not by its tty name, which follows the
// order in which devices are plugged in. Entries are added or overwritten; one stored under a tty
// name (as earlier versions kept them) moves to the key of the device first seen on that name.
// Every call reads the preferences afresh.
namespace LearnedUidStore {

inline constexpr QStringView key = u"learnedUidByPort";

// Device key to UID; empty when nothing is stored or the stored value is not a map of texts.
QHash<QString, QString> all();

// Stores uid for the device key. Returns false, writing nothing, when the store already holds
// exactly that pair. A malformed store is replaced by a map holding only the new entry.
bool remember(const QString &uid, const QString &deviceKey);

// The UIDs of the listed devices by path, given each path's device key. An entry stored under a
// path whose device has a key of its own is carried over to that key, once: the path's entry
// goes, and a key that already has a UID keeps it.
QHash<QString, QString> forPorts(const QHash<QString, QString> &deviceKeyOfPath);

} // namespace LearnedUidStore
