// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/LearnedUidStore.h"

#include "desktop/Preferences.h"

#include <QLoggingCategory>
#include <QSettings>
#include <QVariantMap>

// Keeps a device key to UID map as one settings value, with no copy held between calls. Lookups
// and changes alike start from all(), which reads the whole map; a change is made on that result
// and written back whole by store(), and only when something differs.
Q_LOGGING_CATEGORY(lcLearned, "kitewell.learned", QtInfoMsg)

namespace {

void store(const QHash<QString, QString> &entries)
{
    // all() accepts no other type than this one, so a map stored as another kind would read back
    // as empty.
    QVariantMap map;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        map.insert(it.key(), it.value());
    QSettings settings = Preferences::open();
    settings.setValue(LearnedUidStore::key.toString(), map);
    settings.sync();
}

} // namespace

namespace LearnedUidStore {

QHash<QString, QString> all()
{
    const QVariant stored = Preferences::open().value(key.toString());
    if (stored.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap map = stored.toMap();
    QHash<QString, QString> result;
    result.reserve(map.size());
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // One value that is not text discards the whole map, not just its own entry.
        if (it.value().typeId() != QMetaType::QString)
            return {};
        result.insert(it.key(), it.value().toString());
    }
    return result;
}

bool remember(const QString &uid, const QString &deviceKey)
{
    QHash<QString, QString> current = all();
    // value() gives an empty string for a missing key, so contains() is needed to tell that from a
    // stored empty UID.
    if (current.value(deviceKey) == uid && current.contains(deviceKey))
        return false;
    current.insert(deviceKey, uid);
    store(current);
    return true;
}

QHash<QString, QString> forPorts(const QHash<QString, QString> &deviceKeyOfPath)
{
    QHash<QString, QString> current = all();
    bool carried = false;
    for (auto it = deviceKeyOfPath.cbegin(); it != deviceKeyOfPath.cend(); ++it) {
        const QString &path = it.key();
        const QString &deviceKey = it.value();
        if (deviceKey == path || !current.contains(path))
            continue;
        // With {path: A} and device key K this leaves {K: A}; if K already had B, A is dropped.
        const QString uid = current.take(path);
        if (!current.contains(deviceKey))
            current.insert(deviceKey, uid);
        qCInfo(lcLearned) << "UID learned on" << path << "now kept for" << deviceKey;
        carried = true;
    }
    if (carried)
        store(current);
    // Looked up after the moves, so a UID carried over just now is already found under its new
    // key.
    QHash<QString, QString> byPath;
    for (auto it = deviceKeyOfPath.cbegin(); it != deviceKeyOfPath.cend(); ++it) {
        const auto uid = current.constFind(it.value());
        if (uid != current.cend())
            byPath.insert(it.key(), *uid);
    }
    return byPath;
}

} // namespace LearnedUidStore
