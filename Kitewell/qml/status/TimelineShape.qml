// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Shapes
import Kitewell

// The timeline's line and marks over its plot, as the view model shapes them.
Shape {
    id: root
    objectName: "timelineShape"

    required property SignalTimelineModel model
    required property color lineColor
    required property color dropColor
    required property color bootColor
    required property color errorColor

    // Triangulated in the frame that changes the paths: a worker thread's result would take a
    // second frame of the whole window, which costs more than the line's points (at most two per
    // pixel column).
    asynchronous: false
    ShapePath {
        strokeColor: root.bootColor
        strokeWidth: 1
        strokeStyle: ShapePath.DashLine
        dashPattern: [3, 2]
        fillColor: "transparent"
        PathMultiline {
            paths: root.model.boots
        }
    }
    // Strokes one pixel wide: wider ones cost the software renderer a hundred times as much on a
    // day of readings.
    ShapePath {
        strokeColor: "transparent"
        fillColor: root.errorColor
        PathMultiline {
            paths: root.model.errors
        }
    }
    ShapePath {
        strokeColor: root.lineColor
        strokeWidth: 1
        fillColor: "transparent"
        PathMultiline {
            paths: root.model.line
        }
    }
    ShapePath {
        strokeColor: "transparent"
        fillColor: root.lineColor
        PathMultiline {
            paths: root.model.dots
        }
    }
    ShapePath {
        strokeColor: Qt.darker(root.dropColor, 1.3)
        strokeWidth: 1
        fillColor: root.dropColor
        PathMultiline {
            paths: root.model.drops
        }
    }
}

