import QtQuick
import QtQuick.Layouts
import Clinova

// An error inside a settings card: a warning icon and the text in the theme's error colour on a
// faint error tint; its text item is named after the box with "Text" appended. Hidden while the
// text is empty.
Rectangle {
    id: box

    property string text

    visible: text.length > 0
    height: visible ? row.implicitHeight + 16 : 0
    radius: 8
    color: Qt.rgba(Theme.error.r, Theme.error.g, Theme.error.b, 0.07)
    border.width: 1
    border.color: Qt.rgba(Theme.error.r, Theme.error.g, Theme.error.b, 0.2)

    RowLayout {
        id: row
        x: 10
        y: 8
        width: parent.width - 20
        spacing: 6
        Icon {
            Layout.alignment: Qt.AlignTop
            name: "warning_rounded"
            size: 14
            color: Theme.error
        }
        Text {
            objectName: box.objectName + "Text"
            Layout.fillWidth: true
            text: box.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: Theme.error
        }
    }
}
