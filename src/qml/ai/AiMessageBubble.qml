pragma ComponentBehavior: Bound
import QtQuick
import Clinova
import Clinova.Core

// One message of the conversation, at the trailing edge for the user and the leading edge for the
// assistant, at most 560 px wide: the text bubble (the user's as plain selectable text, the
// assistant's as its markup blocks), the notice of a missing verified quote, the note of what
// became of it when another window deleted its chat, the card of the context it carries, the
// general note, and the cited sources. `opened` with the route of a tapped citation or snapshot.
Item {
    id: bubble

    required property bool user
    required property string text
    required property bool notice
    required property string generalContext
    required property var citations
    required property var snapshot
    required property string note
    property string lang: "tr"

    signal opened(string route)

    readonly property real columnWidth: Math.min(560, width)
    readonly property bool showsText: text.trim().length > 0
    readonly property color bubbleText: Theme.textPrimary

    implicitHeight: column.implicitHeight + 12

    // The text's unwrapped width, so that a short message gets a small bubble.
    Text {
        id: probe
        visible: false
        text: bubble.text
        textFormat: Text.PlainText
        font.pixelSize: Theme.bodyMediumSize + 1
    }

    Column {
        id: column
        objectName: bubble.user ? "userMessage" : "assistantMessage"
        x: bubble.user ? bubble.width - width : 0
        width: bubble.columnWidth
        spacing: 8

        Rectangle {
            objectName: "messageBubble"
            visible: bubble.showsText
            x: bubble.user ? column.width - width : 0
            width: Math.min(column.width, probe.implicitWidth + 32 + (bubble.user ? 0 : 8))
            height: (bubble.user ? userText.implicitHeight : assistantText.implicitHeight) + 22
            radius: 16
            color: bubble.user ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, Theme.dark ? 0.24 : 0.12)
                               : Qt.rgba(Theme.textSecondary.r, Theme.textSecondary.g, Theme.textSecondary.b, Theme.dark ? 0.16 : 0.09)

            TextEdit {
                id: userText
                objectName: "messageText"
                visible: bubble.user
                x: 16
                y: 11
                width: parent.width - 32
                text: bubble.user ? bubble.text : ""
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                activeFocusOnPress: false
                wrapMode: TextEdit.Wrap
                font.pixelSize: Theme.bodyMediumSize + 1
                color: bubble.bubbleText
                selectionColor: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.3)
                selectedTextColor: bubble.bubbleText
            }
            AssistantText {
                id: assistantText
                objectName: "assistantText"
                visible: !bubble.user
                x: 16
                y: 11
                width: parent.width - 32
                text: bubble.user ? "" : bubble.text
                font.pixelSize: Theme.bodyMediumSize + 1
                color: bubble.bubbleText
            }
        }

        AiMessageNotice {
            objectName: "noCitationNotice"
            visible: bubble.notice
            width: column.width
            icon: "link_off"
            text: TranslationNotifier.t("ai.chat.noVerifiedCitation", bubble.lang)
            color: Theme.error
        }

        AiMessageNotice {
            objectName: "messageNote"
            visible: bubble.note.length > 0
            width: column.width
            trailing: bubble.user
            icon: "info_outline"
            text: bubble.note
        }

        Repeater {
            model: bubble.snapshot.kind !== undefined ? [bubble.snapshot] : []
            delegate: AiContextSnapshotCard {
                required property var modelData
                width: column.width
                snapshot: modelData
                onOpened: (route) => bubble.opened(route)
            }
        }

        AiGeneralContextCard {
            visible: !bubble.user && bubble.generalContext.length > 0
            width: column.width
            text: bubble.generalContext
            lang: bubble.lang
        }

        Column {
            visible: bubble.citations.length > 0
            width: column.width
            spacing: 6

            Text {
                text: TranslationNotifier.t("ai.chat.sourcesLabel", bubble.lang)
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySmallSize
                color: Theme.textSecondary
            }
            Repeater {
                model: bubble.citations
                delegate: AiCitationCard {
                    required property var modelData
                    width: column.width
                    citation: modelData
                    lang: bubble.lang
                    onOpened: (route) => bubble.opened(route)
                }
            }
        }
    }
}
