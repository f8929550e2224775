import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The prompt after a background check brought new content: "later" closes it and clears the
// flag; "update now" closes it, clears the flag and starts one refresh without waiting for it.
// Only its buttons close it. Its texts stay in the language it was opened in.
Popup {
    id: dialog
    Overlay.modal: ModalDim {}

    property string lang: "tr"

    // Opens the prompt with the texts of `language`.
    function show(language) {
        lang = language
        open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(420, (parent ? parent.width : 420) - 48)
    modal: true
    focus: true
    padding: 24
    closePolicy: Popup.NoAutoClose

    background: Rectangle {
        radius: 20
        color: Theme.surface
    }

    Column {
        width: dialog.availableWidth
        spacing: 0

        Text {
            objectName: "newContentTitle"
            width: parent.width
            text: TranslationNotifier.t("newContent.title", dialog.lang)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.textPrimary
        }
        Item { width: 1; height: 14 }
        Text {
            objectName: "newContentMessage"
            width: parent.width
            text: TranslationNotifier.t("newContent.message", dialog.lang)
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
                id: laterButton
                objectName: "newContentLater"
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                text: TranslationNotifier.t("newContent.later", dialog.lang)
                onClicked: {
                    dialog.close()
                    NewContentPrompt.later()
                }
            }
            FilledIconButton {
                objectName: "newContentUpdateNow"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "refresh_rounded"
                iconSize: 16
                text: TranslationNotifier.t("newContent.updateNow", dialog.lang)
                focus: true
                onClicked: {
                    dialog.close()
                    NewContentPrompt.updateNow(dialog.lang)
                }
            }
        }
    }
}
