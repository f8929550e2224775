import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The calculator's extended recommendations in a tinted box; nothing without a text.
Rectangle {
    id: card

    property string lang: TranslationNotifier.lang
    property string text

    implicitHeight: visible ? body.implicitHeight + 32 : 0
    radius: 10
    color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, Theme.dark ? 0.08 : 0.04)
    border.width: 1
    border.color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.15)

    Column {
        id: body
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 10

        Row {
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "lightbulb_outline_rounded"
                size: 20
                color: Theme.primary
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: TranslationNotifier.t("ui.recommendations", card.lang)
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.Bold
                color: Theme.primary
            }
        }
        LinkedText {
            objectName: "extendedText"
            width: parent.width
            text: card.text
            lineHeight: 1.3
            color: Theme.textPrimary
        }
    }
}
