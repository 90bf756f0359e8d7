// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The networks this computer sees, strongest first, with what matters for the box noted on each
// (its own network, 5 GHz, a space in the name); a click puts the name into the form.
ColumnLayout {
    id: root

    InkColors {
        id: ink
        background: root.palette.window
    }
    objectName: "hostNetworks"

    required property WifiModel model

    spacing: Theme.spacing.s

    RowLayout {
        spacing: Theme.spacing.m
        Label {
            text: qsTrId("wifi.mac_sees")
            font.bold: true
        }
        ActionButton {
            objectName: "rescanButton"
            Accessible.name: text
            text: qsTrId("wifi.rescan")
            enabled: !root.model.scanning
            onClicked: root.model.rescan()
        }
        BusyIndicator {
            visible: root.model.scanning
            running: visible
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
        }
    }
    Label {
        objectName: "hostNote"
        visible: text !== ""
        text: root.model.hostNote
        font: Theme.callout
        color: palette.placeholderText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
    }
    ListView {
        id: list
        objectName: "hostList"
        model: root.model.networks
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Layout.minimumWidth: 340
        Layout.fillWidth: true
        Layout.minimumHeight: 200
        Layout.preferredHeight: 200
        ScrollBar.vertical: ScrollBar {}
        Rectangle {
            objectName: "networksBackground"
            parent: list
            anchors.fill: parent
            z: -1
            radius: 6
            // The palette's field background: readable on a light desktop and a dark one.
            color: list.palette.base
            border.color: list.palette.mid
        }
        delegate: ItemDelegate {
            id: row
            required property var modelData
            objectName: "network_" + modelData.ssid
            Accessible.onPressAction: clicked()
            width: ListView.view.width
            Accessible.name: modelData.ssid
            onClicked: root.model.pick(modelData.ssid)
            contentItem: RowLayout {
                spacing: Theme.spacing.m
                Label {
                    text: row.modelData.ssid
                    elide: Text.ElideRight
                    Layout.maximumWidth: 200
                }
                Label {
                    visible: text !== ""
                    text: row.modelData.currentNote
                    font: Theme.callout
                    color: palette.placeholderText
                }
                Label {
                    visible: text !== ""
                    text: row.modelData.band5Note
                    font: Theme.callout
                    color: ink.red
                }
                Label {
                    visible: text !== ""
                    text: row.modelData.spaceNote
                    font: Theme.callout
                    color: ink.red
                }
                Item {
                    Layout.fillWidth: true
                }
                Label {
                    text: row.modelData.signal
                    font: Theme.fixedCallout
                    color: palette.placeholderText
                }
            }
        }
    }
}
