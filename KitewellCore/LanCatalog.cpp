#include "LanCatalog.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace LanCatalog {

const QList<LanAction> &all()
{
    using K = LanAction::Kind;
    static const QList<LanAction> actions{
        {"api", "/api", K::read, Risk::read},
        {"errors", "/api/errors", K::read, Risk::read},
        {"history", "/api/history", K::read, Risk::read},
        {"cfg", "/api/cfg", K::read, Risk::read},
        {"time", "/api/time", K::read, Risk::read},
        {"regs", "/api/regs", K::read, Risk::read},
        {"prov_info", "/provision/info", K::read, Risk::read},
        {"prov_status", "/provision/status", K::read, Risk::read},
        {"ui_list", "/api/ui/list", K::read, Risk::read},
        {"coredump", "/api/coredump", K::download, Risk::read},
        {"restart", "/api/restart", K::action, Risk::change},
        {"errclear", "/api/errclear", K::action, Risk::destructive},
        {"coredump_erase", "/api/coredump?erase=1", K::action, Risk::destructive},
        {"ui_clear", "/api/ui/clear", K::action, Risk::destructive},
    };
    return actions;
}

std::optional<LanAction> action(const QString &id)
{
    for (const LanAction &a : all()) {
        if (a.id == id)
            return a;
    }
    return std::nullopt;
}

QString pretty(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return QString::fromUtf8(data);
    // QJsonObject holds its keys sorted, so indented output is also key-sorted.
    return QString::fromUtf8(doc.toJson(QJsonDocument::Indented));
}

} // namespace LanCatalog
