// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// One LAN action: its symbol and title in the colour of its risk, and what it does below.
ActionButton {
    id: root

    InkColors {
        id: ink
        background: root.palette.window
    }

    // {id, title, detail, symbol, risk, tint} from the page's model.
    required property var entry

    readonly property color tint: entry.risk === "read" ? palette.buttonText : entry.tint

    objectName: "lanAction_" + entry.id
    padding: Theme.spacing.m
    text: entry.title
    Accessible.name: entry.title
    Accessible.description: entry.detail

    contentItem: ColumnLayout {
        spacing: Theme.spacing.xxs
        opacity: root.enabled ? 1 : 0.45
        RowLayout {
            spacing: Theme.spacing.s
            SymbolIcon {
                name: root.entry.symbol
                color: root.tint
                size: 18
            }
            Label {
                text: root.entry.title
                color: ink.textFor(root.tint)
                font.bold: true
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
        }
        Label {
            text: root.entry.detail
            font: Theme.caption
            color: root.palette.placeholderText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            Layout.fillWidth: true
        }
    }
}
