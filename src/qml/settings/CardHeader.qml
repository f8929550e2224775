import QtQuick
import QtQuick.Controls
import Clinova

// A settings card's heading: the accent icon and the title in the accent colour.
Row {
    id: header

    property string iconName
    property color accent
    property string title
    property string badge

    spacing: 12

    AccentIcon {
        id: accentIcon
        anchors.verticalCenter: parent.verticalCenter
        iconName: header.iconName
        accent: header.accent
        badge: header.badge
    }
    Label {
        objectName: "cardTitle"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, header.width - accentIcon.width - header.spacing)
        text: header.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 15
        font.weight: Font.Bold
        color: Theme.accentText(accentIcon.shownAccent)
    }
}
