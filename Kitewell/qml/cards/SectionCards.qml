// SPDX-License-Identifier: GPL-3.0-or-later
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
    required property Asker asker
    required property string section

    objectName: section + "Block"
    spacing: Theme.spacing.l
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
    // Below the fold of either page: the cards are made once the page's first frame is drawn,
    // and then over the next frames.
    FrameGate {
        id: gate
        window: root.Window.window
    }
    CommandCards {
        session: root.session
        asker: root.asker
        commandIds: gate.open ? list.commandIds : []
        eager: 0
    }
}
