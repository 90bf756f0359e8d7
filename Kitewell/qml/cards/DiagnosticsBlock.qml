import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The diagnostics cards at the end of the status page, below its heading: the section's
// introduction and one card per diagnostics command.
ColumnLayout {
    id: root

    required property BoxSession session

    objectName: "diagnosticsBlock"
    spacing: 12
    Layout.fillWidth: true

    CommandListModel {
        id: list
        session: root.session
        section: "diagnostics"
    }

    Label {
        text: list.intro
        color: palette.placeholderText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    // Below the fold of the status page: every card is made after the page's first frame.
    CommandCards {
        session: root.session
        commandIds: list.commandIds
        eager: 0
    }
}
