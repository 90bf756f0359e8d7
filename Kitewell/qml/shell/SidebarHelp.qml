// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The foot of the sidebar: the keyboard shortcuts and About, on the sidebar's shade.
Rectangle {
    id: root

    signal shortcuts
    signal about

    implicitHeight: column.implicitHeight
    color: palette.base

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        Divider {}

        Repeater {
            model: [
                ["shortcutsButton", "keyboard", qsTrId("shortcuts.title"), "help"],
                ["aboutButton", "info.circle", qsTrId("about.title"), ""]
            ]
            delegate: ItemDelegate {
                id: entry
                required property var modelData
                objectName: modelData[0]
                Accessible.onPressAction: clicked()
                Layout.fillWidth: true
                // Reached by F1; the Tab order stays the sidebar's and the page's.
                focusPolicy: Qt.NoFocus
                Accessible.name: modelData[2]
                Accessible.role: Accessible.Button
                ToolTip.visible: hovered && modelData[3] !== ""
                ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval
                ToolTip.text: ShortcutTable.tooltip(modelData[2], modelData[3])
                onClicked: modelData[0] === "aboutButton" ? root.about() : root.shortcuts()
                contentItem: RowLayout {
                    spacing: Theme.spacing.m
                    SymbolIcon {
                        name: entry.modelData[1]
                        size: 18
                        color: entry.palette.placeholderText
                        Layout.preferredWidth: 22
                        Accessible.ignored: true
                    }
                    Label {
                        text: entry.modelData[2]
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
