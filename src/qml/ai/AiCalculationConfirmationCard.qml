pragma ComponentBehavior: Bound
import QtQuick
import Clinova
import Clinova.Core

// The review of a proposed calculation: every input of the calculator with the proposed value,
// editable; "calculate and explain" hands the edited values to the chat, cancel drops the
// proposal. Both buttons are off while the chat is busy; the editors stay editable.
AppCard {
    id: view

    required property AiCalculationConfirmationModel card
    property string lang: "tr"

    // The proposal was confirmed or cancelled, so the focus leaves the card: the page hands it to
    // the composer, with its ring when a key pressed the button.
    signal handedBack(bool fromKeyboard)

    objectName: "calculationCard"
    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        x: 16
        y: 16
        width: view.width - 32
        spacing: 12

        Row {
            width: parent.width
            spacing: 10
            Icon {
                name: "fact_check"
                size: 22
                color: Theme.accentText(Theme.primary)
            }
            Column {
                width: parent.width - 32
                Text {
                    width: parent.width
                    text: TranslationNotifier.t("ai.chat.calculationReviewTitle", view.lang)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodyMediumSize
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
                Text {
                    objectName: "calculationTitle"
                    width: parent.width
                    text: view.card.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodyMediumSize
                    color: Theme.accentText(Theme.primary)
                }
            }
        }
        Text {
            width: parent.width
            text: TranslationNotifier.t("ai.chat.calculationReviewHint", view.lang)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodySmallSize
            color: Theme.textSecondary
        }
        Repeater {
            model: view.card.fields
            delegate: AiCalculationField {
                required property var modelData
                width: column.width
                field: modelData
                card: view.card
            }
        }
        Item {
            width: parent.width
            height: buttons.height

            Flow {
                id: buttons
                anchors.right: parent.right
                width: Math.min(parent.width, cancelButton.implicitWidth + confirmButton.implicitWidth + spacing)
                spacing: 8

                PlainTextButton {
                    id: cancelButton
                    objectName: "cancelCalculation"
                    flat: true
                    enabled: !view.card.busy
                    text: TranslationNotifier.t("ai.chat.cancelCalculation", view.lang)
                    onClicked: {
                        view.handedBack(cancelButton.visualFocus)
                        view.card.cancel()
                    }
                }
                FilledIconButton {
                    id: confirmButton
                    objectName: "confirmCalculation"
                    enabled: !view.card.busy
                    iconName: "calculate"
                    text: TranslationNotifier.t("ai.chat.confirmCalculation", view.lang)
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: {
                        const fromKeyboard = confirmButton.visualFocus
                        view.card.confirm()
                        if (view.card.busy)
                            view.handedBack(fromKeyboard)
                    }

                    FocusRing { target: confirmButton; cornerRadius: confirmButton.radius }
                }
            }
        }
    }
}
