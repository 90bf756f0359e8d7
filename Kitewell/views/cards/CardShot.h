// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QQuickWindow;

// For the screenshot renderer (kitewell-screenshot --run <command id>): the card of that command
// on the shown page is scrolled into view, under the heading above it, and started as its run
// button starts it, so the picture shows its answer, its confirmation dialog or its typed-word
// sheet. False (and a warning) when the page has no such card.
namespace CardShot {

bool run(QQuickWindow *window, const QString &commandId);

} // namespace CardShot
