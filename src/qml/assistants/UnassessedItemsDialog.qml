import QtQuick
import Clinova
import Clinova.Core

// Asks before a report with unassessed findings is copied: cancel (or Escape, or a click
// outside) ends with nothing; "copy anyway" runs `confirmed`. Its texts stay in the language it
// was opened in.
QuestionDialog {
    id: dialog

    property string lang: "tr"

    // Opens the question for `count` unassessed findings in `language`.
    function ask(bodyText, language) {
        body = bodyText
        lang = language
        open()
    }

    namePrefix: "unassessedDialog"
    title: TranslationNotifier.t("assistantUi.unassessedDialogTitle", dialog.lang)
    cancelText: TranslationNotifier.t("assistantUi.unassessedDialogCancel", dialog.lang)
    confirmText: TranslationNotifier.t("assistantUi.unassessedDialogConfirm", dialog.lang)
}
