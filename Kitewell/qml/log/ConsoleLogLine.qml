// SPDX-License-Identifier: GPL-3.0-or-later
// One line of the console log: its time and its text, with its part of the selection and the
// search's marks.
import QtQuick
import QtQuick.Controls
import Kitewell

// A plain Text shows the line; an editor's document is made only for a line that needs one: a
// line with a part of the selection, a line marked by the search, and a line whose places the
// pointer asked for (until the row shows another line). Setting a text on a Text costs a fraction
// of what a document costs, and most lines never need one.
// The text's width is fixed before its text is laid out, so even an 8 KiB line is laid out once
// (a layout would first measure it on one line, then wrap it).
Item {
    id: row
    required property int index
    required property var lineId
    required property string text
    required property string time
    required property string tone
    // The item that shows the text now (the Text, or the editor once there is one).
    readonly property Item textItem: edit.item ?? plain
    // Set by the list: the log (its selection and search) and the colour of this line's kind.
    property LogModel log
    property color lineColor: palette.text
    // This line's part of the selection.
    readonly property point selected: {
        row.log.selection.revision
        return row.log.selection.rangeIn(row.lineId, row.text.length)
    }
    // The line whose places the pointer asked for; a reused row forgets it.
    property var heldId: null
    readonly property bool needsEditor: selected.x !== selected.y || row.log.query !== ""
                                        || (heldId !== null && heldId === lineId)

    // The editor for this line, made if there is none: the places in the text (positionAt,
    // positionToRectangle) are only known to it.
    function editor() {
        heldId = lineId
        return edit.item
    }

    width: ListView.view.width
    height: Math.max(timeLabel.height, textItem.height)

    Label {
        id: timeLabel
        x: Theme.spacing.m
        text: row.time
        font: Theme.fixedCallout
        color: palette.placeholderText
    }
    Text {
        id: plain
        objectName: "lineText"
        x: timeLabel.x + timeLabel.width + Theme.spacing.m
        width: row.width - x - Theme.spacing.m
        visible: !edit.item
        // Nothing to lay out while the editor shows the line.
        text: edit.item ? "" : row.text
        textFormat: Text.PlainText
        renderType: Text.NativeRendering
        // Long tokens (addresses, hashes) break where they must, words at spaces.
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        // Not shaped where the script does not need it.
        font: Theme.consoleLine
        // Set, so a new text is not searched for its writing direction.
        horizontalAlignment: Text.AlignLeft
        color: row.lineColor
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Loader {
        id: edit
        x: plain.x
        width: plain.width
        active: row.needsEditor
        sourceComponent: TextEdit {
            id: lineText
            objectName: "lineText"
            width: edit.width
            text: row.text
            textFormat: TextEdit.PlainText
            renderType: TextEdit.NativeRendering
            readOnly: true
            // The list's own selection runs across lines; this shows its part.
            selectByMouse: false
            persistentSelection: true
            selectionColor: palette.highlight
            selectedTextColor: palette.highlightedText
            wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
            // Also for a new text (a reused row). Selecting tells of a change of the
            // text itself, before the selection has changed: not taken as a new text.
            property bool selecting: false
            onTextChanged: showSelected()
            Component.onCompleted: showSelected()
            Connections {
                target: row
                function onSelectedChanged() {
                    lineText.showSelected()
                }
            }
            function showSelected() {
                if (selecting)
                    return
                selecting = true
                select(row.selected.x, row.selected.y)
                selecting = false
            }
            font: Theme.consoleLine
            horizontalAlignment: TextEdit.AlignLeft
            color: row.lineColor
            Accessible.role: Accessible.StaticText
            Accessible.name: text

            // Only while searching: the marks go on as the text goes in, before it is
            // laid out.
            LineHighlight {
                query: row.log.query
                textDocument: row.log.query !== "" ? lineText.textDocument : null
            }
        }
    }
}
