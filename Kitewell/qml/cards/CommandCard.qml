// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// One command card: risk badge, title and console template; the description; an input per
// parameter; the run button with its progress and error; the box's answer since the last send.
// A command that changes or erases asks through the window's asker before it runs.
Rectangle {
    id: root

    InkColors {
        id: ink
        background: root.palette.window
    }

    required property BoxSession session
    required property Asker asker
    required property string commandId
    readonly property CommandCardModel model: card

    objectName: "card_" + commandId
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 2 * Theme.spacing.l
    radius: 10
    color: card.background

    CommandCardModel {
        id: card
        session: root.session
        asker: root.asker
        commandId: root.commandId
    }

    ColumnLayout {
        id: column
        x: Theme.spacing.l
        y: Theme.spacing.l
        width: root.width - 2 * Theme.spacing.l
        spacing: Theme.spacing.m

        RowLayout {
            spacing: Theme.spacing.m
            Layout.fillWidth: true
            SymbolIcon {
                objectName: "riskBadge"
                name: card.riskIcon
                color: card.riskTint
                size: 18
                Accessible.name: card.riskText
                Accessible.description: card.riskDetail
            }
            Label {
                text: card.title
                font: Theme.headline
                elide: Text.ElideRight
                Layout.fillWidth: true
            }
            Label {
                text: card.lineTemplate
                font: Theme.fixedCaption
                color: palette.placeholderText
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            }
        }

        Label {
            text: card.detail
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        Flow {
            visible: card.params.length > 0
            spacing: Theme.spacing.l
            Layout.fillWidth: true
            Repeater {
                model: card.params
                ParamInput {
                    required property var modelData
                    required property int index
                    card: root.model
                    param: modelData
                    last: index === root.model.params.length - 1
                }
            }
        }

        RowLayout {
            spacing: Theme.spacing.ml
            Layout.fillWidth: true
            ActionButton {
                objectName: "runButton"
                text: card.runLabel
                enabled: card.canRun
                onClicked: card.start()
                Accessible.name: card.runLabel + " " + card.title
            }
            Loader {
                objectName: "progress"
                active: card.inProgress
                visible: active
                sourceComponent: BusyIndicator {
                    implicitWidth: 22
                    implicitHeight: 22
                    running: true
                }
            }
            Label {
                objectName: "cardError"
                visible: text.length > 0
                text: card.error
                color: ink.red
                font: Theme.callout
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            Item {
                visible: card.error.length === 0
                Layout.fillWidth: true
            }
        }

        Loader {
            objectName: "answerArea"
            active: card.hasAnswer
            visible: active
            Layout.fillWidth: true
            sourceComponent: AnswerArea {
                text: card.answer
            }
        }
    }
}
