// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BoxCommand.h"

#include <QList>
#include <QStringList>

#include <optional>

// The fixed vocabulary of box console commands offered outside the service console, built once
// and shared read-only.
namespace CommandCatalog {

// All 51 commands in the order their cards appear.
const QList<BoxCommand> &all();
// The command with exactly this id (case-sensitive), or absent.
std::optional<BoxCommand> command(const QString &id);
// The commands of one section, in catalogue order.
QList<BoxCommand> inSection(CmdSection section);
// Line beginnings that belong to the service console only.
const QStringList &serviceOnly();
// Ids of the commands the support report runs, in order.
const QStringList &reportSequence();

} // namespace CommandCatalog
