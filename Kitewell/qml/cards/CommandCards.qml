// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Layouts
import Kitewell

// The cards of one section in catalogue order, 12 points apart. The first `eager` cards are made
// with the page; the others are made over the next frames, so switching to a page shows it at
// once and the cards below fill in before the user scrolls to them.
ColumnLayout {
    id: root

    required property BoxSession session
    required property Asker asker
    required property var commandIds
    property int eager: 3

    spacing: Theme.spacing.l
    Layout.fillWidth: true

    Repeater {
        model: root.commandIds
        Loader {
            id: slot
            required property string modelData
            required property int index
            Layout.fillWidth: true
            asynchronous: index >= root.eager
            sourceComponent: CommandCard {
                session: root.session
                asker: root.asker
                commandId: slot.modelData
            }
        }
    }
}
