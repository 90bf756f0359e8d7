// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The console log (ConsoleLogView) and, under it, a quick console line for ordinary commands.
Control {
    id: root
    objectName: "logPage"

    required property BoxSession session
    required property Asker asker

    // The models are reachable for tests.
    readonly property LogModel model: view.model
    readonly property alias quickLine: quick

    // The screenshots show a selection and a line's context menu.
    function prepareScreenshot() {
        view.showSelectionAndMenu()
    }

    // The quick line refuses the service console's lines (its guard's default).
    ConsoleInput {
        id: quick
        session: root.session
    }

    contentItem: ColumnLayout {
        spacing: 0

        ConsoleLogView {
            id: view
            session: root.session
            asker: root.asker
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        Divider {}

        ConsoleInputBar {
            input: quick
            placeholderText: qsTrId("log.quick_cmd")
            sendText: qsTrId("log.send")
            Layout.margins: Theme.spacing.m
            Layout.fillWidth: true
        }
    }
}
