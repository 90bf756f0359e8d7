// SPDX-License-Identifier: GPL-3.0-or-later
// One line of the console log: its time and its text, with its part of the selection and the
// search's marks.
import QtQuick
import QtQuick.Controls
import Kitewell

// The text's width is fixed before its text is laid out, so even an 8 KiB line is
// laid out once (a layout would first measure it on one line, then wrap it).
Item {
    id: row
    required property int index
    required property var lineId
    required property string time
    required property string text
    required property string tone
    readonly property alias textItem: lineText
    // Set by the list: the log (its selection and search) and the colour of this line's kind.
    property LogModel log
    property color lineColor: palette.text
    // This line's part of the selection.
    readonly property point selected: {
        row.log.selection.revision
        return row.log.selection.rangeIn(row.lineId, row.text.length)
    }
    onSelectedChanged: lineText.showSelected()

    width: ListView.view.width
    height: Math.max(timeLabel.height, lineText.height)

    Label {
        id: timeLabel
        x: Theme.spacing.m
        text: row.time
        font: Theme.fixedCallout
        color: palette.placeholderText
    }
    TextEdit {
        id: lineText
        objectName: "lineText"
        x: timeLabel.x + timeLabel.width + Theme.spacing.m
        width: row.width - x - Theme.spacing.m
        text: row.text
        textFormat: TextEdit.PlainText
        readOnly: true
        // The list's own selection runs across lines; this shows its part.
        selectByMouse: false
        persistentSelection: true
        selectionColor: palette.highlight
        selectedTextColor: palette.highlightedText
        // Long tokens (addresses, hashes) break where they must, words at spaces.
        wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
        // Also for a new text (a reused row). Selecting tells of a change of the
        // text itself, before the selection has changed: not taken as a new text.
        property bool selecting: false
        onTextChanged: showSelected()
        function showSelected() {
            if (selecting)
                return
            selecting = true
            select(row.selected.x, row.selected.y)
            selecting = false
        }
        // Not shaped where the script does not need it.
        font: Theme.consoleLine
        // Set, so a new text is not searched for its writing direction.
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
