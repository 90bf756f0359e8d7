// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// The window's drop-down picker: Qt's ComboBox, whose entries in the open list screen readers
// also hear by their text. Set Accessible.name to what is picked. The open list is as wide as its
// widest entry where the window has the room; an entry or a pick that still does not fit (a long
// port path) shows its full text in a tool tip on hover.
ComboBox {
    id: root

    readonly property bool cut: contentItem.contentWidth > contentItem.width + 1

    popup.width: Math.max(root.width, Math.min(Math.ceil(root.implicitContentWidth) + 42,
                                               (root.Window.width || root.width) - 12))

    HoverHandler {
        id: hover
    }
    ToolTip.visible: root.cut && hover.hovered
    ToolTip.text: root.displayText
    ToolTip.delay: 500

    delegate: MenuItem {
        id: entry

        required property int index

        width: ListView.view.width
        text: root.textAt(index)
        font.weight: root.currentIndex === index ? Font.DemiBold : Font.Normal
        highlighted: root.highlightedIndex === index
        hoverEnabled: root.hoverEnabled
        Accessible.name: text

        HoverHandler {
            id: entryHover
        }
        // Any shortfall elides the text, even a fraction of a pixel.
        ToolTip.visible: entry.implicitWidth > entry.width && entryHover.hovered
        ToolTip.text: entry.text
        ToolTip.delay: 500
    }
}
