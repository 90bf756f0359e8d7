// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls

// A button a screen reader can press: Qt 6.4 leaves a Controls button's accessibility Press
// action without effect, so the action does here what a click does (a checkable button turns
// over first, as under the mouse).
Button {
    Accessible.onPressAction: {
        if (checkable) {
            toggle()
            toggled()
        }
        clicked()
    }
}
