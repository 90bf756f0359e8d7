// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The keyboard shortcuts, as the window's shortcut table has them (F1).
ModalDialog {
    id: root
    objectName: "shortcutsDialog"

    title: qsTrId("shortcuts.title")
    width: Math.min(560, (parent ? parent.width : 560) - 40)
    height: Math.min(implicitHeight, (parent ? parent.height : implicitHeight) - 40)
    padding: Theme.spacing.xxl
    topPadding: Theme.spacing.m
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.25)
    }

    header: Label {
        text: root.title
        font: Theme.headline
        wrapMode: Text.Wrap
        padding: Theme.spacing.xxl
        bottomPadding: 0
    }

    contentItem: ScrollView {
        id: scroll
        focus: true
        contentWidth: availableWidth
        clip: true
        Keys.onReturnPressed: root.accept()
        Keys.onEnterPressed: root.accept()

        GridLayout {
            width: scroll.availableWidth
            columns: 2
            columnSpacing: Theme.spacing.xl
            rowSpacing: Theme.spacing.s

            Repeater {
                objectName: "shortcutRows"
                // Keys in the first column, what they do in the second.
                model: {
                    const cells = []
                    for (const row of ShortcutTable.rows)
                        cells.push(row.keys, row.text)
                    return cells
                }
                delegate: Label {
                    required property string modelData
                    required property int index
                    text: modelData
                    font.bold: index % 2 === 0
                    wrapMode: Text.Wrap
                    Layout.fillWidth: index % 2 === 1
                    Layout.alignment: Qt.AlignTop
                }
            }
        }
    }

    footer: DialogButtonBox {
        padding: Theme.spacing.l
        leftPadding: Theme.spacing.xxl
        rightPadding: Theme.spacing.xxl
        ActionButton {
            objectName: "shortcutsClose"
            text: qsTrId("dialog.close")
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            Accessible.name: text
        }
    }
}
