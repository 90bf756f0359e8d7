// SPDX-License-Identifier: GPL-3.0-or-later
#include "bar/PortLabels.h"

#include "common/Callout.h"
#include "common/Strings.h"

namespace PortLabels {

// Looks the port up by its full path. An identity without a box UID keeps its place in the label
// with the "unknown" text, so the chip and the short path still tell ports apart.
QString label(const QString &path, const QHash<QString, PortIdentity> &identities)
{
    const auto it = identities.constFind(path);
    if (it == identities.constEnd())
        return path;
    const QString uid = it->boxUid().value_or(Strings::text(QStringLiteral("port.uid_unknown")));
    return uid + QStringLiteral(" · ") + Strings::text(labelKey(it->chip)) + QStringLiteral(" · ") +
           it->shortPath();
}

// Gives a text key rather than a text; the caller translates it, as ConnectionBarModel::badgeText
// does.
StatusBadge badge(const ConnState &conn)
{
    switch (conn.kind) {
    case ConnState::Kind::connected:
        return {QStringLiteral("bar.state.connected"), QStringLiteral("circle.fill"),
                Tint::green()};
    case ConnState::Kind::waitingReturn:
        return {QStringLiteral("bar.state.waiting"), QStringLiteral("arrow.triangle.2.circlepath"),
                Tint::orange()};
    case ConnState::Kind::failed:
        return {QStringLiteral("bar.state.failed"), QStringLiteral("exclamationmark.triangle.fill"),
                Tint::red()};
    // Leaves the switch for the shared return below. With no default label, a compiler can warn
    // when a new kind is not handled here.
    case ConnState::Kind::disconnected:
        break;
    }
    return {QStringLiteral("bar.state.disconnected"), QStringLiteral("circle"), Tint::secondary()};
}

} // namespace PortLabels
