// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The box's HTTP actions against an address typed or taken from the box, each answer as text,
// and the crash dump saved to a file. Needs no serial connection.
ScrollView {
    id: root
    objectName: "lanPage"

    required property BoxSession session
    required property Asker asker
    // The address the page opens with (the window's remembered one); empty: the box's own.
    property string startHost

    // The model is reachable for tests.
    readonly property alias model: lan

    contentWidth: availableWidth
    // The column with its margins above and below.
    contentHeight: column.implicitHeight + 2 * Theme.pageMargin
    clip: true

    // The screenshots show the page as it opens once the box has reported its address, with the
    // box's overview read from that address.
    function prepareScreenshot() {
        lan.appeared()
        lan.start("api")
    }

    LanPageModel {
        id: lan
        session: root.session
        asker: root.asker
        host: root.startHost
        // A new answer is scrolled into view: below the grid it may start under the window's edge.
        onOutputChanged: revealTimer.restart()
    }

    Component.onCompleted: lan.appeared()

    // Once the layout has taken the new answer in.
    Timer {
        id: revealTimer
        interval: 50
        onTriggered: root.revealOutput()
    }

    function revealOutput() {
        const flick = root.contentItem
        const bottom = column.y + outputBox.y + outputBox.height + Theme.pageMargin
        // The notice that another box answers at the address stays in view above its answer.
        const top = otherBoxNotice.visible ? column.y + otherBoxNotice.y - Theme.spacing.m : Infinity
        if (outputBox.visible && bottom > flick.contentY + flick.height)
            flick.contentY = Math.max(0, Math.min(Math.min(bottom, root.contentHeight) - flick.height, top))
    }

    ColumnLayout {
        id: column
        x: Theme.pageMargin
        y: Theme.pageMargin
        width: root.availableWidth - 2 * Theme.pageMargin
        spacing: Theme.spacing.l

        PageHeader {
            title: qsTrId("page.lan")
            intro: qsTrId("lan.intro")
        }

        Flow {
            spacing: Theme.spacing.m
            Layout.fillWidth: true
            Label {
                text: qsTrId("lan.ip")
                height: hostField.height
                verticalAlignment: Text.AlignVCenter
            }
            TextField {
                id: hostField
                objectName: "hostField"
                width: 220
                text: lan.host
                onTextEdited: lan.host = text
                inputMethodHints: Qt.ImhPreferNumbers
                Accessible.name: qsTrId("lan.ip")
            }
            ActionButton {
                objectName: "takeFromBox"
                text: qsTrId("lan.take_from_box")
                Accessible.name: text
                enabled: lan.canTakeFromBox
                onClicked: lan.takeFromBox()
            }
            ActionButton {
                objectName: "openPanel"
                text: qsTrId("lan.open_panel")
                Accessible.name: text
                enabled: lan.hostValid
                onClicked: lan.openPanel()
            }
            BusyIndicator {
                objectName: "lanWorking"
                running: lan.working
                visible: lan.working
                width: hostField.height
                height: hostField.height
            }
        }

        // The address answers as another box than the one on the cable.
        Callout {
            id: otherBoxNotice
            objectName: "otherBoxNotice"
            visible: lan.otherBox !== ""
            icon: "exclamationmark.triangle.fill"
            tint: Theme.tint.orange
            text: lan.otherBox
            Layout.fillWidth: true
        }

        // Why every action is greyed out.
        Label {
            objectName: "addressHint"
            visible: !lan.hostValid
            text: qsTrId("lan.address_hint")
            font: Theme.caption
            color: palette.placeholderText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }

        GridLayout {
            objectName: "lanActions"
            columns: Math.max(1, Math.floor((column.width + columnSpacing) / (260 + columnSpacing)))
            columnSpacing: Theme.spacing.m
            rowSpacing: Theme.spacing.m
            Layout.fillWidth: true
            Repeater {
                model: lan.actions
                LanActionButton {
                    required property var modelData
                    entry: modelData
                    enabled: lan.canRun
                    onClicked: lan.start(entry.id)
                    Layout.fillWidth: true
                    Layout.preferredWidth: 260
                    Layout.fillHeight: true
                }
            }
        }

        RowLayout {
            visible: lan.output !== ""
            Layout.fillWidth: true
            // How much of a large answer the box below shows.
            Label {
                objectName: "outputNote"
                text: lan.outputNote
                font: Theme.caption
                color: palette.placeholderText
                wrapMode: Text.Wrap
                Layout.fillWidth: true
            }
            ActionButton {
                objectName: "saveAnswer"
                visible: lan.outputNote !== ""
                enabled: !lan.working
                text: qsTrId("log.save")
                Accessible.name: qsTrId("lan.save_answer")
                onClicked: lan.saveAnswer()
            }
            ActionButton {
                objectName: "copyOutput"
                text: qsTrId("log.copy")
                Accessible.name: text
                onClicked: lan.copy()
            }
        }

        // The answer, laid out piece by piece as it scrolls into view: a large answer never holds
        // the window up.
        Rectangle {
            id: outputBox
            objectName: "outputBox"
            visible: lan.output !== ""
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(300, output.contentHeight)
            color: Qt.rgba(root.palette.text.r, root.palette.text.g, root.palette.text.b, 0.05)
            radius: 6
            ListView {
                id: output
                objectName: "outputText"
                readonly property string text: lan.output
                anchors.fill: parent
                clip: true
                model: lan.outputPieces
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                Accessible.role: Accessible.EditableText
                Accessible.name: qsTrId("lan.answer")
                delegate: TextEdit {
                    required property string modelData
                    width: ListView.view.width
                    leftPadding: Theme.spacing.s
                    rightPadding: Theme.spacing.s
                    text: modelData
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    font: Theme.fixedCaption
                    // The desktop's colours, dark or light, under a tint of its own text colour.
                    color: root.palette.text
                    selectedTextColor: root.palette.highlightedText
                    selectionColor: root.palette.highlight
                }
            }
        }

        Item {
            implicitHeight: Theme.spacing.xs
        }
    }
}
