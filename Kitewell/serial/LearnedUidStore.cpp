#include "serial/LearnedUidStore.h"

#include "desktop/Preferences.h"

#include <QVariantMap>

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
        if (it.value().typeId() != QMetaType::QString)
            return {};
        result.insert(it.key(), it.value().toString());
    }
    return result;
}

bool remember(const QString &uid, const QString &path)
{
    const QHash<QString, QString> current = all();
    if (current.value(path) == uid && current.contains(path))
        return false;
    QVariantMap map;
    for (auto it = current.cbegin(); it != current.cend(); ++it)
        map.insert(it.key(), it.value());
    map.insert(path, uid);
    QSettings settings = Preferences::open();
    settings.setValue(key.toString(), map);
    settings.sync();
    return true;
}

} // namespace LearnedUidStore
