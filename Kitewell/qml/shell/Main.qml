// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls
import Kitewell

// The one window, which shows WindowContent.qml: the sidebar of pages beside the connection bar
// and the selected page. The session and the flasher are handed in by the program.
ApplicationWindow {
    id: window

    required property BoxSession session
    required property FirmwareFlasher flasher
    // The page asked for explicitly (KITEWELL_PAGE, the command line); empty: the one the user
    // chose last.
    property string startPage

    width: 1180
    height: 760
    minimumWidth: 980
    minimumHeight: 640
    visible: true
    title: "Kitewell"
    // Whether the sidebar, the connection bar and the page are made. The program opens the window
    // without them and makes them as soon as its first frame is handed to the renderer, so the
    // window appears as early as a bare one; the tests open it with everything made at once.
    property bool contentShown: true
    onContentShownChanged: if (contentShown && content.status === Loader.Null) content.make()
    // Whether the page is made too. The program turns this on as soon as the frame that shows the
    // sidebar and the connection bar is handed to the renderer, so the page is made while that
    // frame is drawn; the tests open the window with the page made at once.
    property bool pageShown: true
    onPageShownChanged: if (content.item) content.item.pageShown = pageShown
    // Whether the sidebar, the connection bar and the page are all made.
    readonly property bool contentComplete: content.item !== null && content.item.pageMade
    // Where the user left the window, restored before it is shown, and kept from then on.
    WindowMemory {
        id: memory
    }
    Component.onCompleted: memory.restore(window)

    // Closing or quitting while firmware goes to the box asks first.
    onClosing: close => {
                   if (content.item && !content.item.mayClose())
                   close.accepted = false
               }

    // Secondary text and the selection in shades that read on the window's backgrounds.
    palette.placeholderText: ink.secondary
    palette.highlight: ink.highlight

    // The system's window shade is the window's background (the style takes its palette from
    // the system). Read from the window's own palette it would go round in a circle: the shades
    // set the palette above, and any change of the palette sets the shades anew.
    SystemPalette {
        id: system
    }

    InkColors {
        id: ink
        background: system.window
    }

    // The empty layout, drawn while the content is made: the sidebar's shade on the window, as wide
    // as WindowContent.qml first lays the sidebar out.
    Rectangle {
        objectName: "layoutShade"
        visible: content.status !== Loader.Ready
        width: 210
        height: parent.height
        color: window.palette.base
    }

    // A kept log file or a support report dropped on the window opens in a replay: another
    // Kitewell that shows it through the same pages.
    DropArea {
        anchors.fill: parent
        onEntered: drag => drag.accepted = drag.hasUrls && replayDrop.accepts(drag.urls[0])
        onDropped: drop => {
                       if (drop.hasUrls && replayDrop.open(drop.urls[0]))
                           drop.acceptProposedAction()
                   }
        ReplayDrop {
            id: replayDrop
        }
    }

    Loader {
        id: content
        objectName: "windowContent"
        anchors.fill: parent
        focus: true
        // Made from its own file, so that the first frame needs none of its types.
        function make() {
            setSource("WindowContent.qml", {
                          "session": window.session,
                          "flasher": window.flasher,
                          "startPage": window.startPage,
                          "pageShown": window.pageShown
                      })
        }
        Component.onCompleted: if (window.contentShown) make()
    }
}
