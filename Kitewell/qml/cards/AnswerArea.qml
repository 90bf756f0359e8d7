// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Kitewell

// The box's answer under a card or a send: selectable monospaced text on the palette's field
// background (light or dark with the desktop), scrolling inside at most maxHeight points of
// height.
ScrollView {
    id: root

    property string text
    property real maxHeight: 180

    implicitHeight: Math.min(maxHeight, answer.implicitHeight + 2)
    clip: true
    ScrollBar.horizontal.policy: ScrollBar.AsNeeded
    background: Rectangle {
        radius: 6
        color: root.palette.base
        border.color: root.palette.mid
    }

    TextArea {
        id: answer
        objectName: "answerText"
        text: root.text
        readOnly: true
        selectByMouse: true
        font: Theme.fixedCaption
        wrapMode: TextEdit.NoWrap
        background: null
        color: root.palette.text
        Accessible.name: qsTrId("a11y.answer")
    }
}
