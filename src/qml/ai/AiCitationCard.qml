import QtQuick
import Clinova
import Clinova.Core

// One cited source of an answer: the kind's icon, the title and a chevron, the quote between
// typographic quotation marks, and for a quote that was not found in the content sent the
// unverified mark, for one an earlier version checked the note that says so; drawn in the primary
// colour when verified, the error colour when not found and a neutral grey when checked earlier. A
// tap opens the source either way (`opened` with its route).
AiChatTile {
    id: card

    required property var citation
    property string lang: "tr"

    signal opened(string route)

    readonly property color textAccent: Theme.accentText(accent)

    objectName: "citationCard"
    accent: citation.verified ? Theme.primary : citation.checkedEarlier ? Theme.textSecondary : Theme.error
    Accessible.name: citation.title
    onClicked: opened(citation.route)

    Row {
        width: parent.width
        spacing: 8
        AiSourceIcon {
            sourceType: card.citation.type
            color: card.textAccent
        }
        Text {
            width: parent.width - 18 - 18 - 2 * parent.spacing
            text: card.citation.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMediumSize
            font.weight: Font.Bold
            color: card.textAccent
        }
        Icon {
            name: "chevron_right"
            size: 18
            color: card.textAccent
        }
    }
    Text {
        objectName: "citationQuote"
        visible: card.citation.quote.length > 0
        width: parent.width
        text: "\u201C" + card.citation.quote + "\u201D"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.bodySmallSize
        font.italic: true
        color: Theme.textPrimary
    }
    Row {
        visible: card.citation.notFound
        width: parent.width
        spacing: 6
        Icon {
            name: "warning_amber"
            size: 16
            color: Theme.error
        }
        Text {
            objectName: "unverifiedMark"
            width: parent.width - 22
            text: TranslationNotifier.t("ai.chat.unverified", card.lang)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodySmallSize
            color: Theme.accentText(Theme.error)
        }
    }
    Row {
        visible: card.citation.checkedEarlier
        width: parent.width
        spacing: 6
        Icon {
            name: "history"
            size: 16
            color: card.textAccent
        }
        Text {
            objectName: "checkedEarlierNote"
            width: parent.width - 22
            text: TranslationNotifier.t("ai.chat.checkedEarlier", card.lang)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodySmallSize
            color: card.textAccent
        }
    }
}
