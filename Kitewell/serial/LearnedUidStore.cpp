#include "serial/LearnedUidStore.h"

#include <QSettings>
#include <QVariantMap>

namespace {

QSettings preferences()
{
    return QSettings(QStringLiteral("Larkspan"), QStringLiteral("Kitewell"));
}

} // namespace

namespace LearnedUidStore {

QHash<QString, QString> all()
{
    const QVariant stored = preferences().value(key.toString());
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
    QSettings settings = preferences();
    settings.setValue(key.toString(), map);
    settings.sync();
    return true;
}

} // namespace LearnedUidStore
