// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Kitewell

// The window's one set of dialogs, each made once, when it is first needed: they answer every
// question a page or the connection bar asks through `asker` (the confirmation, the typed-word
// sheet and the save dialog with its alert). Pages are handed `asker`, never a dialog of their own.
Item {
    id: root
    objectName: "askHost"

    readonly property DialogAsker asker: dialogAsker

    DialogAsker {
        id: dialogAsker
        onAskingChanged: {
            // A question answered elsewhere (a test, the screenshots) closes its dialog too.
            if (asking !== "confirm" && confirm.item)
                confirm.item.close()
            if (asking !== "word" && sheet.item)
                sheet.item.close()
            switch (asking) {
            case "confirm":
                confirm.made().ask()
                break
            case "word":
                sheet.made().ask()
                break
            case "file":
                saveDialog.made().ask(proposedFile, title, opening)
                break
            }
        }
        onNotSaved: message => saveDialog.made().fail(message)
    }

    // Each is made as the first question for it comes; its titles hold before anything is asked.
    MadeOnUse {
        id: confirm
        sourceComponent: ConfirmDialog {
            objectName: "confirmDialog"
            title: dialogAsker.title !== "" ? dialogAsker.title : qsTrId("confirm.title")
            message: dialogAsker.message
            destructive: dialogAsker.destructive
            yesText: dialogAsker.yesText !== "" ? dialogAsker.yesText : qsTrId("confirm.yes")
            onAccepted: dialogAsker.yes()
            onRejected: dialogAsker.no()
        }
    }

    MadeOnUse {
        id: sheet
        sourceComponent: TypedWordSheet {
            objectName: "typedWordSheet"
            title: dialogAsker.title !== "" ? dialogAsker.title : qsTrId("confirm.title")
            detail: dialogAsker.message
            erases: dialogAsker.erases
            word: dialogAsker.word !== "" ? dialogAsker.word : qsTrId("confirm.word")
            onAccepted: dialogAsker.erase(typed)
            onRejected: dialogAsker.no()
        }
    }

    // By its file, so that the desktop's file chooser is looked for only when a first file is.
    MadeOnUse {
        id: saveDialog
        source: "SaveDialog.qml"
    }

    Connections {
        target: saveDialog.item
        function onChosen(file) {
            dialogAsker.choose(file)
        }
    }
}
