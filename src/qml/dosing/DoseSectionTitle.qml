import QtQuick
import Clinova

// The heading of a card or a section of it: an icon in the accent colour and the title.
Row {
    id: title

    property string iconName
    property string text
    property color accent: Theme.primary

    spacing: 8

    Icon {
        anchors.verticalCenter: parent.verticalCenter
        name: title.iconName
        size: 20
        color: title.accent
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, title.width - 28)
        text: title.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 16
        font.weight: Font.Bold
        color: Theme.textPrimary
    }
}
