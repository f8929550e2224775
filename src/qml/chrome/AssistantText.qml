pragma ComponentBehavior: Bound
import QtQuick
import Clinova
import Clinova.Core

// An answer of the AI assistant: paragraphs and bullet rows with bold and italic runs, as
// selectable text. Link syntax is shown as written. The text is escaped before it is shown.
Column {
    id: assistant

    property string text
    property font font: Qt.font({ pixelSize: 14 })
    property color color: Theme.textPrimary
    property real lineHeight: 1.0

    readonly property var blocks: TextMarkup.assistantBlocks(text)

    spacing: 6

    Repeater {
        model: assistant.blocks
        delegate: Row {
            id: block
            required property var modelData
            readonly property bool bullet: modelData.level > 0

            x: bullet ? 14 * modelData.level + 4 : 0
            width: assistant.width - x
            spacing: 8

            Text {
                id: mark
                visible: block.bullet
                y: 2
                text: block.modelData.mark
                textFormat: Text.PlainText
                font: assistant.font
                color: assistant.color
                lineHeight: 1.2
            }
            TextEdit {
                objectName: "assistantBlockText"
                width: block.width - (block.bullet ? mark.width + block.spacing : 0)
                text: block.modelData.html
                textFormat: TextEdit.RichText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font: assistant.font
                color: assistant.color
                selectionColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.3)
                selectedTextColor: assistant.color
            }
        }
    }
}
