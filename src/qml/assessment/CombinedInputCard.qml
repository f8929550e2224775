import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// One calculator's card in the combined assessment: its icon, name and description over its form.
// Edits go out through `edited` with the form's new values.
Rectangle {
    id: card

    property string calculatorId
    property string icon
    property color iconColor
    property string title
    property string description
    property var values
    // The model's memory of the texts typed into this form (CombinedAssessmentModel's entryMemory).
    property FormEntryMemory entryMemory: null
    property string lang: TranslationNotifier.lang
    readonly property alias form: calcForm

    readonly property color container: Theme.colors.surfaceContainerHighest

    signal edited(var values)

    function tint(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }

    implicitHeight: content.implicitHeight + 32
    radius: 16
    color: tint(container, 0.3)
    border.width: 1
    border.color: tint(Theme.divider, 0.5)

    Column {
        id: content
        x: 16
        y: 16
        width: parent.width - 32

        Row {
            width: parent.width
            spacing: 12

            Rectangle {
                id: iconCircle
                width: 36
                height: 36
                radius: 18
                color: card.tint(card.iconColor, 0.12)
                Icon {
                    anchors.centerIn: parent
                    name: card.icon
                    size: 18
                    color: card.iconColor
                }
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - iconCircle.width - parent.spacing
                text: card.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                font.weight: Font.Bold
                color: Theme.textPrimary
            }
        }
        Item { width: 1; height: 8 }
        Label {
            width: parent.width
            text: card.description
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: 1.35
            font.pixelSize: Theme.bodySmallSize
            color: card.tint(Theme.textPrimary, 0.7)
        }
        Item { width: 1; height: 12 }
        CalcForm {
            id: calcForm
            width: parent.width
            bottomPadding: 0
            calculatorId: card.calculatorId
            lang: card.lang
            values: card.values
            entryMemory: card.entryMemory
            onEdited: (values) => card.edited(values)
        }
    }
}
