import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// A page of command cards for one section: the page title, the section's introduction, why the
// cards cannot run (not connected, a firmware update holding the line), then one card per
// command in catalogue order.
ScrollView {
    id: root

    required property BoxSession session
    required property string section
    required property string page

    objectName: "commandPage"
    contentWidth: availableWidth
    clip: true

    CommandListModel {
        id: list
        session: root.session
        section: root.section
        page: root.page
    }

    ColumnLayout {
        x: 16
        width: root.availableWidth - 32
        spacing: 12

        Item {
            implicitHeight: 4
        }
        Label {
            objectName: "commandPageTitle"
            text: list.title
            font.pixelSize: 22
            font.bold: true
        }
        Label {
            text: list.intro
            color: palette.placeholderText
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Repeater {
            objectName: "commandCallouts"
            model: list.callouts
            Callout {
                required property var modelData
                icon: modelData.icon
                tint: modelData.tint
                text: modelData.text
            }
        }
        CommandCards {
            session: root.session
            commandIds: list.commandIds
        }
        Item {
            implicitHeight: 4
        }
    }
}
