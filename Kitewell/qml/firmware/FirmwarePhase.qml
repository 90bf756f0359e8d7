// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The firmware page's phase area: a busy line, the offer, the transfer, or how the run ended,
// with the cable notice from "UPDATE" until the box is back and the all-clear after it.
ColumnLayout {
    id: root
    objectName: "phaseArea"

    required property FirmwareModel model

    spacing: Theme.spacing.ml

    RowLayout {
        objectName: "busyLine"
        visible: root.model.busyText !== ""
        spacing: Theme.spacing.m
        BusyIndicator {
            running: parent.visible
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
        }
        Label {
            text: root.model.busyText
            color: palette.placeholderText
        }
        ActionButton {
            objectName: "busyCancel"
            visible: root.model.canCancel
            text: qsTrId("fw.cancel")
            Accessible.name: text
            onClicked: root.model.cancel()
        }
    }

    // The offer.
    ColumnLayout {
        objectName: "offerBlock"
        visible: root.model.phase === "offered"
        spacing: Theme.spacing.ml
        Layout.fillWidth: true
        Callout {
            objectName: "offerText"
            icon: "arrow.down.circle"
            tint: Theme.tint.blue
            text: root.model.offerText
        }
        ActionButton {
            objectName: "flashButton"
            text: qsTrId("fw.flash")
            enabled: root.model.canFlash
            Accessible.name: text
            onClicked: root.model.askToFlash()
        }
        Label {
            text: qsTrId("fw.flash.hint")
            font: Theme.callout
            color: palette.placeholderText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
    }

    // The transfer.
    ColumnLayout {
        objectName: "transferBlock"
        visible: root.model.phase === "sending"
        spacing: Theme.spacing.m
        Layout.fillWidth: true
        ProgressBar {
            objectName: "progress"
            from: 0
            to: root.model.progressTotal
            value: root.model.done
            Layout.fillWidth: true
            Accessible.name: qsTrId("page.firmware")
            Accessible.description: transferLine.text
            Layout.maximumWidth: 480
        }
        Label {
            id: transferLine
            objectName: "transferLine"
            text: [root.model.percentText, root.model.rateText, root.model.timeLeftText].filter(
                      t => t !== "").join(" \u00b7 ")
            color: palette.placeholderText
        }
    }

    Callout {
        objectName: "keepCable"
        visible: root.model.keepCable
        icon: "exclamationmark.triangle"
        tint: Theme.tint.orange
        text: qsTrId("fw.keep_cable")
    }

    ActionButton {
        objectName: "transferCancel"
        visible: root.model.phase === "sending"
        text: qsTrId("fw.cancel")
        Accessible.name: text
        onClicked: root.model.cancel()
    }

    // How it ended.
    Callout {
        objectName: "outcome"
        visible: root.model.hasOutcome
        icon: root.model.outcome.icon
        tint: root.model.outcome.tint
        text: root.model.outcome.text
    }
    Callout {
        objectName: "cableFree"
        visible: root.model.cableFreeText !== ""
        icon: "cable.connector"
        tint: Theme.tint.green
        text: root.model.cableFreeText
    }
    ActionButton {
        objectName: "retryButton"
        visible: root.model.phase === "failed"
        text: qsTrId("fw.retry")
        Accessible.name: text
        onClicked: root.model.retry()
    }
}
