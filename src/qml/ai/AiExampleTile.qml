import QtQuick
import Clinova

// One example question of the empty chat: its text and a small north-east arrow; a tap asks it.
AiChatTile {
    id: tile

    property string question

    fill: 0.04
    Accessible.name: question

    Row {
        width: parent.width
        spacing: 10
        Text {
            width: parent.width - 18 - parent.spacing
            anchors.verticalCenter: parent.verticalCenter
            text: tile.question
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMediumSize
            color: Theme.textPrimary
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "north_east"
            size: 18
            color: Theme.accentText(Theme.primary)
        }
    }
}
