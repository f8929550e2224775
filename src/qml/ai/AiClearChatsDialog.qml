import QtQuick
import Clinova
import Clinova.Core

// Asks before every saved chat is deleted: cancel, Escape or a click outside end it with
// nothing; the delete button (in the error colour) runs `confirmed`.
QuestionDialog {
    property string lang: "tr"

    namePrefix: "clearAll"
    destructive: true
    title: TranslationNotifier.t("ai.chat.clearAllTitle", lang)
    body: TranslationNotifier.t("ai.chat.clearAllMessage", lang)
    cancelText: TranslationNotifier.t("ui.cancel", lang)
    confirmText: TranslationNotifier.t("ai.history.clear", lang)
}
