import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The session's console log with its filter and search, follow, copy, save and clear: the body of
// the log page, and the log under the service console's own input. Ctrl+F goes to the search;
// matches are marked in the lines; Copy, Save and Clear say in a brief note that they worked, and
// the note after Clear can undo it.
Control {
    id: root
    objectName: "consoleLogView"

    required property BoxSession session
    required property Asker asker

    // The model is reachable for tests.
    readonly property alias model: log

    function toneColor(tone) {
        switch (tone) {
        case "sent":
            return ink.accent
        case "error":
            return ink.red
        case "event":
            return ink.orange
        case "boot":
            return ink.purple
        }
        return root.palette.text
    }

    InkColors {
        id: ink
        background: root.palette.base
    }

    LogModel {
        id: log
        session: root.session
        asker: root.asker
    }

    // New lines (a batch at a time) and a new filter or search, while following.
    Connections {
        target: log.follower
        function onToEnd() {
            Qt.callLater(list.followToEnd)
        }
    }

    // From anywhere on the page, while the log is shown.
    Shortcut {
        objectName: "findShortcut"
        sequence: ShortcutTable.keys("find")
        enabled: root.visible
        onActivated: {
            search.forceActiveFocus(Qt.ShortcutFocusReason)
            search.selectAll()
        }
    }
    Shortcut {
        objectName: "saveShortcut"
        sequence: ShortcutTable.keys("save")
        enabled: root.visible
        onActivated: log.startSave()
    }
    Shortcut {
        objectName: "clearShortcut"
        sequence: ShortcutTable.keys("clear")
        enabled: root.visible
        onActivated: log.clear()
    }
    // A text field's own undo comes first: it takes the keys while it has the focus.
    Shortcut {
        objectName: "undoClearShortcut"
        sequence: ShortcutTable.keys("undo")
        enabled: root.visible && log.canUndo
        onActivated: log.undoClear()
    }

    contentItem: ColumnLayout {
        spacing: 0

        ColumnLayout {
            Layout.margins: Theme.spacing.m
            Layout.fillWidth: true
            spacing: Theme.spacing.s

            RowLayout {
                spacing: Theme.spacing.m
                TextField {
                    id: search
                    objectName: "searchField"
                    placeholderText: qsTrId("log.search")
                    ToolTip.visible: hovered
                    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval
                    ToolTip.text: ShortcutTable.tooltip(qsTrId("log.search"), "find")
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
                spacing: Theme.spacing.m
                Layout.fillWidth: true
                CheckBox {
                    objectName: "followToggle"
                    text: qsTrId("log.follow")
                    checked: log.follow
                    Accessible.name: text
                    onToggled: log.follower.toggle(checked)
                }
                Label {
                    objectName: "countText"
                    text: log.countText
                    font: Theme.caption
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
                    onClicked: log.startSave()
                    ToolTip.visible: hovered
                    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval
                    ToolTip.text: ShortcutTable.tooltip(text, "save")
                }
                Button {
                    objectName: "clearButton"
                    text: qsTrId("log.clear")
                    onClicked: log.clear()
                    Accessible.name: text
                    ToolTip.visible: hovered
                    ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval
                    ToolTip.text: ShortcutTable.tooltip(text, "clear")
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
                    log.follower.userScrolled(atEnd)
            }
            onMovementEnded: log.follower.userScrolled(atEnd)

            ScrollBar.vertical: ScrollBar {
                id: scrollBar
                onPressedChanged: {
                    if (!pressed)
                        log.follower.userScrolled(list.atEnd)
                }
            }

            // The brief note after Copy, Save or Clear, over the foot of the list.
            Rectangle {
                objectName: "briefNote"
                parent: list
                visible: log.brief !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Theme.spacing.l
                width: Math.min(briefRow.implicitWidth + 2 * Theme.spacing.l,
                                parent.width - 2 * Theme.spacing.l)
                height: briefRow.implicitHeight + 2 * Theme.spacing.s
                radius: 6
                color: root.palette.toolTipBase
                border.color: root.palette.mid
                Accessible.role: Accessible.AlertMessage
                Accessible.name: briefText.text

                RowLayout {
                    id: briefRow
                    anchors.fill: parent
                    anchors.leftMargin: Theme.spacing.l
                    anchors.rightMargin: Theme.spacing.l
                    spacing: Theme.spacing.l
                    Label {
                        id: briefText
                        objectName: "briefText"
                        Layout.fillWidth: true
                        text: log.brief
                        color: root.palette.toolTipText
                        wrapMode: Text.Wrap
                    }
                    Button {
                        objectName: "undoButton"
                        visible: log.canUndo
                        text: qsTrId("log.undo")
                        Accessible.name: text
                        onClicked: log.undoClear()
                        ToolTip.visible: hovered
                        ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval
                        ToolTip.text: ShortcutTable.tooltip(text, "undo")
                    }
                }
            }

            Label {
                objectName: "emptyNote"
                // Over the list itself, not inside its scrolled content.
                parent: list
                anchors.centerIn: parent
                visible: log.totalCount === 0
                text: qsTrId("log.empty")
                color: root.palette.placeholderText
            }

            // The text's width is fixed before its text is laid out, so even an 8 KiB line is
            // laid out once (a layout would first measure it on one line, then wrap it).
            delegate: Item {
                id: row
                required property string time
                required property string text
                required property string tone

                width: ListView.view.width
                height: Math.max(timeLabel.height, lineText.height)

                Label {
                    id: timeLabel
                    x: Theme.spacing.m
                    text: row.time
                    font: Theme.fixedCallout
                    color: root.palette.placeholderText
                }
                TextEdit {
                    id: lineText
                    objectName: "lineText"
                    x: timeLabel.x + timeLabel.width + Theme.spacing.m
                    width: row.width - x - Theme.spacing.m
                    text: row.text
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    // Not shaped where the script does not need it.
                    font: Theme.consoleLine
                    // Set, so a new text is not searched for its writing direction.
                    horizontalAlignment: TextEdit.AlignLeft
                    color: root.toneColor(row.tone)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text

                    // Only while searching: the marks go on as the text goes in, before it is
                    // laid out.
                    LineHighlight {
                        query: log.query
                        textDocument: log.query !== "" ? lineText.textDocument : null
                    }
                }
            }
        }
    }
}
