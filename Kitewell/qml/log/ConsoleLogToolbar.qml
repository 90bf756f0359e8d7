// SPDX-License-Identifier: GPL-3.0-or-later
// The log's bar above its lines: search, filter, follow, the line count, copy, save, clear and the
// log files menu, and what went wrong keeping the log in files.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

ColumnLayout {
    id: root

    required property LogModel log
    required property BoxSession session
    // The colour of a problem keeping the log.
    property color problemColor: "red"

    // To the search, its text selected (the find keys).
    function focusSearch() {
        search.forceActiveFocus(Qt.ShortcutFocusReason)
        search.selectAll()
    }

    spacing: Theme.spacing.s

    RowLayout {
        spacing: Theme.spacing.m
        TextField {
            id: search
            objectName: "searchField"
            placeholderText: qsTrId("log.search")
            ToolTip.visible: hovered
            ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval
            ToolTip.text: ShortcutTable.tooltip(qsTrId("log.search"), "find")
            Layout.minimumWidth: 180
            Layout.maximumWidth: 320
            Layout.preferredWidth: 260
            text: root.log.query
            onTextEdited: root.log.query = text
            Accessible.name: placeholderText
        }
        Row {
            objectName: "filterControl"
            spacing: -1
            Repeater {
                model: root.log.filterLabels
                ActionButton {
                    required property int index
                    required property string modelData
                    objectName: "filter_" + index
                    text: modelData
                    checkable: true
                    checked: root.log.filterIndex === index
                    onClicked: root.log.filterIndex = index
                    Accessible.name: text
                }
            }
        }
        Item {
            Layout.fillWidth: true
        }
    }

    RowLayout {
        spacing: Theme.spacing.m
        Layout.fillWidth: true
        CheckBox {
            objectName: "followToggle"
            text: qsTrId("log.follow")
            checked: root.log.follow
            Accessible.name: text
            onToggled: root.log.follower.toggle(checked)
            // Qt 6.4's toggle action turns checked without toggled or clicked: do what a click does.
            Accessible.onToggleAction: { toggle(); toggled(); clicked() }
            Accessible.onPressAction: { toggle(); toggled(); clicked() }
        }
        Label {
            objectName: "countText"
            text: root.log.countText
            font: Theme.caption
            color: palette.placeholderText
        }
        Item {
            Layout.fillWidth: true
        }
        ActionButton {
            objectName: "copyButton"
            text: qsTrId("log.copy")
            onClicked: root.log.copy()
            Accessible.name: text
        }
        ActionButton {
            objectName: "saveButton"
            text: qsTrId("log.save")
            Accessible.name: text
            onClicked: root.log.startSave()
            ToolTip.visible: hovered
            ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval
            ToolTip.text: ShortcutTable.tooltip(text, "save")
        }
        ActionButton {
            objectName: "clearButton"
            text: qsTrId("log.clear")
            onClicked: root.log.clear()
            Accessible.name: text
            ToolTip.visible: hovered
            ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval
            ToolTip.text: ShortcutTable.tooltip(text, "clear")
        }
        ActionButton {
            id: filesButton
            objectName: "logFilesButton"
            text: qsTrId("log.files")
            Accessible.name: text
            onClicked: filesMenu.popup(filesButton, 0, filesButton.height)

            FittedMenu {
                id: filesMenu
                objectName: "logFilesMenu"
                ActionMenuItem {
                    objectName: "keepLogItem"
                    text: qsTrId("log.keep")
                    Accessible.name: text
                    checkable: true
                    checked: root.session.keeper.keeping
                    enabled: root.session.keeper.available
                    onToggled: root.session.keeper.keeping = checked
                }
                ActionMenuItem {
                    objectName: "openLogFolderItem"
                    text: qsTrId("log.open_folder")
                    Accessible.name: text
                    onTriggered: root.log.openLogFolder()
                }
                ActionMenuItem {
                    objectName: "replayItem"
                    text: qsTrId("log.replay")
                    Accessible.name: text
                    onTriggered: root.log.startReplay()
                }
            }
        }
    }

    Label {
        objectName: "keepProblem"
        Layout.fillWidth: true
        visible: text !== ""
        text: root.session.keeper.problem
        color: root.problemColor
        font: Theme.caption
        wrapMode: Text.Wrap
    }
}
