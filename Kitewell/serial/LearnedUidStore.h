#pragma once

#include <QHash>
#include <QString>

// The box UID last seen on each device path, kept in the user's preferences (organisation
// "Larkspan", application "Kitewell", key "learnedUidByPort") so it outlives the program. Entries
// are added or overwritten, never removed. Every call reads the preferences afresh.
namespace LearnedUidStore {

inline constexpr QStringView key = u"learnedUidByPort";

// Path to UID; empty when nothing is stored or the stored value is not a map of texts.
QHash<QString, QString> all();

// Stores uid for path. Returns false, writing nothing, when the store already holds exactly
// that pair. A malformed store is replaced by a map holding only the new entry.
bool remember(const QString &uid, const QString &path);

} // namespace LearnedUidStore
