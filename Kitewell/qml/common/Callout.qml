// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The notice row shared by several pages: a symbol in a tint colour beside an already localised
// text, on a lightly tinted rounded background. It takes the full width it is offered. Screen
// readers hear what the tint means before the text ("Warning: ...").
Rectangle {
    id: root

    property string icon
    property color tint: Theme.tint.orange
    property string text

    Layout.fillWidth: true
    implicitWidth: row.implicitWidth + 2 * Theme.spacing.l
    implicitHeight: row.implicitHeight + 2 * Theme.spacing.l
    radius: 8
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTrId("a11y.pair").arg(meaning.text).arg(root.text)

    TintWord {
        id: meaning
        tint: root.tint
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Theme.spacing.l
        spacing: Theme.spacing.ml

        SymbolIcon {
            objectName: "calloutIcon"
            name: root.icon
            color: root.tint
            size: 22
            Layout.alignment: Qt.AlignTop
            Accessible.ignored: true
        }
        Label {
            objectName: "calloutText"
            text: root.text
            wrapMode: Text.Wrap
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            Accessible.ignored: true
        }
    }
}
