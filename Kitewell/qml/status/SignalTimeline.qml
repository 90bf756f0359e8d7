// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The box's Wi-Fi over the session: its signal as a line over the bands of the signal words,
// drops, boots and error lines as marks, the local time below. Hovering names what lies under the
// pointer. The shapes come ready-made from the view model; this file only places them.
ColumnLayout {
    id: root
    objectName: "signalTimeline"

    required property BoxSession session
    readonly property alias model: timeline

    readonly property color lineColor: "#1f6fd1"
    readonly property color dropColor: Theme.tint.orange
    readonly property color bootColor: Theme.tint.purple
    readonly property color errorColor: Theme.tint.red
    // good, fair, weak, bad
    readonly property var bandColors: [Qt.rgba(0.16, 0.65, 0.27, 0.10), Qt.rgba(0.55, 0.70, 0.10, 0.12), Qt.rgba(0.94, 0.55, 0, 0.12), Qt.rgba(0.88, 0.21, 0.17, 0.12)]
    readonly property int gutter: 34

    spacing: Theme.spacing.s

    SignalTimelineModel {
        id: timeline
        session: root.session
        plotSize: Qt.size(plot.width, plot.height)
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacing.xl
        Label {
            text: qsTrId("status.timeline.title")
            font: Theme.headline
        }
        Item {
            Layout.fillWidth: true
        }
        Repeater {
            model: timeline.hasSignal ? ["rssi", "drop", "boot", "error"] : []
            RowLayout {
                required property string modelData
                spacing: Theme.spacing.mark
                Item {
                    implicitWidth: 14
                    implicitHeight: 12
                    Rectangle {
                        anchors.centerIn: parent
                        width: modelData === "rssi" ? 14 : modelData === "error" ? 2 : modelData === "boot" ? 1 : 0
                        height: modelData === "rssi" ? 2 : modelData === "error" ? 7 : 12
                        color: modelData === "rssi" ? root.lineColor : modelData === "error" ? root.errorColor : root.bootColor
                    }
                    Label {
                        visible: modelData === "drop"
                        anchors.centerIn: parent
                        text: "\u25BC"
                        font: Theme.footnote
                        color: root.dropColor
                    }
                }
                Label {
                    text: qsTrId("status.timeline.legend." + modelData)
                    font: Theme.caption
                    color: palette.placeholderText
                }
            }
        }
    }

    Label {
        objectName: "timelineEmpty"
        visible: !timeline.hasSignal
        text: qsTrId("status.timeline.empty")
        color: palette.placeholderText
        wrapMode: Text.Wrap
        Layout.fillWidth: true
        // The chart's height: the page below does not move when the first signal comes.
        Layout.preferredHeight: chart.implicitHeight
    }

    Item {
        id: chart
        objectName: "timelineChart"
        visible: timeline.hasSignal
        Layout.fillWidth: true
        implicitHeight: plot.height + 20

        Label {
            text: qsTrId("status.timeline.dbm")
            font: Theme.footnote
            color: palette.placeholderText
            width: root.gutter - 4
            horizontalAlignment: Text.AlignRight
        }
        Repeater {
            model: timeline.levels
            Label {
                required property var modelData
                text: modelData.text
                font: Theme.footnote
                color: palette.placeholderText
                width: root.gutter - 4
                horizontalAlignment: Text.AlignRight
                y: plot.y + modelData.y - height / 2
            }
        }
        Repeater {
            model: timeline.ticks
            Label {
                required property var modelData
                text: modelData.text
                font: Theme.footnote
                color: palette.placeholderText
                y: plot.y + plot.height + 3
                x: Math.max(plot.x, Math.min(plot.x + plot.width - width, plot.x + modelData.x - width / 2))
            }
        }

        Item {
            id: plot
            objectName: "timelinePlot"
            x: root.gutter
            width: chart.width - root.gutter
            height: 170
            clip: true
            Accessible.role: Accessible.Chart
            Accessible.name: qsTrId("status.timeline.title")
            Accessible.description: timeline.tipText

            Repeater {
                model: timeline.bands
                Rectangle {
                    required property var modelData
                    y: modelData.top
                    width: plot.width
                    height: modelData.bottom - modelData.top
                    color: root.bandColors[modelData.band]
                    Label {
                        visible: parent.height >= height + 2
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.spacing.s
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.text
                        font: Theme.footnote
                        color: palette.placeholderText
                    }
                }
            }
            Repeater {
                model: timeline.ticks
                Rectangle {
                    required property var modelData
                    x: modelData.x
                    width: 1
                    height: plot.height
                    color: Qt.rgba(0.5, 0.5, 0.52, 0.15)
                }
            }

            // The lines and marks, made when there is first a signal to draw, and kept: from a file
            // of their own, so that the page, which opens without a signal, needs no shapes at all.
            Loader {
                id: lines
                objectName: "timelineLines"
                anchors.fill: parent
                readonly property bool wanted: timeline.hasSignal
                onWantedChanged: make()
                Component.onCompleted: make()
                function make() {
                    if (wanted && status === Loader.Null)
                        setSource("TimelineShape.qml", {
                                      "model": timeline,
                                      "lineColor": root.lineColor,
                                      "dropColor": root.dropColor,
                                      "bootColor": root.bootColor,
                                      "errorColor": root.errorColor
                                  })
                }
            }

            Rectangle {
                visible: timeline.tipShown
                x: Math.round(timeline.tipAnchor.x)
                width: 1
                height: plot.height
                color: Qt.rgba(0.5, 0.5, 0.52, 0.6)
            }
            Rectangle {
                visible: timeline.tipShown
                x: timeline.tipAnchor.x - 4
                y: timeline.tipAnchor.y - 4
                width: 8
                height: 8
                radius: 4
                color: palette.base
                border.color: palette.text
                border.width: 1.5
            }

            HoverHandler {
                onPointChanged: timeline.hover(point.position.x, point.position.y)
                onHoveredChanged: {
                    if (!hovered)
                        timeline.leave();
                }
            }
        }

        Rectangle {
            x: plot.x
            width: plot.width
            height: plot.height
            color: "transparent"
            border.color: Qt.rgba(0.5, 0.5, 0.52, 0.35)
        }

        Rectangle {
            id: tip
            objectName: "timelineTip"
            visible: timeline.tipShown
            readonly property real anchorX: plot.x + timeline.tipAnchor.x
            readonly property bool rightSide: anchorX + 12 + width <= chart.width
            x: rightSide ? anchorX + 12 : anchorX - 12 - width
            y: Math.max(0, Math.min(chart.height - height, timeline.tipAnchor.y - height / 2))
            width: tipLabel.implicitWidth + 16
            height: tipLabel.implicitHeight + 10
            radius: 4
            color: palette.toolTipBase
            border.color: Qt.rgba(0.5, 0.5, 0.52, 0.5)
            Label {
                id: tipLabel
                objectName: "timelineTipText"
                anchors.centerIn: parent
                text: timeline.tipText
                color: palette.toolTipText
                font: Theme.callout
            }
        }
    }
}
