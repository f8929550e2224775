import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// Asks before a report with unassessed findings is copied: cancel (or Escape, or a click
// outside) ends with nothing; "copy anyway" runs `confirmed`. Its texts stay in the language it
// was opened in.
Popup {
    id: dialog
    Overlay.modal: ModalDim {}

    property string lang: "tr"
    property string body

    signal confirmed()

    // Opens the question for `count` unassessed findings in `language`.
    function ask(bodyText, language) {
        body = bodyText
        lang = language
        open()
    }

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
            objectName: "unassessedDialogTitle"
            width: parent.width
            text: TranslationNotifier.t("assistantUi.unassessedDialogTitle", dialog.lang)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.textPrimary
        }
        Item { width: 1; height: 14 }
        Text {
            objectName: "unassessedDialogBody"
            width: parent.width
            text: dialog.body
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
                id: cancelButton
                objectName: "unassessedDialogCancel"
                anchors.verticalCenter: parent.verticalCenter
                flat: true
                focus: true
                text: TranslationNotifier.t("assistantUi.unassessedDialogCancel", dialog.lang)
                KeyNavigation.right: confirmButton
                KeyNavigation.tab: confirmButton
                onClicked: dialog.close()
            }
            PlainTextButton {
                id: confirmButton
                objectName: "unassessedDialogConfirm"
                anchors.verticalCenter: parent.verticalCenter
                highlighted: true
                text: TranslationNotifier.t("assistantUi.unassessedDialogConfirm", dialog.lang)
                KeyNavigation.left: cancelButton
                KeyNavigation.tab: cancelButton
                onClicked: {
                    dialog.close()
                    dialog.confirmed()
                }
            }
        }
    }
}
