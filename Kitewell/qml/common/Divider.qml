// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Layouts

// A thin horizontal rule across the width it is offered.
Rectangle {
    Layout.fillWidth: true
    implicitHeight: 1
    color: "#d4d4d8"
}
