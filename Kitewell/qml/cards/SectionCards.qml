import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The cards of one section at the end of another page (the diagnostics on the status page, the
// Wi-Fi commands on the Wi-Fi page), below that page's own heading: the section's introduction
// and one card per command.
ColumnLayout {
    id: root

    required property BoxSession session
    required property string section

    objectName: section + "Block"
    spacing: 12
    Layout.fillWidth: true

    CommandListModel {
        id: list
        session: root.session
        section: root.section
    }

    Label {
        text: list.intro
        color: palette.placeholderText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    // Below the fold of either page: every card is made after the page's first frame.
    CommandCards {
        session: root.session
        commandIds: list.commandIds
        eager: 0
    }
}
