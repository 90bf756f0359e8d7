// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// What the window shows: the sidebar of pages beside the detail area, which shows the connection
// bar on top of the selected page.
FocusScope {
    id: root

    required property BoxSession session
    required property FirmwareFlasher flasher
    // A page asked for explicitly; empty: the one the user chose last.
    property string startPage
    // Whether the page is made: with the rest (a window made at once), or once this turns true
    // (the program's start: the page is then made while the frame that shows the sidebar and
    // the connection bar is drawn).
    property bool pageShown: true
    onPageShownChanged: body.showPage()
    readonly property bool pageMade: body.item !== null

    focus: true

    // Whether the window may close now; while firmware goes to the box the user is asked first.
    function mayClose() {
        return closeGuard.mayClose()
    }

    // The one set of dialogs every page asks through.
    AskHost {
        id: askHost
    }

    ShellModel {
        id: shell
        startPage: root.startPage
        onPageChanged: body.showPage()
    }

    CloseGuard {
        id: closeGuard
        flasher: root.flasher
        asker: askHost.asker
        onCloseApproved: root.Window.window.close()
    }

    // The flash's progress on the taskbar entry; its end, and a long report's, as a notification
    // while the user is in another window.
    FlashNotices {
        objectName: "flashNotices"
        flasher: root.flasher
        windowActive: root.Window.active
        reportBusy: connectionBar.reportGathering
    }

    // "about" or "shortcuts", made when first opened.
    function openDialog(name) {
        (name === "about" ? aboutDialog : shortcutsDialog).made().open()
    }

    MadeOnUse {
        id: aboutDialog
        sourceComponent: AboutDialog {}
    }

    MadeOnUse {
        id: shortcutsDialog
        sourceComponent: ShortcutsDialog {}
    }

    WindowShortcuts {
        shell: shell
        page: body.item
        connectionBar: connectionBar
        onHelp: root.openDialog("shortcuts")
        onQuit: root.Window.window.close()
    }

    // The LAN page's address, kept for the next start.
    Connections {
        target: shell.shownPage === "lan" && body.item ? body.item.model : null
        function onHostChanged() {
            if (target.hostValid)
                shell.lanAddress = target.host
        }
    }

    // Tab goes from the connection bar to the sidebar and on into the page.
    KeyboardNavigation {
        scope: split
        regions: [connectionBar, sidebar, body]
    }

    SplitView {
        id: split
        objectName: "split"
        anchors.fill: parent
        orientation: Qt.Horizontal
        focus: true
        // Return and Enter that no control took are the window's default action: the page's
        // default button when it has one that can be pressed, else the connection bar's. Text
        // fields pass Return on after handling it themselves, so they are left out.
        function defaultAction() {
            const focused = root.Window.activeFocusItem
            if (focused instanceof TextInput || focused instanceof TextEdit)
                return
            const page = body.item
            if (page && typeof page.activateDefault === "function" && page.activateDefault())
                return
            connectionBar.activateDefault()
        }
        Keys.onReturnPressed: defaultAction()
        Keys.onEnterPressed: defaultAction()

        ListView {
            id: sidebar
            objectName: "sidebar"
            SplitView.minimumWidth: 190
            SplitView.preferredWidth: 210
            model: shell
            currentIndex: shell.currentIndex
            clip: true
            // Tab stops here; the arrow keys choose the page.
            activeFocusOnTab: true
            keyNavigationEnabled: true
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.List
            Accessible.name: qsTrId("a11y.pages")
            topMargin: Theme.spacing.m
            onCurrentIndexChanged: shell.currentIndex = currentIndex

            // Help at the foot of the sidebar: the shortcuts list and About.
            footerPositioning: ListView.OverlayFooter
            footer: SidebarHelp {
                width: ListView.view.width
                z: 2
                onShortcuts: root.openDialog("shortcuts")
                onAbout: root.openDialog("about")
            }

            // One shade for the whole column, also below the last page and in the top margin.
            Rectangle {
                parent: sidebar
                anchors.fill: parent
                z: -1
                color: sidebar.palette.base
            }

            delegate: ItemDelegate {
                id: row

                required property int index
                required property string pageId
                required property string title
                required property string symbol

                objectName: "sidebar_" + pageId
                Accessible.onPressAction: clicked()
                width: ListView.view.width
                highlighted: ListView.isCurrentItem
                focusPolicy: Qt.NoFocus
                Accessible.name: row.title
                Accessible.role: Accessible.ListItem
                Accessible.selectable: true
                Accessible.selected: row.highlighted
                onClicked: {
                    sidebar.forceActiveFocus()
                    shell.currentIndex = index
                }
                contentItem: RowLayout {
                    spacing: Theme.spacing.m
                    SymbolIcon {
                        name: row.symbol
                        size: 18
                        color: row.highlighted ? row.palette.highlightedText : row.palette.highlight
                        Layout.preferredWidth: 22
                        Accessible.ignored: true
                    }
                    Label {
                        text: row.title
                        color: row.highlighted ? row.palette.highlightedText : row.palette.text
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                        Accessible.ignored: true
                    }
                }
                // The keyboard's place while the sidebar has the focus.
                Rectangle {
                    objectName: "sidebarFocus"
                    anchors.fill: parent
                    anchors.margins: Theme.spacing.xxs
                    radius: 3
                    color: "transparent"
                    border.width: 2
                    border.color: row.palette.highlightedText
                    visible: row.highlighted && sidebar.activeFocus
                }
            }
        }

        ColumnLayout {
            id: detail
            objectName: "detail"
            spacing: 0
            SplitView.fillWidth: true

            ConnectionBar {
                id: connectionBar
                objectName: "connectionBar"
                session: root.session
                flasher: root.flasher
                asker: askHost.asker
                Layout.fillWidth: true
            }

            Divider {}

            Loader {
                id: body
                objectName: "pageBody"
                Layout.fillWidth: true
                Layout.fillHeight: true

                // The page made last; another selection makes its page afresh. A page is compiled
                // and made when it is first shown.
                property string madePage

                // Every page takes the session and the asker; the five command pages also the page
                // and the section of the same name, the firmware page the flasher.
                function showPage() {
                    const page = shell.shownPage
                    if (!root.pageShown || page === madePage)
                        return
                    madePage = page
                    const file = shell.shownFile
                    const properties = {
                        "session": root.session,
                        "asker": askHost.asker
                    }
                    if (file === "CommandListView.qml") {
                        properties.page = page
                        properties.section = page
                    }
                    if (page === "firmware")
                        properties.flasher = root.flasher
                    if (page === "lan")
                        properties.startHost = shell.lanAddress
                    setSource(file, properties)
                }

                Component.onCompleted: showPage()
            }
        }
    }
}
