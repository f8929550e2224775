import QtQuick
import Clinova
import Clinova.Core

// The notice under an answer that brought no verified source quote, in the error colour.
Row {
    id: notice

    property string lang: "tr"

    spacing: 6

    Icon {
        name: "link_off"
        size: 16
        color: Theme.error
    }
    Text {
        objectName: "noCitationNotice"
        width: notice.width - 22
        text: TranslationNotifier.t("ai.chat.noVerifiedCitation", notice.lang)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.bodySmallSize
        color: Theme.accentText(Theme.error)
    }
}
