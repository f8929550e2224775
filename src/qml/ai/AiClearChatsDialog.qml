import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// Asks before every saved chat is deleted: cancel, Escape or a click outside end it with
// nothing; the delete button (in the error colour) runs `confirmed`.
Popup {
    id: dialog
    Overlay.modal: ModalDim {}

    property string lang: "tr"

    signal confirmed()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, (parent ? parent.width : 440) - 48)
    modal: true
    focus: true
    padding: 24
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: 20
        color: Theme.surface
    }

    Column {
        width: dialog.availableWidth
        spacing: 0

        Text {
            width: parent.width
            text: TranslationNotifier.t("ai.chat.clearAllTitle", dialog.lang)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.textPrimary
        }
        Item { width: 1; height: 14 }
        Text {
            width: parent.width
            text: TranslationNotifier.t("ai.chat.clearAllMessage", dialog.lang)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMediumSize
            lineHeight: 1.3
            color: Theme.textSecondary
        }
        Item { width: 1; height: 22 }
        Row {
            anchors.right: parent.right
            spacing: 8

            PlainTextButton {
                objectName: "clearAllCancel"
                flat: true
                focus: true
                text: TranslationNotifier.t("ui.cancel", dialog.lang)
                onClicked: dialog.close()
            }
            PlainTextButton {
                id: confirmButton
                objectName: "clearAllConfirm"
                text: TranslationNotifier.t("ai.history.clear", dialog.lang)
                contentItem: Label {
                    text: confirmButton.text
                    textFormat: Text.PlainText
                    font: confirmButton.font
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.colors.onError
                }
                background: Rectangle {
                    implicitWidth: 64
                    implicitHeight: 40
                    radius: height / 2
                    color: Theme.error
                    opacity: confirmButton.pressed ? 0.8 : (confirmButton.hovered ? 0.9 : 1)
                }
                onClicked: {
                    dialog.close()
                    dialog.confirmed()
                }
            }
        }
    }
}
