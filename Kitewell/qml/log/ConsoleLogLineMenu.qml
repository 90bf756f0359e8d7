// SPDX-License-Identifier: GPL-3.0-or-later
// The context menu of a log line: copy the line or the selection, search for the word under the
// pointer, show only lines of this one's kind.
import QtQuick
import QtQuick.Controls
import Kitewell

FittedMenu {
    id: lineMenu
    objectName: "lineMenu"

    required property LogModel log
    // Where it opens.
    required property Item listView

    property int row: -1
    property string searchText: ""
    property int classFilter: -1

    // At a point of the list.
    function openAt(row, offset, x, y) {
        lineMenu.row = row
        searchText = lineMenu.log.searchTextAt(row, offset)
        classFilter = lineMenu.log.classFilterAt(row)
        popup(lineMenu.listView, x, y)
    }

    ActionMenuItem {
        objectName: "copyLineItem"
        text: qsTrId("log.menu.copy_line")
        Accessible.name: text
        onTriggered: lineMenu.log.copyLine(lineMenu.row)
    }
    ActionMenuItem {
        objectName: "copySelectionItem"
        text: qsTrId("log.menu.copy_selection")
        Accessible.name: text
        enabled: lineMenu.log.selection.active
        onTriggered: lineMenu.log.copySelection()
    }
    ActionMenuItem {
        objectName: "searchThisItem"
        text: qsTrId("log.menu.search").arg(lineMenu.searchText)
        Accessible.name: text
        enabled: lineMenu.searchText !== ""
        onTriggered: lineMenu.log.query = lineMenu.searchText
    }
    ActionMenuItem {
        objectName: "onlyClassItem"
        text: lineMenu.classFilter >= 0
              ? qsTrId("log.menu.only").arg(lineMenu.log.filterLabels[lineMenu.classFilter])
              : qsTrId("log.menu.only_none")
        Accessible.name: text
        enabled: lineMenu.classFilter >= 0
        onTriggered: lineMenu.log.filterIndex = lineMenu.classFilter
    }
}
