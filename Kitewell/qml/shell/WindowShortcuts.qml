// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQml.Models
import Kitewell

// The window's own keyboard shortcuts, with their keys from the shortcut table: the help, quit,
// the pages, refresh and the support report. The log's (search, save, clear, undo) are the log
// view's; Escape is every dialog's own.
Item {
    id: root

    required property ShellModel shell
    // The shown page's item: F5 calls its refresh() when it has one.
    required property var page
    required property Item connectionBar

    signal help
    signal quit

    // The next or previous page in the sidebar, round the ends.
    function step(by) {
        const count = shell.rowCount()
        const from = Math.max(0, shell.currentIndex)
        shell.currentIndex = (from + by + count) % count
    }

    Shortcut {
        objectName: "helpShortcut"
        sequence: ShortcutTable.keys("help")
        onActivated: root.help()
    }
    Shortcut {
        objectName: "quitShortcut"
        sequence: ShortcutTable.keys("quit")
        onActivated: root.quit()
    }
    Shortcut {
        objectName: "refreshShortcut"
        sequence: ShortcutTable.keys("refresh")
        onActivated: if (root.page && typeof root.page.refresh === "function") root.page.refresh()
    }
    Shortcut {
        objectName: "reportShortcut"
        sequence: ShortcutTable.keys("report")
        onActivated: root.connectionBar.startReport()
    }
    Shortcut {
        sequence: ShortcutTable.keys("previous")
        onActivated: root.step(-1)
    }
    Shortcut {
        sequence: ShortcutTable.keys("next")
        onActivated: root.step(1)
    }
    // Ctrl+1 … Ctrl+9: the first nine pages of the sidebar.
    Instantiator {
        model: 9
        delegate: Shortcut {
            required property int index
            sequence: "Ctrl+" + (index + 1)
            onActivated: root.shell.currentIndex = index
        }
    }
}
