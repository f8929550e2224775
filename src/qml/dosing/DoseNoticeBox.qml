import QtQuick
import Clinova

// A warning or note beside the result it qualifies: a box tinted in its colour family with a
// thin border, an icon and the text in small semibold type.
Rectangle {
    id: box

    property string text
    property string iconName: "warning_amber"
    property alias tone: family.name

    DoseTone { id: family }

    implicitHeight: row.implicitHeight + 20
    radius: 8
    color: family.fill
    border.width: 1
    border.color: family.border

    Row {
        id: row
        x: 12
        y: 10
        width: box.width - 24
        spacing: 10
        Icon {
            name: box.iconName
            size: 18
            color: family.base
        }
        Text {
            objectName: "noticeText"
            width: parent.width - 28
            text: box.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: family.text
        }
    }
}
