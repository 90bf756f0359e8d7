// SPDX-License-Identifier: GPL-3.0-or-later
#include "LanCatalog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

namespace {

// What the indented form adds to the compact one, as Qt's writer lays it out: a line break after
// every opening bracket and after every element, four spaces per level before every element and
// before the closing bracket, a space after every member's colon. Counting stops past `budget`.
qint64 indentation(const QJsonValue &value, qint64 level, qint64 budget)
{
    if (!value.isArray() && !value.isObject())
        return 0;
    qint64 added = 1 + 4 * level;
    const auto child = [&](const QJsonValue &element, qint64 extra) {
        added += 4 * (level + 1) + 1 + extra;
        if (added <= budget)
            added += indentation(element, level + 1, budget - added);
    };
    if (value.isArray()) {
        for (const QJsonValue &element : value.toArray()) {
            child(element, 0);
            if (added > budget)
                break;
        }
    } else {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end() && added <= budget; ++it)
            child(it.value(), 1);
    }
    return added;
}

} // namespace

QString pretty(const QByteArray &data, qsizetype limit)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return QString::fromUtf8(data);
    // Indentation grows with the depth: a deeply nested answer would grow thousands of times
    // over. Its size is worked out first, and past the limit the answer is shown as it came.
    const QByteArray compact = doc.toJson(QJsonDocument::Compact);
    const QJsonValue top = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    const qint64 budget = qint64(limit) - compact.size() - 1; // and the final line break
    if (budget < 0 || indentation(top, 0, budget) > budget)
        return QString::fromUtf8(data);
    // QJsonObject holds its keys sorted, so indented output is also key-sorted.
    return QString::fromUtf8(doc.toJson(QJsonDocument::Indented));
}

Preview preview(const QByteArray &data, qsizetype limit)
{
    const QByteArray shown = data.size() <= prettyLimit ? pretty(data).toUtf8() : data;
    if (shown.size() <= limit)
        return {QString::fromUtf8(shown), false, shown.size()};
    // Back to the first byte of the character the limit falls in.
    qsizetype end = limit;
    while (end > 0 && (uchar(shown.at(end)) & 0xC0) == 0x80)
        --end;
    return {QString::fromUtf8(shown.first(end)), true, shown.size()};
}

} // namespace LanCatalog
