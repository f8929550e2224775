pragma ComponentBehavior: Bound
import QtQuick
import Clinova

// The context a question carries, as a tile on a faint primary tint: a calculation (its inputs,
// then under a divider its results in large bold text and its interpretation) or a checklist or
// wizard (its answers with their details, then under a divider its outcome). A tap opens the
// snapshot's route (`opened`).
AiChatTile {
    id: card

    // See AiChatScreenModel: {kind, title, route, lines: [{text, detail}], results, note}.
    required property var snapshot

    signal opened(string route)

    readonly property bool calculation: snapshot.kind === "calculation"
    readonly property color textAccent: Theme.accentText(Theme.primary)

    objectName: "snapshotCard"
    fill: 0.07
    Accessible.name: snapshot.title
    onClicked: opened(snapshot.route)

    Row {
        width: parent.width
        spacing: 8
        AiSourceIcon {
            sourceType: card.snapshot.kind
            color: card.textAccent
        }
        Text {
            objectName: "snapshotTitle"
            width: parent.width - 18 - 18 - 2 * parent.spacing
            text: card.snapshot.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodySmallSize + 1
            font.weight: Font.Bold
            color: card.textAccent
        }
        Icon {
            name: "chevron_right"
            size: 18
            color: card.textAccent
        }
    }
    Repeater {
        model: card.snapshot.lines
        delegate: Column {
            required property var modelData
            width: card.availableWidth
            Text {
                objectName: "snapshotLine"
                width: parent.width
                text: parent.modelData.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodySmallSize
                font.weight: card.calculation ? Font.Normal : Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                visible: text.length > 0
                width: parent.width
                text: parent.modelData.detail
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodySmallSize
                color: Theme.textSecondary
            }
        }
    }
    Rectangle {
        visible: card.snapshot.results.length > 0
        width: parent.width
        height: 1
        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.4)
    }
    Repeater {
        model: card.snapshot.results
        delegate: Text {
            required property string modelData
            objectName: "snapshotResult"
            width: card.availableWidth
            text: modelData
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: card.calculation ? 18 : Theme.bodyMediumSize
            font.weight: Font.Bold
            color: card.textAccent
        }
    }
    Text {
        visible: card.snapshot.note.length > 0
        width: parent.width
        text: card.snapshot.note
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.bodySmallSize
        color: Theme.textPrimary
    }
}
