import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A page whose body is not built yet: its title alone.
Item {
    id: root
    objectName: "placeholderPage"

    required property string title

    Label {
        objectName: "pageTitle"
        x: 16
        y: 16
        text: root.title
        font.pixelSize: 22
        font.bold: true
    }
}
