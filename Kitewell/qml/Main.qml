import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Kitewell

// The one window: the sidebar of pages beside the detail area, which shows the connection bar on
// top of the selected page. The session and the flasher are handed in by the program.
ApplicationWindow {
    id: window

    required property BoxSession session
    required property FirmwareFlasher flasher

    width: 1180
    height: 760
    minimumWidth: 980
    minimumHeight: 640
    visible: true
    title: "Kitewell"
    // Whether the sidebar, the connection bar and the page are made. The program opens the window
    // without them and makes them once the first frame is on the screen, so the window appears
    // as early as a bare one; the tests open it with everything made at once.
    property bool contentShown: true
    // Secondary text and the selection in shades that read on the window's backgrounds.
    palette.placeholderText: ink.secondary
    palette.highlight: ink.highlight

    InkColors {
        id: ink
        background: window.palette.window
    }

    ShellModel {
        id: shell
    }

    // The file of each page by the page's raw value. A page is compiled and made when it is
    // shown, so the window's first frame waits for the shown page alone.
    readonly property var pageFiles: ({
            "status": "StatusPage.qml",
            "log": "LogPage.qml",
            "wifi": "WifiPage.qml",
            "firmware": "FirmwarePage.qml",
            "inverter": "CommandListView.qml",
            "charger": "CommandListView.qml",
            "battery": "CommandListView.qml",
            "network": "CommandListView.qml",
            "cleanup": "CommandListView.qml",
            "lan": "LanPage.qml",
            "service": "ServicePage.qml"
        })

    // The empty layout, drawn while the content is made: the sidebar's shade on the window.
    Rectangle {
        objectName: "layoutShade"
        visible: content.status !== Loader.Ready
        width: 210
        height: parent.height
        color: window.palette.base
    }

    Loader {
        id: content
        objectName: "windowContent"
        anchors.fill: parent
        focus: true
        active: window.contentShown
        sourceComponent: Component {
            FocusScope {
                focus: true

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
                        const focused = window.activeFocusItem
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
                        topMargin: 8
                        onCurrentIndexChanged: shell.currentIndex = currentIndex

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
                                spacing: 8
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
                                anchors.margins: 2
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
                            session: window.session
                            flasher: window.flasher
                            Layout.fillWidth: true
                        }

                        Divider {}

                        Loader {
                            id: body
                            objectName: "pageBody"
                            Layout.fillWidth: true
                            Layout.fillHeight: true

                            // The page made last; another selection makes its page afresh.
                            property string madePage

                            // Every page takes the session; the five command pages also the page and the
                            // section of the same name, the firmware page the flasher.
                            function showPage() {
                                const page = shell.shownPage
                                if (page === madePage)
                                    return
                                madePage = page
                                const file = window.pageFiles[page]
                                const properties = {
                                    "session": window.session
                                }
                                if (file === "CommandListView.qml") {
                                    properties.page = page
                                    properties.section = page
                                }
                                if (page === "firmware")
                                    properties.flasher = window.flasher
                                setSource(file, properties)
                            }

                            Component.onCompleted: showPage()
                        }
                    }
                }

                Connections {
                    target: shell
                    function onPageChanged() {
                        body.showPage()
                    }
                }
            }
        }
    }
}
