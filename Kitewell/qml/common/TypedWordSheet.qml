// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The sheet before an action that erases something: the user types a word to unlock the erase
// button.
//
//   title        the action's localised name, shown as a red heading with a warning symbol
//   detail       what the action does (localised)
//   erases       what it erases (localised); hidden when empty
//   word         the word to type, by default "confirm.word" in the chosen language; it counts
//                with spaces and tabs around it and in any case
//   typed        what is typed so far; a view model may bind it both ways
//   canErase     typed matches word
//   ask()        empties `typed`, opens the sheet and puts the cursor in the field
//   accepted()   after erase: the button, or Return anywhere in the sheet once the word matches
//   rejected()   after cancel or Escape; nothing else happens
//
// Example:
//   TypedWordSheet {
//       id: sheet
//       title: model.title
//       detail: model.detail
//       erases: model.erases
//       onTypedChanged: model.typedWord = typed
//       onAccepted: model.erase()
//   }
ModalDialog {
    id: root

    InkColors {
        id: ink
        background: root.palette.window
    }

    property string detail
    property string erases
    property string word: qsTrId("confirm.word")
    property alias typed: field.text
    readonly property bool canErase: check.matches

    function ask() {
        field.text = ""
        open()
        field.forceActiveFocus()
    }

    function pressDefault(event) {
        event.accepted = true
        if (root.canErase)
            root.accept()
    }

    WordCheck {
        id: check
        word: root.word
        typed: field.text
    }

    description: detail
    width: Math.min(520, (parent ? parent.width : 520) - 40)
    padding: Theme.spacing.xxl
    topPadding: Theme.spacing.ml
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.25)
    }

    header: RowLayout {
        spacing: Theme.spacing.m
        SymbolIcon {
            name: "exclamationmark.triangle.fill"
            color: Theme.tint.red
            size: 22
            Layout.leftMargin: Theme.spacing.xxl
            Layout.topMargin: Theme.spacing.xxl
            // The red title beside it says the same.
            Accessible.ignored: true
        }
        Label {
            objectName: "sheetTitle"
            text: root.title
            color: ink.red
            font: Theme.heading
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacing.xxl
            Layout.rightMargin: Theme.spacing.xxl
        }
    }

    contentItem: FocusScope {
        implicitHeight: column.implicitHeight
        Keys.onReturnPressed: event => root.pressDefault(event)
        Keys.onEnterPressed: event => root.pressDefault(event)
        ColumnLayout {
            id: column
            width: parent.width
            spacing: Theme.spacing.ml
            Label {
                objectName: "sheetDetail"
                text: root.detail
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            // What goes for good, said as a warning of its own.
            Label {
                objectName: "sheetErases"
                visible: root.erases.length > 0
                text: qsTrId("confirm.erases").arg(root.erases)
                color: ink.red
                font.bold: true
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Label {
                objectName: "sheetPrompt"
                text: qsTrId("confirm.type_word").arg(root.word)
                font.bold: true
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            TextField {
                id: field
                objectName: "sheetField"
                focus: true
                // A hint, not the word itself: it must not look as if it had been typed.
                placeholderText: qsTrId("confirm.type_here")
                placeholderTextColor: root.palette.placeholderText
                font.italic: text.length === 0
                Layout.fillWidth: true
                Accessible.name: qsTrId("confirm.type_word").arg(root.word)
            }
        }
    }

    footer: DialogButtonBox {
        padding: Theme.spacing.l
        leftPadding: Theme.spacing.xxl
        rightPadding: Theme.spacing.xxl
        ActionButton {
            objectName: "sheetCancel"
            text: qsTrId("confirm.cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            Accessible.name: text
        }
        ActionButton {
            objectName: "sheetErase"
            text: qsTrId("confirm.erase")
            enabled: root.canErase
            highlighted: root.canErase
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            // Red once it can erase; until then the style's own disabled look, faded further so
            // it does not read as a button to press.
            palette.buttonText: enabled ? ink.red : root.palette.placeholderText
            opacity: enabled ? 1 : 0.55
            Accessible.name: text
        }
    }
}
