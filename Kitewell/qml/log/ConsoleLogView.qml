// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The session's console log with its filter and search, follow, copy, save and clear: the body of
// the log page, and the log under the service console's own input. Ctrl+F goes to the search;
// matches are marked in the lines; Copy, Save and Clear say in a brief note that they worked, and
// the note after Clear can undo it. A selection runs across lines (mouse, Shift and the arrows,
// Ctrl+C); a line's context menu copies, searches and filters. Scrolling up pauses follow, and a
// button counts the lines that came since and goes back to them. The log files menu keeps the log
// in files and opens one in a replay.
Control {
    id: root
    objectName: "consoleLogView"

    required property BoxSession session
    required property Asker asker

    // The model is reachable for tests.
    readonly property alias model: log

    function toneColor(tone) {
        switch (tone) {
        case "sent":
            return ink.accent
        case "error":
            return ink.red
        case "event":
            return ink.orange
        case "boot":
            return ink.purple
        }
        return root.palette.text
    }

    InkColors {
        id: ink
        background: root.palette.base
    }

    LogModel {
        id: log
        session: root.session
        asker: root.asker
    }

    // New lines (a batch at a time) and a new filter or search, while following.
    Connections {
        target: log.follower
        function onToEnd() {
            Qt.callLater(list.followToEnd)
        }
    }

    // For the screenshots: a selection over the newest lines and the context menu of one.
    function showSelectionAndMenu() {
        const last = list.count - 1
        if (last < 3)
            return
        log.follower.toggle(true)
        log.selection.press(last - 3, 2, false)
        log.selection.dragTo(last - 1, 14)
        list.positionViewAtEnd()
        const item = list.itemAtIndex(last - 2)
        if (!item)
            return
        const at = item.mapToItem(list, item.width / 3, item.height)
        lineMenu.openAt(last - 2, 4, at.x, at.y)
    }

    // From anywhere on the page, while the log is shown.
    Shortcut {
        objectName: "findShortcut"
        sequence: ShortcutTable.keys("find")
        enabled: root.visible
        onActivated: toolbar.focusSearch()
    }
    Shortcut {
        objectName: "saveShortcut"
        sequence: ShortcutTable.keys("save")
        enabled: root.visible
        onActivated: log.startSave()
    }
    Shortcut {
        objectName: "clearShortcut"
        sequence: ShortcutTable.keys("clear")
        enabled: root.visible
        onActivated: log.clear()
    }
    // A text field's own undo comes first: it takes the keys while it has the focus.
    Shortcut {
        objectName: "undoClearShortcut"
        sequence: ShortcutTable.keys("undo")
        enabled: root.visible && log.canUndo
        onActivated: log.undoClear()
    }

    contentItem: ColumnLayout {
        spacing: 0

        ConsoleLogToolbar {
            id: toolbar
            Layout.margins: Theme.spacing.m
            Layout.fillWidth: true
            log: root.model
            session: root.session
            problemColor: ink.red
        }

        Divider {}

        ListView {
            id: list
            objectName: "logList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: log
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.List
            Accessible.name: qsTrId("log.list")
            reuseItems: true
            // No rows made ahead of the view: a batch that scrolls the list further than they
            // reach would have them made afterwards, in a second frame of the whole list.
            cacheBuffer: 0
            // A tab stop of its own; its keys move the view. No current row, which would take
            // the focus from the list (and be kept made while out of view).
            activeFocusOnTab: true
            keyNavigationEnabled: false
            currentIndex: -1

            // The focus frame shows where the keyboard brought the focus, not after a click.
            property bool focusByPointer: false
            readonly property bool visualFocus: activeFocus && !focusByPointer
            onActiveFocusChanged: {
                if (!activeFocus)
                    focusByPointer = false
            }

            // Shift and the arrows extend the selection, the copy keys copy it; the arrows, the
            // page keys, Home and End move the view.
            Keys.onPressed: event => {
                const selection = log.selection
                if (!(event.modifiers & (Qt.ShiftModifier | Qt.ControlModifier | Qt.AltModifier))
                        && list.moveByKey(event.key)) {
                    event.accepted = true
                    return
                }
                if (event.matches(StandardKey.Copy)) {
                    log.copySelection()
                } else if (event.matches(StandardKey.SelectAll)) {
                    selection.selectAll()
                } else if (event.modifiers & Qt.ShiftModifier && event.key === Qt.Key_Up) {
                    selection.extend(-1, 0)
                } else if (event.modifiers & Qt.ShiftModifier && event.key === Qt.Key_Down) {
                    selection.extend(1, 0)
                } else if (event.modifiers & Qt.ShiftModifier && event.key === Qt.Key_Left) {
                    selection.extend(0, -1)
                } else if (event.modifiers & Qt.ShiftModifier && event.key === Qt.Key_Right) {
                    selection.extend(0, 1)
                } else if (event.key === Qt.Key_Escape && selection.active) {
                    selection.clear()
                } else {
                    return
                }
                event.accepted = true
                if (selection.cursorRow >= 0)
                    list.positionViewAtIndex(selection.cursorRow, ListView.Contain)
            }

            // The row and the place in its text under a point of the list; the row is -1 where
            // there is none. Above or below the rows, the first or the last.
            function placeAt(x, y) {
                const clampedY = Math.max(0, Math.min(height - 1, y))
                let row = indexAt(x + contentX, clampedY + contentY)
                if (row < 0 && count > 0)
                    row = y < 0 || clampedY + contentY < originY + 1 ? 0 : count - 1
                const item = itemAtIndex(row)
                if (!item)
                    return {row: -1, offset: 0}
                const text = item.editor()
                const p = mapToItem(text, x, clampedY)
                return {row: row, offset: text.positionAt(p.x, p.y)}
            }

            // Up and Down by a row, Page Up and Page Down by a view, Home and End to the first and
            // the newest line. Off the end this pauses follow as scrolling does; End follows again,
            // as the Follow button does. False for other keys.
            function moveByKey(key) {
                if (key === Qt.Key_End) {
                    log.follower.toggle(true)
                    return true
                }
                if (count === 0)
                    return key === Qt.Key_Up || key === Qt.Key_Down || key === Qt.Key_PageUp
                            || key === Qt.Key_PageDown || key === Qt.Key_Home
                switch (key) {
                case Qt.Key_Up:
                    stepRow(-1)
                    break
                case Qt.Key_Down:
                    stepRow(1)
                    break
                case Qt.Key_PageUp:
                    contentY = Math.max(originY, contentY - height)
                    break
                case Qt.Key_PageDown:
                    contentY = Math.max(originY,
                                        Math.min(originY + contentHeight - height, contentY + height))
                    break
                case Qt.Key_Home:
                    positionViewAtBeginning()
                    break
                default:
                    return false
                }
                log.follower.userScrolled(atEnd)
                return true
            }

            // The row cut by the view's top (or bottom) edge comes into view whole, else the next
            // one past that edge.
            function stepRow(step) {
                const edge = step < 0 ? contentY : contentY + height - 1
                let row = indexAt(contentX + 1, edge)
                if (row < 0)
                    row = step < 0 ? 0 : count - 1
                const item = itemAtIndex(row)
                const cut = item && (step < 0 ? item.y < contentY - 0.5
                                              : item.y + item.height > contentY + height + 0.5)
                if (!cut)
                    row = Math.max(0, Math.min(count - 1, row + step))
                positionViewAtIndex(row, step < 0 ? ListView.Beginning : ListView.End)
            }

            // The wheel can stop the list a pixel short of its end (rounding); that is the end too.
            readonly property bool atEnd: contentY + height >= originY + contentHeight - 1

            // Set while the list scrolls by itself, so only the user's scrolling pauses follow.
            property bool autoScrolling: false

            // Called later than the lines arrived: the user may have scrolled up meanwhile.
            function followToEnd() {
                if (log.follow)
                    scrollToEnd()
            }

            function scrollToEnd() {
                if (count === 0)
                    return
                autoScrolling = true
                positionViewAtEnd()
                autoScrolling = false
            }

            // Scrolling up pauses follow; scrolling back to the end resumes it.
            onContentYChanged: {
                if (!autoScrolling && (moving || scrollBar.pressed))
                    log.follower.userScrolled(atEnd)
            }
            onMovementEnded: log.follower.userScrolled(atEnd)

            ScrollBar.vertical: ScrollBar {
                id: scrollBar
                onPressedChanged: {
                    if (!pressed)
                        log.follower.userScrolled(list.atEnd)
                }
            }

            // Selecting with the mouse and the context menu of a line; the wheel still scrolls.
            MouseArea {
                id: pointer
                objectName: "logPointer"
                parent: list
                anchors.fill: parent
                // The scroll bar keeps its own presses.
                anchors.rightMargin: scrollBar.visible ? scrollBar.width : 0
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                preventStealing: true
                cursorShape: Qt.IBeamCursor
                onPressed: mouse => {
                    if (!list.activeFocus)
                        list.focusByPointer = true
                    list.forceActiveFocus(Qt.MouseFocusReason)
                    const place = list.placeAt(mouse.x, mouse.y)
                    if (mouse.button === Qt.RightButton) {
                        if (place.row >= 0)
                            lineMenu.openAt(place.row, place.offset, mouse.x, mouse.y)
                        return
                    }
                    if (place.row >= 0)
                        log.selection.press(place.row, place.offset,
                                            mouse.modifiers & Qt.ShiftModifier)
                    else
                        log.selection.clear()
                }
                onPositionChanged: mouse => {
                    if (!(mouse.buttons & Qt.LeftButton))
                        return
                    const place = list.placeAt(mouse.x, mouse.y)
                    if (place.row >= 0)
                        log.selection.dragTo(place.row, place.offset)
                }
            }

            ConsoleLogLineMenu {
                id: lineMenu
                log: root.model
                listView: list
            }

            // While follow is paused: how many lines came since, and back to the newest.
            ActionButton {
                objectName: "newLinesButton"
                parent: list
                visible: !log.follow && log.follower.newLines > 0
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Theme.spacing.l
                text: "↓ " + qsTrId("log.new_lines", log.follower.newLines)
                Accessible.name: text
                onClicked: log.follower.toggle(true)
            }

            // The brief note after Copy, Save or Clear, over the foot of the list.
            Rectangle {
                objectName: "briefNote"
                parent: list
                visible: log.brief !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.spacing.l
                width: Math.min(briefRow.implicitWidth + 2 * Theme.spacing.l,
                                parent.width - 2 * Theme.spacing.l)
                height: briefRow.implicitHeight + 2 * Theme.spacing.s
                radius: 6
                color: root.palette.toolTipBase
                border.color: root.palette.mid
                Accessible.role: Accessible.AlertMessage
                Accessible.name: briefText.text

                RowLayout {
                    id: briefRow
                    anchors.fill: parent
                    anchors.leftMargin: Theme.spacing.l
                    anchors.rightMargin: Theme.spacing.l
                    spacing: Theme.spacing.l
                    Label {
                        id: briefText
                        objectName: "briefText"
                        Layout.fillWidth: true
                        text: log.brief
                        color: root.palette.toolTipText
                        wrapMode: Text.Wrap
                    }
                    ActionButton {
                        objectName: "undoButton"
                        visible: log.canUndo
                        text: qsTrId("log.undo")
                        Accessible.name: text
                        onClicked: log.undoClear()
                        ToolTip.visible: hovered
                        ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval
                        ToolTip.text: ShortcutTable.tooltip(text, "undo")
                    }
                }
            }

            Label {
                objectName: "emptyNote"
                // Over the list itself, not inside its scrolled content.
                parent: list
                anchors.centerIn: parent
                visible: log.totalCount === 0
                text: qsTrId("log.empty")
                color: root.palette.placeholderText
            }

            // Over the rows, inside the list's edges.
            Rectangle {
                objectName: "logFocusFrame"
                parent: list
                anchors.fill: parent
                z: 2
                visible: list.visualFocus
                color: "transparent"
                border.width: 2
                border.color: root.palette.highlight
            }

            delegate: ConsoleLogLine {
                log: root.model
                lineColor: root.toneColor(tone)
            }
        }
    }
}