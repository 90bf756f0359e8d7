// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The strip above every page: port picker, connect or disconnect, the state badge, the warning
// about bridges without a serial device, and the support report.
Item {
    id: root

    required property BoxSession session
    required property FirmwareFlasher flasher
    required property Asker asker

    // The window's default action (Return): connect, while the connect button is shown and
    // enabled.
    function activateDefault() {
        if (connectButton.visible && connectButton.enabled)
            connectButton.clicked()
    }

    // The window's Ctrl+Shift+R: the report button's action, when it can be pressed.
    function startReport() {
        if (bar.canReport)
            bar.startReport()
    }
    // While the report's steps run (not while its file is chosen).
    readonly property bool reportGathering: bar.reportProgress !== ""

    implicitHeight: row.implicitHeight + 2 * Theme.spacing.ml

    ConnectionBarModel {
        id: bar
        session: root.session
        flasher: root.flasher
        asker: root.asker
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Theme.spacing.ml
        spacing: Theme.spacing.ml

        Picker {
            id: picker
            objectName: "portPicker"
            // Wide enough for the longest port label, within 280 to 440; it gives way first when
            // longer button texts (Ukrainian) need the room at the minimum window size.
            implicitContentWidthPolicy: ComboBox.WidestText
            Layout.fillWidth: true
            Layout.minimumWidth: 280
            Layout.maximumWidth: 440
            Layout.preferredWidth: implicitWidth
            model: bar.entries
            textRole: "label"
            currentIndex: bar.currentIndex
            onActivated: index => bar.select(index)
            Accessible.name: qsTrId("bar.port")
        }

        ActionButton {
            id: connectButton
            objectName: "connectButton"
            visible: !bar.connected
            text: qsTrId("bar.connect")
            enabled: bar.canConnect
            highlighted: true
            onClicked: bar.connectPort()
            Accessible.name: text
            Accessible.description: picker.displayText
        }
        ActionButton {
            id: disconnectButton
            objectName: "disconnectButton"
            visible: bar.connected
            text: qsTrId("bar.disconnect")
            onClicked: bar.disconnectPort()
            Accessible.name: text
            Accessible.description: picker.displayText
        }

        // Read as one text: "Connection: connected".
        RowLayout {
            objectName: "statusBadge"
            spacing: Theme.spacing.mark
            Accessible.role: Accessible.StaticText
            Accessible.name: qsTrId("a11y.pair").arg(qsTrId("a11y.connection")).arg(bar.badgeText)
            SymbolIcon {
                name: bar.badgeIcon
                color: bar.badgeColor
                size: 14
                Accessible.ignored: true
            }
            Label {
                objectName: "badgeText"
                text: bar.badgeText
                color: ink.textFor(bar.badgeColor)
                InkColors {
                    id: ink
                    background: parent.palette.window
                }
                Accessible.ignored: true
            }
        }

        SymbolIcon {
            id: orphanIcon
            objectName: "orphanWarning"
            visible: bar.hasOrphans
            name: "cable.connector.slash"
            color: Theme.tint.orange
            size: 20
            Accessible.name: qsTrId("port.orphan.short")
            Accessible.description: bar.orphanTooltip
            HoverHandler {
                id: orphanHover
            }
            ToolTip.visible: orphanHover.hovered
            ToolTip.text: bar.orphanTooltip
        }

        Item {
            Layout.fillWidth: true
        }

        // While a report is gathered the button names the step under way; Cancel stands beside
        // it, so a second click on the disabled button never cancels by accident.
        ActionButton {
            objectName: "reportButton"
            // The port picker gives way first: the step's text is never cut.
            Layout.minimumWidth: implicitWidth
            enabled: bar.canReport
            onClicked: bar.startReport()
            Accessible.name: qsTrId("bar.report")
            Accessible.description: bar.reportProgress
            ToolTip.visible: hovered
            ToolTip.delay: Qt.styleHints.mousePressAndHoldInterval
            ToolTip.text: ShortcutTable.tooltip(qsTrId("bar.report"), "report")
            contentItem: RowLayout {
                spacing: Theme.spacing.s
                // The step under way stays readable on the disabled button.
                readonly property bool showsStep: bar.reportProgress !== ""
                readonly property real shade: parent.enabled || showsStep ? 1 : 0.4
                SymbolIcon {
                    name: "doc.text.magnifyingglass"
                    size: 16
                    color: parent.parent.palette.active.buttonText
                    opacity: parent.shade
                }
                Label {
                    objectName: "reportLabel"
                    text: parent.showsStep ? bar.reportProgress : qsTrId("bar.report")
                    color: parent.parent.palette.active.buttonText
                    opacity: parent.shade
                }
            }
        }
        ActionButton {
            objectName: "reportCancelButton"
            Layout.minimumWidth: implicitWidth
            visible: bar.canCancelReport
            text: qsTrId("bar.report.cancel")
            onClicked: bar.cancelReport()
            Accessible.name: text
            Accessible.description: qsTrId("bar.report")
        }
    }
}
