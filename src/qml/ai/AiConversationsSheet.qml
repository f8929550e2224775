pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The saved chats, most recent first, in a modal sheet from the bottom with a drag handle, as
// tall as its content up to nine sixteenths of the window: the title with "delete all" (asking
// first), then one row per chat, or the empty text. A tap on a row opens that chat and closes the
// sheet, after which the page's composer has the focus; deleting a row keeps the sheet open
// (deleting the open chat starts a new one); deleting all starts a new chat and closes the
// sheet. A deletion that cannot be written is said under the title, and the sheet stays open.
// Escape or a tap outside closes it.
Drawer {
    id: sheet
    Overlay.modal: ModalDim {}

    required property AiChatScreenModel chat
    property string lang: "tr"
    readonly property var conversations: chat.conversations
    readonly property real windowHeight: Overlay.overlay ? Overlay.overlay.height : 600
    readonly property real columnWidth: Math.min(width - 16, 640)
    readonly property real columnX: (width - columnWidth) / 2
    // The room the failure line takes under the title (none without a failure).
    readonly property real failureSpace: failure.visible ? failure.height : 0

    // Clears the page's composer and attached context.
    signal resetRequested()
    // A chat was opened from the list and the sheet is gone: the page's composer takes the focus
    // (with its ring when a key chose the chat).
    signal conversationChosen(bool fromKeyboard)
    property bool chose: false
    property bool choseFromKeyboard: false

    objectName: "conversationsSheet"
    edge: Qt.BottomEdge
    width: Overlay.overlay ? Overlay.overlay.width : 400
    height: Math.min(header.height + 40 + failureSpace
                     + (conversations.length > 0 ? list.contentHeight : emptyView.height + 24),
                     windowHeight * 9 / 16)
    focus: true
    onAboutToShow: {
        sheet.chose = false
        sheet.chat.dismissSheetError()
        sheet.chat.reloadConversations()
    }
    // After the sheet gave the focus back to where it was before it opened.
    onClosed: {
        if (sheet.chose) {
            sheet.chose = false
            sheet.conversationChosen(sheet.choseFromKeyboard)
        }
    }

    background: Rectangle {
        color: Theme.surface
        radius: 20
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 20
            color: Theme.surface
        }
    }

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10
        width: 40
        height: 4
        radius: 2
        color: Qt.rgba(Theme.textSecondary.r, Theme.textSecondary.g, Theme.textSecondary.b, 0.4)
    }

    Item {
        id: header
        x: sheet.columnX + 12
        y: 24
        width: sheet.columnWidth - 24
        height: 40

        Text {
            objectName: "conversationsTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: TranslationNotifier.t("ai.chat.conversations", sheet.lang)
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.Bold
            color: Theme.textPrimary
        }
        PlainTextButton {
            objectName: "clearAllButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: sheet.conversations.length > 0
            flat: true
            text: TranslationNotifier.t("ai.history.clear", sheet.lang)
            onClicked: clearDialog.open()
        }
    }

    Text {
        id: failure
        objectName: "sheetError"
        visible: text.length > 0
        x: sheet.columnX + 12
        y: header.y + header.height
        width: sheet.columnWidth - 24
        bottomPadding: 8
        text: sheet.chat.sheetError
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.bodyMediumSize
        color: Theme.accentText(Theme.error)
    }

    Column {
        id: emptyView
        visible: sheet.conversations.length === 0
        x: sheet.columnX
        y: failure.y + sheet.failureSpace + 12
        width: sheet.columnWidth
        spacing: 8
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "chat_bubble_outline"
            size: 32
            color: Qt.rgba(Theme.textSecondary.r, Theme.textSecondary.g, Theme.textSecondary.b, 0.6)
        }
        Text {
            objectName: "noConversations"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: TranslationNotifier.t("ai.chat.noConversations", sheet.lang)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMediumSize
            color: Theme.textSecondary
        }
    }

    ListView {
        id: list
        objectName: "conversationList"
        visible: sheet.conversations.length > 0
        x: sheet.columnX
        y: failure.y + sheet.failureSpace + 8
        width: sheet.columnWidth
        height: sheet.height - y - 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        model: sheet.conversations
        delegate: Column {
            id: row
            required property var modelData
            required property int index
            width: list.width

            AiConversationTile {
                id: tile
                width: parent.width
                conversation: row.modelData
                lang: sheet.lang
                onClicked: {
                    sheet.chose = true
                    sheet.choseFromKeyboard = tile.visualFocus
                    sheet.resetRequested()
                    sheet.chat.openConversation(row.modelData.id)
                    sheet.close()
                }
                onDeleteRequested: {
                    if (sheet.chat.deleteConversation(row.modelData.id))
                        sheet.resetRequested()
                }
            }
            Rectangle {
                visible: row.index < list.count - 1
                x: 60
                width: parent.width - 60
                height: 1
                color: Theme.divider
            }
        }
    }

    AiClearChatsDialog {
        id: clearDialog
        objectName: "clearChatsDialog"
        lang: sheet.lang
        onConfirmed: sheet.chat.clearAll()
    }

    Connections {
        target: sheet.chat
        function onCleared() { sheet.close() }
    }
}
