import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The session's console log with its filter and search, follow, copy, save and clear: the body of
// the log page, and the log under the service console's own input.
Control {
    id: root
    objectName: "consoleLogView"

    required property BoxSession session

    // The model is reachable for tests.
    readonly property alias model: log

    function toneColor(tone) {
        switch (tone) {
        case "sent":
            return root.palette.highlight
        case "error":
            return "#e0352b"
        case "event":
            return "#f08c00"
        case "boot":
            return "#a04cd0"
        }
        return root.palette.text
    }

    LogModel {
        id: log
        session: root.session
        onSaveFailed: message => saveDialog.fail(message)
        onLinesArrived: {
            if (follow)
                Qt.callLater(list.followToEnd)
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        ColumnLayout {
            Layout.margins: 8
            Layout.fillWidth: true
            spacing: 6

            RowLayout {
                spacing: 8
                TextField {
                    id: search
                    objectName: "searchField"
                    placeholderText: qsTrId("log.search")
                    Layout.minimumWidth: 180
                    Layout.maximumWidth: 320
                    Layout.preferredWidth: 260
                    text: log.query
                    onTextEdited: log.query = text
                    Accessible.name: placeholderText
                }
                Row {
                    objectName: "filterControl"
                    spacing: -1
                    Repeater {
                        model: log.filterLabels
                        Button {
                            required property int index
                            required property string modelData
                            objectName: "filter_" + index
                            text: modelData
                            checkable: true
                            checked: log.filterIndex === index
                            onClicked: log.filterIndex = index
                            Accessible.name: text
                        }
                    }
                }
                Item {
                    Layout.fillWidth: true
                }
            }

            RowLayout {
                spacing: 8
                Layout.fillWidth: true
                CheckBox {
                    objectName: "followToggle"
                    text: qsTrId("log.follow")
                    checked: log.follow
                    Accessible.name: text
                    onToggled: {
                        log.follow = checked
                        if (checked)
                            list.scrollToEnd()
                    }
                }
                Label {
                    objectName: "countText"
                    text: log.countText
                    font.pixelSize: 11
                    color: root.palette.placeholderText
                }
                Item {
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "copyButton"
                    text: qsTrId("log.copy")
                    onClicked: log.copy()
                    Accessible.name: text
                }
                Button {
                    objectName: "saveButton"
                    text: qsTrId("log.save")
                    Accessible.name: text
                    onClicked: saveDialog.ask(log.proposedSaveUrl(), qsTrId("log.save_title"))
                }
                Button {
                    objectName: "clearButton"
                    text: qsTrId("log.clear")
                    onClicked: log.clear()
                    Accessible.name: text
                }
            }
        }

        Divider {}

        ListView {
            id: list
            objectName: "logList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: log
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.List
            Accessible.name: qsTrId("page.log")
            reuseItems: true

            // The wheel can stop the list a pixel short of its end (rounding); that is the end too.
            readonly property bool atEnd: contentY + height >= originY + contentHeight - 1

            // Set while the list scrolls by itself, so only the user's scrolling pauses follow.
            property bool autoScrolling: false

            // Called later than the lines arrived: the user may have scrolled up meanwhile.
            function followToEnd() {
                if (log.follow)
                    scrollToEnd()
            }

            function scrollToEnd() {
                if (count === 0)
                    return
                autoScrolling = true
                positionViewAtEnd()
                autoScrolling = false
            }

            // Scrolling up pauses follow; scrolling back to the end resumes it.
            onContentYChanged: {
                if (!autoScrolling && (moving || scrollBar.pressed))
                    log.follow = atEnd
            }
            onMovementEnded: log.follow = atEnd

            ScrollBar.vertical: ScrollBar {
                id: scrollBar
                onPressedChanged: {
                    if (!pressed)
                        log.follow = list.atEnd
                }
            }

            delegate: RowLayout {
                required property string time
                required property string text
                required property string tone

                width: ListView.view.width - 16
                x: 8
                spacing: 8

                Label {
                    text: parent.time
                    font.family: "monospace"
                    font.pixelSize: 12
                    color: root.palette.placeholderText
                    Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                }
                TextEdit {
                    text: parent.text
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    font.family: "monospace"
                    font.pixelSize: 12
                    color: root.toneColor(parent.tone)
                    Layout.fillWidth: true
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                }
            }
        }
    }

    SaveDialog {
        id: saveDialog
        onChosen: file => {
            if (file.toString() !== "")
                log.save(file)
        }
    }
}
