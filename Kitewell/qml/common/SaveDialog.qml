// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Kitewell

// The window's save dialog, the same wherever a file is saved: asks for a file with the proposed
// name typed in, hands the answer over exactly as the dialog gave it (the view model's save path
// reads it), and shows a failed save in an alert.
Item {
    id: root
    objectName: "saveDialog"

    // The dialog's answer, or an empty URL when the user cancelled.
    signal chosen(url file)

    // Opens the dialog in the proposed file's folder, with its name typed in; or, opening, in the
    // proposed folder.
    function ask(proposed, title, opening) {
        fileDialog.title = title
        fileDialog.fileMode = opening ? FileDialog.OpenFile : FileDialog.SaveFile
        // The folder first: Qt's own dialog takes the name of a file that does not exist yet
        // only inside the folder it shows.
        const text = proposed.toString()
        const folder = text.substring(0, text.lastIndexOf("/"))
        fileDialog.currentFolder = folder.endsWith("//") ? folder + "/" : folder
        if (!opening)
            fileDialog.selectedFile = proposed
        fileDialog.open()
    }

    // Shows why a save failed (an already localised text).
    function fail(message) {
        alertText.text = message
        alert.open()
    }

    // Return in the dialog's name field saves, as its Save button does.
    NameFieldReturn {
        window: root.Window.window
        acceptText: fileDialog.acceptLabel
    }

    FileDialog {
        id: fileDialog
        objectName: "saveFileDialog"
        fileMode: FileDialog.SaveFile
        // Replacing a file is asked once, by the program itself, whichever dialog ran.
        options: FileDialog.DontConfirmOverwrite
        // Qt's own dialog would say Open when saving.
        acceptLabel: fileMode === FileDialog.SaveFile ? qsTrId("file.save") : qsTrId("file.open")
        onAccepted: root.chosen(selectedFile)
        onRejected: root.chosen("")
    }

    ModalDialog {
        id: alert
        objectName: "saveFailedAlert"
        width: Math.min(480, parent ? parent.width - 40 : 480)
        title: qsTrId("file.not_saved")
        description: alertText.text

        contentItem: Label {
            id: alertText
            objectName: "saveFailedText"
            wrapMode: Text.Wrap
            focus: true
            Keys.onReturnPressed: alert.accept()
            Keys.onEnterPressed: alert.accept()
        }

        footer: DialogButtonBox {
            ActionButton {
                objectName: "saveFailedOk"
                text: qsTrId("dialog.ok")
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                Accessible.name: text
            }
        }
    }
}
