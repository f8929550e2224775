pragma ComponentBehavior: Bound
import QtQuick
import Clinova

// The lines of a section text as the line formatter gave them: numbered items with their number
// in a circle, bullet items with a dot, plain paragraphs and 8 px gaps for blank lines; an item
// with leading white space is indented 16 px. Every text goes through LinkedText, whose links are
// those of a flowchart page.
Column {
    id: view

    // [{kind, number, text, indented}]
    property var lines: []
    property color accent: Theme.primary
    readonly property font textFont: Qt.font({ pixelSize: 14 })

    Repeater {
        model: view.lines
        delegate: Item {
            id: line
            required property var modelData
            required property int index
            readonly property string kind: modelData.kind
            readonly property bool item: kind === "numbered" || kind === "bullet"
            readonly property real indent: item && modelData.indented ? 16 : 0
            readonly property real below: kind === "numbered" ? 6 : kind === "bullet" ? 5 : kind === "plain" ? 2 : 0

            objectName: "flowchartLine_" + index
            width: view.width
            height: kind === "gap" ? 8 : text.implicitHeight + below

            Rectangle {
                objectName: "lineNumber"
                visible: line.kind === "numbered"
                x: line.indent
                width: 22
                height: 22
                radius: 11
                color: view.accent
                Text {
                    anchors.centerIn: parent
                    text: line.modelData.number
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    color: Theme.filledText(view.accent)
                }
            }
            Rectangle {
                objectName: "lineDot"
                visible: line.kind === "bullet"
                x: line.indent
                y: 7
                width: 5
                height: 5
                radius: 2.5
                color: view.accent
            }
            LinkedText {
                id: text
                objectName: "lineText"
                visible: line.kind !== "gap"
                x: line.indent + (line.kind === "numbered" ? 30 : line.kind === "bullet" ? 13 : 0)
                y: line.kind === "numbered" ? Math.max(0, (22 - 14 * 1.55) / 2) : 0
                width: line.width - x
                text: line.kind === "gap" ? "" : line.modelData.text
                fromFlowchart: true
                font: view.textFont
                lineHeight: 1.55
            }
        }
    }
}
