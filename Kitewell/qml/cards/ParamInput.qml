// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// One parameter of a command card: a picker for a choice, else a caption above a text field
// whose placeholder is only a hint. The password is typed into a masked field. Return in the
// card's last field runs the card.
ColumnLayout {
    id: root

    required property CommandCardModel card
    required property var param
    property bool last: false

    objectName: "param_" + param.name
    spacing: Theme.spacing.xxs

    Label {
        text: root.param.label
        font: Theme.caption
        color: palette.placeholderText
    }

    Loader {
        active: root.param.kind === "choice"
        visible: active
        sourceComponent: Picker {
            objectName: "picker"
            model: root.param.choices
            currentIndex: root.param.choices.indexOf(root.card.values[root.param.name] ?? "")
            onActivated: index => root.card.setValue(root.param.name, root.param.choices[index])
            implicitWidth: Math.min(260, Math.max(120, implicitContentWidth + 48))
            Accessible.name: root.param.label
        }
    }

    Loader {
        active: root.param.kind !== "choice"
        visible: active
        sourceComponent: TextField {
            objectName: "field"
            text: root.card.values[root.param.name] ?? ""
            placeholderText: root.param.placeholder
            echoMode: root.param.masked ? TextInput.Password : TextInput.Normal
            inputMethodHints: root.param.masked ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : Qt.ImhNone
            implicitWidth: 220
            onTextEdited: root.card.setValue(root.param.name, text)
            onAccepted: {
                if (root.last)
                    root.card.start()
            }
            Accessible.name: root.param.label
        }
    }
}
