// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// What this program is: its version and build (as the support report names them), the Qt it runs
// on, its licence and the folders it keeps its settings and logs in.
ModalDialog {
    id: root
    objectName: "aboutDialog"

    AboutModel {
        id: about
    }

    title: qsTrId("about.title")
    description: qsTrId("about.what")
    width: Math.min(560, (parent ? parent.width : 560) - 40)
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

    contentItem: ColumnLayout {
        spacing: Theme.spacing.s
        focus: true
        Keys.onReturnPressed: root.accept()
        Keys.onEnterPressed: root.accept()

        Label {
            text: qsTrId("about.what")
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spacing.s
        }

        Repeater {
            model: [
                ["about.version", about.version, "aboutVersion"],
                ["about.qt", about.qtVersion, "aboutQt"],
                ["about.licence", about.licence, "aboutLicence"],
                ["about.settings", about.settingsFile, "aboutSettings"],
                ["about.logs", about.logFolder, "aboutLogs"]
            ]
            delegate: RowLayout {
                required property var modelData
                Layout.fillWidth: true
                spacing: Theme.spacing.l
                Label {
                    text: qsTrId(modelData[0])
                    color: palette.placeholderText
                    Layout.preferredWidth: 130
                    Layout.alignment: Qt.AlignTop
                    wrapMode: Text.Wrap
                }
                // Selectable, so a folder can be copied into a file manager.
                TextEdit {
                    objectName: modelData[2]
                    text: modelData[1]
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    color: palette.text
                    selectionColor: palette.highlight
                    selectedTextColor: palette.highlightedText
                    font: Theme.body
                    Layout.fillWidth: true
                    Accessible.name: qsTrId(modelData[0])
                }
            }
        }
    }

    footer: DialogButtonBox {
        padding: Theme.spacing.l
        leftPadding: Theme.spacing.xxl
        rightPadding: Theme.spacing.xxl
        ActionButton {
            objectName: "aboutClose"
            text: qsTrId("dialog.close")
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            Accessible.name: text
        }
    }
}
