import QtQuick
import Clinova

// The message of a refused calculation, in the theme's error colours.
Rectangle {
    id: box

    property string text

    implicitHeight: row.implicitHeight + 20
    radius: 8
    color: Theme.dark ? "#4D93000A" : "#FFFFDAD6"
    border.width: 1
    border.color: Qt.rgba(Theme.error.r, Theme.error.g, Theme.error.b, 0.4)

    Row {
        id: row
        x: 12
        y: 10
        width: box.width - 24
        spacing: 10
        Icon {
            name: "error_outline"
            size: 18
            color: Theme.error
        }
        Text {
            objectName: "errorText"
            width: parent.width - 28
            text: box.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Theme.dark ? "#FFDAD6" : "#410002"
        }
    }
}
