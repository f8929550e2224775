pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova

// The contraindications and side effects of the drugs a product contains, taken from their
// monographs: a red-tinted box with the note, then per drug its name, the contraindications
// (always open) and the side effects (opened with their row).
Rectangle {
    id: card

    // {title, note, color, drugs: [{name, contraindicationsLabel, contraindications,
    //  sideEffectsLabel, sideEffects}]}
    property var safety: ({})
    readonly property color ink: safety.color ?? "#C53030"

    objectName: "marketSafetyCard"
    implicitHeight: column.implicitHeight + 24
    radius: 10
    color: Qt.rgba(0xC5 / 255, 0x30 / 255, 0x30 / 255, Theme.dark ? 0.12 : 0.05)
    border.width: 1
    border.color: Qt.rgba(0xC5 / 255, 0x30 / 255, 0x30 / 255, 0.3)

    Column {
        id: column
        x: 12
        y: 12
        width: card.width - 24
        spacing: 8

        Row {
            spacing: 8
            Icon { name: "health_and_safety"; size: 18; color: card.ink }
            Text {
                text: card.safety.title ?? ""
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.Bold
                color: Theme.accentText(card.ink)
            }
        }
        Text {
            objectName: "safetyNote"
            width: parent.width
            text: card.safety.note ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Theme.textSecondary
        }
        Repeater {
            model: card.safety.drugs ?? []
            delegate: Column {
                id: drugColumn
                required property var modelData
                width: column.width
                spacing: 6
                Text {
                    width: parent.width
                    text: drugColumn.modelData.name
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
                MarketSafetyField {
                    width: parent.width
                    label: drugColumn.modelData.contraindicationsLabel
                    text: drugColumn.modelData.contraindications
                    color: card.ink
                    collapsible: false
                }
                MarketSafetyField {
                    width: parent.width
                    label: drugColumn.modelData.sideEffectsLabel
                    text: drugColumn.modelData.sideEffects
                    color: card.ink
                    collapsible: true
                }
            }
        }
    }
}
