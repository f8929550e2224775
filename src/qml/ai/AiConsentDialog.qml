import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// Asks before a question leaves the device: where it goes and what it carries. Modal; a click
// outside does not close it, Escape cancels. The policy button opens the privacy policy and leaves
// the dialog open; cancel and accept end it with `answered`.
Popup {
    id: dialog
    Overlay.modal: ModalDim {}

    property string lang: "tr"
    property string message

    signal answered(bool accepted)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(520, (parent ? parent.width : 520) - 32)
    height: Math.min(implicitHeight, (parent ? parent.height : 600) - 32)
    modal: true
    focus: true
    padding: 24
    closePolicy: Popup.CloseOnEscape
    onClosed: if (!decided) answered(false)
    onAboutToShow: decided = false

    property bool decided: false
    function decide(accepted) {
        decided = true
        close()
        answered(accepted)
    }

    background: Rectangle {
        radius: 20
        color: Theme.surface
    }

    Column {
        width: dialog.availableWidth
        spacing: 0

        Text {
            objectName: "consentTitle"
            width: parent.width
            text: TranslationNotifier.t("ai.privacy.title", dialog.lang)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.textPrimary
        }
        Item { width: 1; height: 14 }
        Flickable {
            width: parent.width
            height: Math.min(body.implicitHeight, (dialog.parent ? dialog.parent.height : 600) - 220)
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Text {
                id: body
                objectName: "consentText"
                width: parent.width
                text: dialog.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodyMediumSize
                lineHeight: 1.3
                color: Theme.textSecondary
            }
        }
        Item { width: 1; height: 20 }
        // The policy at the leading edge, cancel and accept at the trailing one; the policy stands
        // on a line of its own when all three do not fit.
        Item {
            id: buttons
            readonly property bool stacked: policyButton.implicitWidth + actionRow.implicitWidth + 16 > width
            width: parent.width
            height: stacked ? policyButton.height + 4 + actionRow.height : Math.max(policyButton.height, actionRow.height)

            PlainTextButton {
                id: policyButton
                objectName: "consentPolicy"
                x: buttons.stacked ? buttons.width - width : 0
                flat: true
                text: TranslationNotifier.t("ai.privacy.policy", dialog.lang)
                onClicked: UriHelper.launchWithFallback(String(LegalUrls.privacyPolicyUri), dialog)
            }
            Row {
                id: actionRow
                anchors.right: parent.right
                y: buttons.stacked ? policyButton.height + 4 : 0
                spacing: 8

                PlainTextButton {
                    objectName: "consentCancel"
                    flat: true
                    text: TranslationNotifier.t("ai.privacy.cancel", dialog.lang)
                    onClicked: dialog.decide(false)
                }
                PlainTextButton {
                    objectName: "consentAccept"
                    highlighted: true
                    focus: true
                    text: TranslationNotifier.t("ai.privacy.accept", dialog.lang)
                    onClicked: dialog.decide(true)
                }
            }
        }
    }
}
