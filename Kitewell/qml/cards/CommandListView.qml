// SPDX-License-Identifier: GPL-3.0-or-later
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
    required property Asker asker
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
        x: Theme.pageMargin
        width: root.availableWidth - 2 * Theme.pageMargin
        spacing: Theme.spacing.l

        Item {
            implicitHeight: Theme.spacing.xs
        }
        // The introduction one item below the title, as the cards are apart.
        PageHeader {
            title: list.title
            titleObjectName: "commandPageTitle"
            titleFont: Theme.sectionTitle
            intro: list.intro
            spacing: Theme.spacing.l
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
            asker: root.asker
            commandIds: list.commandIds
        }
        Item {
            implicitHeight: Theme.spacing.xs
        }
    }
}
