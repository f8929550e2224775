import QtQuick
import Clinova
import Clinova.Core

// The unsourced conceptual note of an answer, kept apart from it: a muted box with its header.
// Not tappable.
Rectangle {
    id: card

    property string text
    property string lang: "tr"

    implicitHeight: column.implicitHeight + 24
    radius: 10
    color: Qt.rgba(Theme.textSecondary.r, Theme.textSecondary.g, Theme.textSecondary.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(Theme.textSecondary.r, Theme.textSecondary.g, Theme.textSecondary.b, 0.25)

    Column {
        id: column
        x: 12
        y: 12
        width: card.width - 24
        spacing: 6

        Row {
            spacing: 6
            Icon {
                name: "info_outline"
                size: 16
                color: Theme.textSecondary
            }
            Text {
                text: TranslationNotifier.t("ai.chat.generalContextLabel", card.lang)
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySmallSize
                font.weight: Font.Bold
                color: Theme.textSecondary
            }
        }
        Text {
            objectName: "generalContextText"
            width: parent.width
            text: card.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMediumSize
            color: Theme.textPrimary
        }
    }
}
