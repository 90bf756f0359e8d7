// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// One console input: the field (Return submits, Up and Down walk the lines sent from it), the
// send button and the note that says what became of the last line. The log page's quick line and
// the service console each give it their own ConsoleInput and words.
RowLayout {
    id: root

    required property ConsoleInput input
    required property string placeholderText
    required property string sendText

    function focusField() {
        field.forceActiveFocus()
    }

    spacing: Theme.spacing.m

    TextField {
        id: field
        objectName: "consoleField"
        placeholderText: root.placeholderText
        Layout.fillWidth: true
        font: Theme.fixed
        text: root.input.text
        onTextEdited: root.input.text = text
        Accessible.name: placeholderText
        onAccepted: root.input.submit()
        Keys.onUpPressed: root.input.historyUp()
        Keys.onDownPressed: root.input.historyDown()
    }
    ActionButton {
        objectName: "consoleSend"
        text: root.sendText
        enabled: root.input.canSend
        Accessible.name: text
        onClicked: root.input.submit()
    }
    Label {
        objectName: "consoleNote"
        visible: root.input.note !== ""
        text: root.input.note
        font: Theme.caption
        color: ink.orange
        InkColors {
            id: ink
            background: root.palette.window
        }
    }
}
