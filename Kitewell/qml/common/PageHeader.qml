// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The top of a page: its title, the page's own buttons at the title's right (the header's
// children), and under them the page's introduction in the secondary colour.
//
//   title        already localised
//   intro        already localised; hidden when empty
//   titleFont    Theme.title, or Theme.sectionTitle on a command section's page
//   spacing      between the title and the introduction
//
// Example:
//   PageHeader {
//       title: qsTrId("status.title")
//       Button { text: qsTrId("status.refresh") }
//   }
ColumnLayout {
    id: root

    property string title
    property string intro
    property alias titleFont: titleLabel.font
    property alias titleObjectName: titleLabel.objectName
    default property alias actions: titleRow.data

    spacing: Theme.spacing.xs
    Layout.fillWidth: true

    RowLayout {
        id: titleRow
        spacing: Theme.spacing.m
        Layout.fillWidth: true
        Label {
            id: titleLabel
            text: root.title
            font: Theme.title
        }
        Item {
            Layout.fillWidth: true
        }
    }
    Label {
        visible: root.intro !== ""
        text: root.intro
        color: palette.placeholderText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
}
