// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The service console: any console line, behind a warning, an unlock switch and a confirmation
// for service-only beginnings; the line mode used when a port opens; the redacted history of sent
// lines and the console log. Made afresh each time it is shown, so it opens locked.
ScrollView {
    id: root

    InkColors {
        id: ink
        background: root.palette.window
    }
    objectName: "servicePage"

    required property BoxSession session
    required property Asker asker

    // The model is reachable for tests.
    readonly property alias model: service

    contentWidth: availableWidth
    // The column with its margins above and below.
    contentHeight: column.implicitHeight + 2 * Theme.pageMargin
    clip: true

    // The screenshots show the console unlocked, with a few lines sent (one of them masked).
    function prepareScreenshot() {
        service.unlocked = true
        for (const line of ["info", "token 3f9a61c2d4", "sd", "wifi_ps"]) {
            service.input.text = line
            service.input.submit()
            // The question before the masked line, answered as a click on yes would.
            if (service.input.askSend)
                root.asker.yes()
        }
    }

    ServiceConsoleModel {
        id: service
        session: root.session
        asker: root.asker
    }

    ColumnLayout {
        id: column
        x: Theme.pageMargin
        y: Theme.pageMargin
        width: root.availableWidth - 2 * Theme.pageMargin
        spacing: Theme.spacing.l

        PageHeader {
            id: header
            title: qsTrId("page.service")
        }

        Callout {
            id: warning
            objectName: "serviceWarning"
            icon: "exclamationmark.octagon.fill"
            tint: Theme.tint.red
            text: qsTrId("service.warning")
        }

        Switch {
            id: unlockSwitch
            objectName: "unlockSwitch"
            text: qsTrId("service.unlock")
            Accessible.name: text
            checked: service.unlocked
            // However checked turns (a click, a key, a screen reader's toggle), the console follows.
            onCheckedChanged: service.unlocked = checked
        }

        ColumnLayout {
            id: unlockedPart
            objectName: "unlockedPart"
            visible: service.unlocked
            spacing: Theme.spacing.l
            Layout.fillWidth: true

            ConsoleInputBar {
                id: bar
                input: service.input
                placeholderText: qsTrId("service.command")
                sendText: qsTrId("service.send")
                Layout.fillWidth: true
            }

            Label {
                id: lineOwnedNote
                objectName: "lineOwnedNote"
                visible: service.lineOwned
                text: qsTrId("cmd.line_owned")
                font: Theme.caption
                color: ink.orange
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            // Right under the line typed, filling what is left of the window's height (at least
            // 240), so the box's answer shows without scrolling the page.
            ConsoleLogView {
                id: serviceLog
                session: root.session
                asker: root.asker
                Layout.fillWidth: true
                // What is above it, by height (not by place, which the log's own height moves).
                readonly property real above: header.implicitHeight + warning.implicitHeight
                                              + unlockSwitch.implicitHeight + bar.implicitHeight
                                              + (lineOwnedNote.visible ? lineOwnedNote.implicitHeight + unlockedPart.spacing : 0)
                                              + 3 * column.spacing + unlockedPart.spacing
                Layout.preferredHeight: Math.max(240, root.availableHeight - 2 * Theme.pageMargin - above)
            }

            Label {
                text: qsTrId("service.factory_note")
                font: Theme.caption
                color: palette.placeholderText
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            Label {
                visible: service.input.history.length > 0
                text: qsTrId("service.history")
                font: Theme.headline
            }

            Repeater {
                objectName: "historyList"
                model: service.input.history
                // A link: the entry goes back into the field.
                AbstractButton {
                    id: entry
                    required property int index
                    required property string modelData
                    objectName: "history_" + index
                    Accessible.onPressAction: clicked()
                    text: modelData
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    Layout.maximumWidth: root.availableWidth - 2 * Theme.pageMargin
                    onClicked: {
                        service.input.chooseHistory(index)
                        bar.focusField()
                    }
                    contentItem: Label {
                        text: entry.text
                        font.family: Theme.fixedCaption.family
                        font.pixelSize: Theme.fixedCaption.pixelSize
                        font.underline: entry.hovered || entry.visualFocus
                        color: ink.accent
                        elide: Text.ElideRight
                    }
                    background: null
                    Accessible.name: text
                }
            }
        }

        RowLayout {
            spacing: Theme.spacing.m
            Layout.maximumWidth: 520
            Label {
                text: qsTrId("service.line_mode")
            }
            Picker {
                objectName: "lineModePicker"
                model: service.lineModeLabels
                currentIndex: service.lineModeIndex
                onActivated: index => service.lineModeIndex = index
                Layout.fillWidth: true
                Accessible.name: qsTrId("service.line_mode")
            }
        }

        Label {
            text: qsTrId("service.line_mode.help")
            font: Theme.caption
            color: palette.placeholderText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        Item {
            implicitHeight: Theme.spacing.xs
        }
    }
}
