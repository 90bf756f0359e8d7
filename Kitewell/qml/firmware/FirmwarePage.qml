// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The firmware page: the box and what it runs, the update code and its check, then the flasher's
// progress phase by phase (FirmwarePhase); installing an image asks first through the asker.
ScrollView {
    id: root
    objectName: "firmwarePage"

    required property BoxSession session
    required property FirmwareFlasher flasher
    required property Asker asker

    // The model is reachable for tests.
    readonly property alias model: fw

    // The window's default button: Check, when it can be pressed.
    function activateDefault() {
        if (!checkButton.enabled)
            return false
        fw.check()
        return true
    }

    contentWidth: availableWidth
    clip: true

    FirmwareModel {
        id: fw
        session: root.session
        flasher: root.flasher
        asker: root.asker
    }

    ColumnLayout {
        x: Theme.pageMargin
        y: Theme.pageMargin
        width: Math.min(root.availableWidth - 2 * Theme.pageMargin, 720)
        spacing: Theme.spacing.xl

        // The introduction one item below the title, as the page's items are apart.
        PageHeader {
            title: qsTrId("page.firmware")
            intro: qsTrId("fw.intro")
            spacing: Theme.spacing.xl
        }

        Callout {
            objectName: "connectionNotice"
            visible: fw.showConnectionNotice
            icon: "cable.connector"
            tint: Theme.tint.orange
            text: qsTrId("cmd.need_connection")
        }

        GridLayout {
            objectName: "boxInfo"
            columns: 2
            columnSpacing: Theme.spacing.xxl
            rowSpacing: Theme.spacing.xs
            Label {
                text: qsTrId("fw.box")
                color: palette.placeholderText
            }
            TextEdit {
                objectName: "boxValue"
                text: fw.box
                readOnly: true
                selectByMouse: true
                color: palette.text
                font: root.font
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTrId("a11y.pair").arg(qsTrId("fw.box")).arg(text)
            }
            Label {
                text: qsTrId("fw.current")
                color: palette.placeholderText
            }
            TextEdit {
                objectName: "currentValue"
                text: fw.current
                readOnly: true
                selectByMouse: true
                color: palette.text
                font: root.font
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTrId("a11y.pair").arg(qsTrId("fw.current")).arg(text)
            }
        }

        // A run that belongs to an earlier connection or another box: told as what it was.
        Callout {
            objectName: "history"
            visible: fw.historyText !== ""
            icon: "clock"
            tint: Theme.tint.gray
            text: fw.historyText
        }

        Divider {}

        Label {
            text: qsTrId("fw.code.title")
            font: Theme.heading
        }
        RowLayout {
            spacing: Theme.spacing.m
            TextField {
                id: codeField
                objectName: "codeField"
                text: fw.code
                placeholderText: qsTrId("fw.code")
                font: Theme.fixed
                enabled: fw.codeEnabled
                Layout.preferredWidth: 200
                Accessible.name: qsTrId("fw.code.title")
                onTextEdited: fw.code = text
                onAccepted: root.activateDefault()
            }
            ActionButton {
                id: checkButton
                objectName: "checkButton"
                text: qsTrId("fw.check")
                highlighted: true
                enabled: fw.canCheck
                onClicked: fw.check()
                Accessible.name: text
            }
        }
        Label {
            text: qsTrId("fw.code.hint")
            font: Theme.callout
            color: palette.placeholderText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        FirmwarePhase {
            model: fw
            Layout.fillWidth: true
        }

        Item {
            implicitHeight: Theme.spacing.xxs
        }
    }
}
