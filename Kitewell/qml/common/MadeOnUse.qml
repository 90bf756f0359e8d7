// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick

// Holds what the window may never show (a dialog, a sheet) unmade until it is first asked for:
// made at start it would hold the window's first complete frame back. `made()` makes it then,
// on the spot, and returns it; `item` stays null until then.
Loader {
    active: false

    function made() {
        active = true
        return item
    }
}
