// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// One summary card of the status page: title, a status dot with the value, and a note, each
// wrapping rather than cut where the card is narrow (Ukrainian at the smallest window size). Screen
// readers hear it as one text: "title: value", then what the dot says and the note.
Rectangle {
    id: root

    required property string title
    required property string value
    required property color dot
    required property string note
    required property string spokenName
    required property string spokenDetail

    radius: 8
    color: Qt.rgba(0.47, 0.47, 0.5, 0.08)
    implicitHeight: column.implicitHeight + 2 * Theme.spacing.ml
    implicitWidth: 120
    Accessible.role: Accessible.StaticText
    Accessible.name: root.spokenName
    Accessible.description: root.spokenDetail

    ColumnLayout {
        id: column
        // At the top of a card made taller by its neighbour's wrapped lines.
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.spacing.ml
        spacing: Theme.spacing.xs

        Label {
            text: root.title
            font: Theme.caption
            color: palette.placeholderText
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
        RowLayout {
            spacing: Theme.spacing.s
            Layout.fillWidth: true
            Rectangle {
                objectName: "cardDot"
                width: 8
                height: 8
                radius: 4
                color: root.dot
                // Beside the value's first line also when it wraps.
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: (valueMetrics.height - height) / 2
            }
            FontMetrics {
                id: valueMetrics
                font: valueLabel.font
            }
            Label {
                id: valueLabel
                objectName: "cardValue"
                text: root.value
                font: Theme.headline
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Accessible.ignored: true
            }
        }
        Label {
            text: root.note
            font: Theme.caption
            color: palette.placeholderText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Accessible.ignored: true
        }
    }
}
