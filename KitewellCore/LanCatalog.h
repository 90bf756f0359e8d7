// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fixed HTTP requests the tool can make to the box's LAN API, and the display form of an
// answer. Every action is a plain GET; the risk grades the confirmation like console commands.

#include "BoxCommand.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct LanAction
{
    // What to do with the answer: show it, save its bytes, or show the box's reply to an action.
    enum class Kind
    {
        read,
        download,
        action
    };

    QString id;   // unique; builds the localisation keys
    QString path; // absolute path on the box, possibly with a query
    Kind kind = Kind::read;
    Risk risk = Risk::read;

    QString titleKey() const { return QStringLiteral("lan.") + id + QStringLiteral(".title"); }
    QString detailKey() const { return QStringLiteral("lan.") + id + QStringLiteral(".detail"); }

    bool operator==(const LanAction &) const = default;
};

inline size_t qHash(LanAction::Kind kind, size_t seed = 0) noexcept
{
    return qHash(static_cast<int>(kind), seed);
}

namespace LanCatalog {

// The actions in the order of the LAN page's buttons.
const QList<LanAction> &all();

// The action with this id, or absent.
std::optional<LanAction> action(const QString &id);

// The longest pretty-printed text, in UTF-8 bytes, shown for an answer.
inline constexpr qsizetype prettyLimit = 4 * 1024 * 1024;

// An answer for display: JSON objects and arrays pretty-printed with sorted keys, anything else
// decoded as UTF-8 (ill-formed bytes become U+FFFD). An answer whose pretty form would be longer
// than `limit` (deeply nested JSON grows with every level) is shown as it came. Secrets are shown
// as the box sent them.
QString pretty(const QByteArray &data, qsizetype limit = prettyLimit);

// The most of an answer a page lays out as text; the whole answer goes to a file or the
// clipboard on request.
inline constexpr qsizetype previewLimit = 256 * 1024;

// The start of an answer's display form: at most `limit` UTF-8 bytes of pretty(data), cut
// between characters. An answer too large to be pretty-printed is never parsed: its start is
// shown as it came.
struct Preview
{
    QString text;
    bool cut = false;   // the display form goes on past `text`
    qsizetype size = 0; // UTF-8 bytes of the whole display form
};
Preview preview(const QByteArray &data, qsizetype limit = previewLimit);

} // namespace LanCatalog
