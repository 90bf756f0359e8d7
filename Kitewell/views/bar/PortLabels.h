// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PortIdentity.h"
#include "serial/ConnState.h"

#include <QColor>
#include <QHash>
#include <QString>

// The connection state at a glance: a symbol and a text in one colour.
struct StatusBadge
{
    QString textKey;
    QString icon;
    QColor color;

    bool operator==(const StatusBadge &) const = default;
};

// Texts of the connection bar that the status page shares.
namespace PortLabels {

// "UID · chip · short path" for a port with an identity, else the path itself.
QString label(const QString &path, const QHash<QString, PortIdentity> &identities);
StatusBadge badge(const ConnState &conn);

} // namespace PortLabels
