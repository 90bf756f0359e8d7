// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The first page: how to connect, warnings, the summary cards, the key fields, the recent Wi-Fi
// drops and every field the box reported.
ScrollView {
    id: root
    objectName: "statusPage"

    required property BoxSession session
    required property Asker asker

    contentWidth: availableWidth
    clip: true

    StatusModel {
        id: status
        session: root.session
    }

    // F5: the refresh button's action.
    function refresh() {
        if (status.connected)
            status.refresh()
    }

    // One Wi-Fi drop: when, why and where, then the reason in words.
    component DropRow: Rectangle {
        required property string line
        required property string reason
        height: drop.implicitHeight + 2 * Theme.spacing.m
        radius: 6
        color: Theme.faint(Theme.tint.orange, 0.08)
        ColumnLayout {
            id: drop
            anchors.fill: parent
            anchors.margins: Theme.spacing.m
            spacing: Theme.spacing.xxs
            Label {
                text: line
                font: Theme.fixedCaption
            }
            Label {
                text: reason
                font: Theme.callout
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
        }
    }

    ColumnLayout {
        x: Theme.pageMargin
        width: root.availableWidth - 2 * Theme.pageMargin
        spacing: Theme.spacing.xxl

        Item {
            implicitHeight: 0
        }

        Rectangle {
            objectName: "connectHelp"
            visible: !status.connected
            Layout.fillWidth: true
            implicitHeight: help.implicitHeight + 2 * Theme.spacing.l
            radius: 8
            color: Theme.faint(palette.highlight, 0.08)
            ColumnLayout {
                id: help
                anchors.fill: parent
                anchors.margins: Theme.spacing.l
                spacing: Theme.spacing.s
                Label {
                    text: qsTrId("help.connect.title")
                    font: Theme.headline
                }
                // Why the port could not be opened, and the cure; selectable, so that a command
                // in it can be copied into a terminal.
                Repeater {
                    objectName: "connectTrouble"
                    model: status.connectTrouble
                    TextEdit {
                        objectName: "troubleLine"
                        required property string modelData
                        required property int index
                        text: modelData
                        font.bold: index === 0
                        color: palette.text
                        selectionColor: palette.highlight
                        selectedTextColor: palette.highlightedText
                        readOnly: true
                        selectByMouse: true
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        Layout.fillWidth: true
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData
                    }
                }
                Repeater {
                    model: ["help.connect.step1", "help.connect.step2", "help.connect.step3", "help.connect.step4"]
                    Label {
                        required property string modelData
                        text: qsTrId(modelData)
                        wrapMode: Text.Wrap
                        Layout.fillWidth: true
                    }
                }
            }
        }

        Repeater {
            objectName: "warnings"
            model: status.callouts
            Callout {
                required icon
                required tint
                required text
            }
        }

        PageHeader {
            title: qsTrId("status.title")
            ActionButton {
                objectName: "refreshButton"
                text: qsTrId("status.refresh")
                enabled: status.connected
                onClicked: status.refresh()
                Accessible.name: text
                ToolTip.visible: hovered
                ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval
                ToolTip.text: ShortcutTable.tooltip(text, "refresh")
            }
        }

        // How old the values below are, while the box is silent or the connection is gone.
        RowLayout {
            objectName: "lastHeard"
            visible: status.lastHeard !== ""
            spacing: Theme.spacing.s
            Layout.fillWidth: true
            Accessible.role: Accessible.StaticText
            Accessible.name: status.lastHeard
            SymbolIcon {
                name: "clock"
                size: 16
                color: palette.text
                Layout.alignment: Qt.AlignTop
                Accessible.ignored: true
            }
            Label {
                objectName: "lastHeardText"
                text: status.lastHeard
                wrapMode: Text.Wrap
                Layout.fillWidth: true
                Accessible.ignored: true
            }
        }

        RowLayout {
            objectName: "summaryCards"
            spacing: Theme.spacing.l
            Layout.fillWidth: true
            Repeater {
                model: status.cards
                SummaryCard {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                }
            }
        }

        SignalTimeline {
            session: root.session
            Layout.fillWidth: true
        }

        ColumnLayout {
            objectName: "fieldsGrid"
            visible: status.showFields
            spacing: Theme.spacing.s
            Layout.fillWidth: true
            Label {
                text: qsTrId("status.fields")
                font: Theme.headline
            }
            // Filled column by column: the labels, then the values beside them. The rows are made
            // only while the grid is shown: before the box has told its fields (as at every start)
            // they would be a score of text fields nobody sees.
            GridLayout {
                flow: GridLayout.TopToBottom
                rows: Math.max(1, labels.count)
                columnSpacing: Theme.spacing.xxl
                rowSpacing: Theme.spacing.xs
                Repeater {
                    id: labels
                    model: status.showFields ? status.fieldRows : null
                    Label {
                        required property string label
                        text: label
                        font: Theme.body
                        color: palette.placeholderText
                        // Read with the value beside it.
                        Accessible.ignored: true
                    }
                }
                Repeater {
                    model: labels.model
                    TextEdit {
                        required property string value
                        required property bool known
                        required property string spokenName
                        text: value
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        // Not a control: where the value is unknown, the page's own family.
                        font.family: known ? Theme.fixedBody.family : root.font.family
                        font.pixelSize: Theme.body.pixelSize
                        color: known ? palette.text : palette.placeholderText
                        // "Firmware: 1.4.2"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: spokenName
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "recentDrops"
            spacing: Theme.spacing.s
            Layout.fillWidth: true
            Label {
                text: qsTrId("status.drops")
                font: Theme.headline
            }
            // The list keeps its height, however many drops come in, so the buttons below stay
            // where the user is about to click: it shows three rows, the newest first, and
            // scrolls to the rest.
            ListView {
                id: dropRows
                objectName: "dropList"
                model: status.drops
                Layout.fillWidth: true
                Layout.preferredHeight: 3 * dropRow.height + 2 * spacing
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                reuseItems: true
                spacing: Theme.spacing.s
                ScrollBar.vertical: ScrollBar {}
                delegate: DropRow {
                    width: ListView.view.width
                }
                Label {
                    visible: dropRows.count === 0
                    text: qsTrId("status.drops.none")
                    color: palette.placeholderText
                }
            }
            // A row of one line each, the height the list is measured in.
            DropRow {
                id: dropRow
                visible: false
                line: " "
                reason: " "
                Layout.fillWidth: true
            }
        }

        ColumnLayout {
            objectName: "allFields"
            spacing: Theme.spacing.xxs
            Layout.fillWidth: true
            ToolButton {
                objectName: "allFieldsToggle"
                Accessible.onPressAction: clicked()
                onClicked: status.allFieldsOpen = !status.allFieldsOpen
                // Heard as a toggle that is on while the fields are shown.
                Accessible.name: qsTrId("status.all_fields")
                Accessible.checkable: true
                Accessible.checked: status.allFieldsOpen
                contentItem: RowLayout {
                    spacing: Theme.spacing.xs
                    SymbolIcon {
                        name: status.allFieldsOpen ? "chevron.down" : "chevron.right"
                        size: 16
                        color: palette.text
                    }
                    Label {
                        text: qsTrId("status.all_fields")
                        font.bold: true
                    }
                }
            }
            Repeater {
                model: status.allFields
                TextEdit {
                    required text
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    font: Theme.fixedCaption
                    color: palette.text
                    Layout.fillWidth: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
        }

        Divider {}

        Label {
            objectName: "diagnosticsTitle"
            text: qsTrId("section.diagnostics.title")
            font: Theme.subtitle
        }

        SectionCards {
            session: root.session
            asker: root.asker
            section: "diagnostics"
        }

        Item {
            implicitHeight: Theme.spacing.xs
        }
    }
}
