import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The console log (ConsoleLogView) and, under it, a quick console line for ordinary commands.
Control {
    id: root
    objectName: "logPage"

    required property BoxSession session

    // The model is reachable for tests.
    readonly property LogModel model: view.model

    contentItem: ColumnLayout {
        spacing: 0

        ConsoleLogView {
            id: view
            session: root.session
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        Divider {}

        RowLayout {
            Layout.margins: 8
            Layout.fillWidth: true
            spacing: 8
            TextField {
                id: quick
                objectName: "quickField"
                placeholderText: qsTrId("log.quick_cmd")
                Layout.fillWidth: true
                font.family: "monospace"
                text: root.model.input
                onTextEdited: root.model.input = text
                Accessible.name: placeholderText
                onAccepted: root.model.sendQuick()
                // The lines sent from here, newest first, then back to the line being typed.
                Keys.onUpPressed: root.model.historyUp()
                Keys.onDownPressed: root.model.historyDown()
            }
            Button {
                objectName: "sendButton"
                text: qsTrId("log.send")
                enabled: root.model.canSend
                Accessible.name: text
                onClicked: root.model.sendQuick()
            }
            Label {
                objectName: "quickNote"
                visible: root.model.note !== ""
                text: root.model.note
                font.pixelSize: 11
                color: ink.orange
                InkColors {
                    id: ink
                    background: parent.palette.window
                }
            }
        }
    }
}
