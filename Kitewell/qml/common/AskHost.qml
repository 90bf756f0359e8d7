// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Kitewell

// The window's one set of dialogs, made once: they answer every question a page or the
// connection bar asks through `asker` (the confirmation, the typed-word sheet and the save
// dialog with its alert). Pages are handed `asker`, never a dialog of their own.
Item {
    id: root
    objectName: "askHost"

    readonly property DialogAsker asker: dialogAsker

    DialogAsker {
        id: dialogAsker
        onAskingChanged: {
            // A question answered elsewhere (a test, the screenshots) closes its dialog too.
            if (asking !== "confirm")
                confirm.close()
            if (asking !== "word")
                sheet.close()
            switch (asking) {
            case "confirm":
                confirm.ask()
                break
            case "word":
                sheet.ask()
                break
            case "file":
                saveDialog.ask(proposedFile, title, opening)
                break
            }
        }
        onNotSaved: message => saveDialog.fail(message)
    }

    // Named before anything was asked too.
    ConfirmDialog {
        id: confirm
        objectName: "confirmDialog"
        title: dialogAsker.title !== "" ? dialogAsker.title : qsTrId("confirm.title")
        message: dialogAsker.message
        destructive: dialogAsker.destructive
        yesText: dialogAsker.yesText !== "" ? dialogAsker.yesText : qsTrId("confirm.yes")
        onAccepted: dialogAsker.yes()
        onRejected: dialogAsker.no()
    }

    TypedWordSheet {
        id: sheet
        objectName: "typedWordSheet"
        title: dialogAsker.title !== "" ? dialogAsker.title : qsTrId("confirm.title")
        detail: dialogAsker.message
        erases: dialogAsker.erases
        word: dialogAsker.word !== "" ? dialogAsker.word : qsTrId("confirm.word")
        onAccepted: dialogAsker.erase(typed)
        onRejected: dialogAsker.no()
    }

    SaveDialog {
        id: saveDialog
        objectName: "saveDialog"
        onChosen: file => dialogAsker.choose(file)
    }
}
