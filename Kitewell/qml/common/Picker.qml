import QtQuick
import QtQuick.Controls

// The window's drop-down picker: Qt's ComboBox, whose entries in the open list screen readers
// also hear by their text. Set Accessible.name to what is picked.
ComboBox {
    id: root

    delegate: MenuItem {
        required property int index

        width: ListView.view.width
        text: root.textAt(index)
        font.weight: root.currentIndex === index ? Font.DemiBold : Font.Normal
        highlighted: root.highlightedIndex === index
        hoverEnabled: root.hoverEnabled
        Accessible.name: text
    }
}
