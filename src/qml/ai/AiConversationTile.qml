import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// One saved chat in the sheet: a chat icon in a tinted circle, the title (two lines at most), the
// date and the number of questions, and a delete button. A tap (Enter or Space) opens the chat.
AbstractButton {
    id: tile

    // {id, title, subtitle, open}
    required property var conversation
    property string lang: "tr"

    signal deleteRequested()

    objectName: "conversationTile"
    padding: 10
    leftPadding: 12
    rightPadding: 6
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    implicitHeight: row.implicitHeight + topPadding + bottomPadding
    Accessible.role: Accessible.Button
    Accessible.name: conversation.title
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    // Inside the row's bounds: the list clips what lies outside it.
    FocusRing { target: tile; cornerRadius: 8; gap: -3 }

    background: Rectangle {
        radius: 8
        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b,
                       tile.pressed ? 0.1 : (tile.hovered ? 0.05 : (tile.conversation.open ? 0.04 : 0)))
    }

    Row {
        id: row
        x: tile.leftPadding
        y: tile.topPadding
        width: tile.availableWidth
        spacing: 12

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            radius: 18
            color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, Theme.dark ? 0.24 : 0.12)
            Icon {
                anchors.centerIn: parent
                name: "chat_bubble_outline"
                size: 18
                color: Theme.accentText(Theme.primary)
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: tile.availableWidth - 36 - deleteButton.width - 2 * parent.spacing
            spacing: 2
            Text {
                objectName: "conversationTitle"
                width: parent.width
                text: tile.conversation.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: Theme.bodyMediumSize
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                objectName: "conversationSubtitle"
                width: parent.width
                text: tile.conversation.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.bodySmallSize
                color: Theme.textSecondary
            }
        }
        AbstractButton {
            id: deleteButton
            objectName: "deleteConversation"
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: TranslationNotifier.t("ai.chat.deleteChat", tile.lang)
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: tile.deleteRequested()

            FocusRing { target: deleteButton; cornerRadius: 20 }
            PlainTextToolTip {
                visible: deleteButton.hovered
                text: deleteButton.Accessible.name
            }

            background: Rectangle {
                radius: 20
                color: Qt.rgba(Theme.error.r, Theme.error.g, Theme.error.b, deleteButton.hovered ? 0.1 : 0)
            }
            contentItem: Icon {
                name: "delete_outline"
                size: 20
                color: Theme.textSecondary
            }
        }
    }
}
