// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// What the window's dialogs share: centred over the window and modal, closed by Escape, holding
// the keyboard focus while open (Qt hands it back to the control that had it when it closes).
// Screen readers hear the title as the dialog's name and `description` after it.
//
//   description   already localised; empty for none
Dialog {
    id: root

    property string description

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape

    // A popup takes no Accessible properties of its own; the item that stands for it does.
    Binding {
        target: root.contentItem ? root.contentItem.parent : null
        property: "Accessible.name"
        value: root.title
    }
    Binding {
        target: root.contentItem ? root.contentItem.parent : null
        property: "Accessible.description"
        value: root.description
    }
}
