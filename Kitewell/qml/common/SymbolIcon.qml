// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import Kitewell

// A symbol image by its name, drawn from the icon font in `color`.
Text {
    id: root

    property string name
    property real size: 16

    SymbolGlyph {
        id: symbol
        name: root.name
    }

    text: symbol.glyph
    font.family: symbol.family
    font.pixelSize: root.size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.role: Accessible.Graphic
}
