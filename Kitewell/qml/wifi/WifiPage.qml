// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The Wi-Fi page: what the box says of its Wi-Fi, the form that gives it a network (beside the
// networks this computer sees), the box's answer, then the Wi-Fi command cards.
ScrollView {
    id: root

    InkColors {
        id: ink
        background: root.palette.window
    }

    // What the box cannot take in the field above, in red, while it is wrong.
    component FieldError: Label {
        visible: text !== ""
        color: ink.red
        font: Theme.callout
        wrapMode: Text.Wrap
        Layout.preferredWidth: 280
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    objectName: "wifiPage"

    required property BoxSession session
    required property Asker asker

    // The model is reachable for tests.
    readonly property alias model: wifi

    // F5: the refresh button's action.
    function refresh() {
        if (wifi.connected)
            wifi.refresh()
    }

    // The window's default button: Send, when it can be pressed.
    function activateDefault() {
        if (!sendButton.enabled)
            return false
        wifi.start()
        return true
    }

    contentWidth: availableWidth
    clip: true

    WifiModel {
        id: wifi
        session: root.session
        asker: root.asker
    }
    Component.onCompleted: wifi.appear()

    ColumnLayout {
        x: Theme.pageMargin
        y: Theme.pageMargin
        width: root.availableWidth - 2 * Theme.pageMargin
        spacing: Theme.spacing.xl

        PageHeader {
            title: qsTrId("page.wifi")
            intro: qsTrId("wifi.intro")
        }

        Repeater {
            objectName: "wifiNotices"
            model: wifi.notices
            Callout {
                required property var modelData
                icon: modelData.icon
                tint: modelData.tint
                text: modelData.text
            }
        }

        ColumnLayout {
            objectName: "boxWifi"
            spacing: Theme.spacing.xs
            Label {
                text: qsTrId("wifi.current")
                font: Theme.headline
            }
            Label {
                objectName: "ssidLine"
                text: wifi.ssidLine
            }
            Label {
                objectName: "ipLine"
                text: wifi.ipLine
            }
            Label {
                objectName: "rssiLine"
                visible: text !== ""
                text: wifi.rssiLine
            }
            Label {
                objectName: "lastDropLine"
                visible: text !== ""
                text: wifi.lastDropLine
                color: ink.orange
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            ActionButton {
                objectName: "refreshButton"
                Accessible.name: text
                text: qsTrId("status.refresh")
                enabled: wifi.connected
                onClicked: wifi.refresh()
                ToolTip.visible: hovered
                ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval
                ToolTip.text: ShortcutTable.tooltip(text, "refresh")
                Layout.topMargin: Theme.spacing.xs
            }
        }

        Divider {}

        Label {
            text: qsTrId("wifi.set.title")
            font: Theme.heading
        }

        RowLayout {
            spacing: Theme.spacing.xxl
            Layout.fillWidth: true

            ColumnLayout {
                objectName: "wifiForm"
                spacing: Theme.spacing.m
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 280
                Label {
                    text: qsTrId("wifi.ssid")
                }
                TextField {
                    id: ssidField
                    objectName: "ssidField"
                    text: wifi.ssid
                    Layout.preferredWidth: 280
                    Accessible.name: qsTrId("wifi.ssid")
                    onTextEdited: wifi.ssid = text
                    onAccepted: root.activateDefault()
                }
                FieldError {
                    objectName: "ssidError"
                    text: wifi.ssidError
                }
                Label {
                    text: qsTrId("wifi.password")
                }
                TextField {
                    objectName: "passwordField"
                    text: wifi.password
                    echoMode: wifi.showPassword ? TextInput.Normal : TextInput.Password
                    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                    Layout.preferredWidth: 280
                    // Qt 6.4 gives a password field no accessible name (and hands its text out as
                    // the value); the description it takes from the placeholder names the field.
                    placeholderText: qsTrId("wifi.password")
                    Accessible.name: qsTrId("wifi.password")
                    onTextEdited: wifi.password = text
                    onAccepted: root.activateDefault()
                }
                FieldError {
                    objectName: "passwordError"
                    text: wifi.passwordError
                }
                Switch {
                    objectName: "showPassword"
                    Accessible.name: text
                    text: qsTrId("wifi.show_password")
                    checked: wifi.showPassword
                    onCheckedChanged: wifi.showPassword = checked
                }
                ActionButton {
                    id: sendButton
                    objectName: "sendButton"
                    Accessible.name: text
                    text: qsTrId("wifi.send")
                    highlighted: true
                    enabled: wifi.canSend
                    onClicked: wifi.start()
                }
                Label {
                    objectName: "sendOutcome"
                    visible: text !== ""
                    text: wifi.outcome
                    color: wifi.outcomeKind === "joined" ? ink.green : wifi.outcomeKind === "failed" ? ink.red : palette.text
                    font.bold: wifi.outcomeKind === "joined"
                    wrapMode: Text.Wrap
                    Layout.preferredWidth: 280
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Label {
                    text: qsTrId("wifi.rules")
                    font: Theme.callout
                    color: palette.placeholderText
                    wrapMode: Text.Wrap
                    Layout.preferredWidth: 280
                }
            }

            HostNetworks {
                model: wifi
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
            }
        }

        AnswerArea {
            objectName: "wifiAnswer"
            visible: wifi.answerShown
            text: wifi.answer
            maxHeight: 200
            Layout.fillWidth: true
        }

        Divider {}

        Label {
            text: qsTrId("wifi.more")
            font: Theme.heading
        }
        SectionCards {
            session: root.session
            asker: root.asker
            section: "wifi"
        }

        Item {
            implicitHeight: Theme.spacing.xxs
        }
    }
}
