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

    // The model is reachable for tests.
    readonly property alias model: service

    contentWidth: availableWidth
    // Set, not left to the ScrollView: the page also holds dialogs, and with more than one child
    // it would not know which one to scroll.
    contentHeight: column.implicitHeight + 32
    clip: true

    // The screenshots show the console unlocked, with a few lines sent (one of them masked).
    function prepareScreenshot() {
        service.unlocked = true
        for (const line of ["info", "token 3f9a61c2d4", "sd", "wifi_ps"]) {
            service.line = line
            service.submit()
            service.confirmSend()
        }
    }

    ServiceConsoleModel {
        id: service
        session: root.session
        onAskSendChanged: {
            if (askSend)
                confirm.ask()
            else
                confirm.close()
        }
    }

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: root.availableWidth - 32
        spacing: 12

        Label {
            text: qsTrId("page.service")
            font.pixelSize: 24
            font.bold: true
        }

        Callout {
            objectName: "serviceWarning"
            icon: "exclamationmark.octagon.fill"
            tint: "#e0352b"
            text: qsTrId("service.warning")
        }

        Switch {
            objectName: "unlockSwitch"
            text: qsTrId("service.unlock")
            Accessible.name: text
            checked: service.unlocked
            onToggled: service.unlocked = checked
        }

        RowLayout {
            spacing: 8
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
            font.pixelSize: 11
            color: palette.placeholderText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        ColumnLayout {
            objectName: "unlockedPart"
            visible: service.unlocked
            spacing: 12
            Layout.fillWidth: true

            RowLayout {
                spacing: 8
                Layout.fillWidth: true
                TextField {
                    id: field
                    objectName: "serviceField"
                    placeholderText: qsTrId("service.command")
                    font.family: "monospace"
                    text: service.line
                    onTextEdited: service.line = text
                    onAccepted: service.submit()
                    Keys.onUpPressed: service.historyUp()
                    Keys.onDownPressed: service.historyDown()
                    Layout.fillWidth: true
                    Accessible.name: qsTrId("service.command")
                }
                Button {
                    objectName: "serviceSend"
                    text: qsTrId("service.send")
                    Accessible.name: text
                    enabled: service.canSend
                    onClicked: service.submit()
                }
            }

            Label {
                objectName: "lineOwnedNote"
                visible: service.lineOwned
                text: qsTrId("cmd.line_owned")
                font.pixelSize: 11
                color: ink.orange
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            Label {
                text: qsTrId("service.factory_note")
                font.pixelSize: 11
                color: palette.placeholderText
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }

            Label {
                visible: service.history.length > 0
                text: qsTrId("service.history")
                font.pixelSize: 15
                font.bold: true
            }

            Repeater {
                objectName: "historyList"
                model: service.history
                // A link: the entry goes back into the field.
                AbstractButton {
                    id: entry
                    required property int index
                    required property string modelData
                    objectName: "history_" + index
                    text: modelData
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    Layout.maximumWidth: root.availableWidth - 32
                    onClicked: {
                        service.chooseHistory(index)
                        field.forceActiveFocus()
                    }
                    contentItem: Label {
                        text: entry.text
                        font.family: "monospace"
                        font.pixelSize: 11
                        font.underline: entry.hovered || entry.visualFocus
                        color: ink.accent
                        elide: Text.ElideRight
                    }
                    background: null
                    Accessible.name: text
                }
            }

            // At least 360 high; scrolled to, it fills the page's height.
            ConsoleLogView {
                session: root.session
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(360, root.availableHeight - 32)
            }
        }

        Item {
            implicitHeight: 4
        }
    }

    ConfirmDialog {
        id: confirm
        objectName: "serviceConfirm"
        title: qsTrId("confirm.title")
        message: service.confirmMessage
        // A service line is never sent by a second Return: the yes button must be clicked.
        destructive: true
        onAccepted: service.confirmSend()
        onRejected: service.cancelSend()
    }
}
