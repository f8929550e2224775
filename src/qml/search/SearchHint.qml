import QtQuick
import Clinova

// A centred hint of the search screen: a large icon, a line of text and a smaller line below.
Column {
    id: hint

    property string iconName
    property string title
    property string detail
    property bool detailItalic: false

    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 320, 420)
    spacing: 10

    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: hint.iconName
        size: 64
        color: Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.25)
    }
    Text {
        objectName: "hintTitle"
        width: parent.width
        text: hint.title
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.7)
    }
    Text {
        objectName: "hintDetail"
        width: parent.width
        text: hint.detail
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: 13
        font.italic: hint.detailItalic
        color: Theme.textSecondary
    }
}
