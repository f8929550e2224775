import QtQuick
import Clinova

// The result card before there is a result: a faded icon, a title and a line of help.
Column {
    id: empty

    property string iconName
    property string title
    property string body

    spacing: 8
    topPadding: 24
    bottomPadding: 24

    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        name: empty.iconName
        size: 48
        color: Theme.textSecondary
        opacity: 0.4
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: empty.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: Theme.textPrimary
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: empty.body
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 13
        color: Theme.textSecondary
    }
}
