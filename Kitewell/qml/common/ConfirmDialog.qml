// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Kitewell
import QtQuick.Layouts

// A question before an action that changes the box: a title, a message and two buttons.
//
//   title, message   already localised texts
//   destructive      the yes button is red and Return does not press it (a click must)
//   yesText          the yes button's label, by default "confirm.yes"
//   cancelText       the cancel button's label, by default "confirm.cancel"
//   ask()            opens the dialog over the window
//   accepted()       after yes (the button, or Return when not destructive)
//   rejected()       after cancel or Escape; nothing else happens
//
// Example:
//   ConfirmDialog {
//       id: confirm
//       title: qsTrId("confirm.title")
//       message: model.detail
//       onAccepted: model.confirm()
//       onRejected: model.cancel()
//   }
ModalDialog {
    id: root

    InkColors {
        id: ink
        background: root.palette.window
    }

    property string message
    property bool destructive: false
    property string yesText: qsTrId("confirm.yes")
    property string cancelText: qsTrId("confirm.cancel")

    function ask() {
        open()
    }

    description: message
    width: Math.min(440, (parent ? parent.width : 440) - 40)
    padding: Theme.spacing.xxl
    topPadding: Theme.spacing.m
    Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.25)
    }

    header: Label {
        objectName: "confirmTitle"
        text: root.title
        font: Theme.headline
        wrapMode: Text.Wrap
        padding: Theme.spacing.xxl
        bottomPadding: 0
    }

    contentItem: FocusScope {
        focus: true
        implicitHeight: messageLabel.implicitHeight
        Keys.onReturnPressed: event => root.pressDefault(event)
        Keys.onEnterPressed: event => root.pressDefault(event)
        Label {
            id: messageLabel
            objectName: "confirmMessage"
            width: parent.width
            text: root.message
            wrapMode: Text.Wrap
        }
    }

    function pressDefault(event) {
        event.accepted = true
        if (!root.destructive)
            root.accept()
    }

    footer: DialogButtonBox {
        padding: Theme.spacing.l
        leftPadding: Theme.spacing.xxl
        rightPadding: Theme.spacing.xxl
        ActionButton {
            objectName: "confirmCancel"
            text: root.cancelText
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            Accessible.name: text
        }
        ActionButton {
            objectName: "confirmYes"
            text: root.yesText
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            palette.buttonText: root.destructive ? ink.red : root.palette.buttonText
            Accessible.name: text
        }
    }
}
