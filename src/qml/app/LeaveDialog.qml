import QtQuick
import Clinova
import Clinova.Core

// Asks while the router holds a navigation that would discard a page holding the user's entries
// (a checklist's answers, edited sentences, header values): "stay" (or Escape, or a click
// outside) drops the navigation and gives the focus back where it was; "discard" carries the
// navigation out.
QuestionDialog {
    id: dialog

    // The held navigation went on (discarded, or another navigation took its place): closing
    // the dialog gives nothing back.
    property bool settled: false

    // Opens the question.
    function ask() {
        settled = false
        open()
    }

    objectName: "leaveDialog"
    namePrefix: "leaveDialog"
    returnsFocus: !settled
    title: TranslationNotifier.t("assistantUi.discardDialogTitle", TranslationNotifier.lang)
    body: TranslationNotifier.t("assistantUi.discardDialogBody", TranslationNotifier.lang)
    cancelText: TranslationNotifier.t("assistantUi.discardDialogStay", TranslationNotifier.lang)
    confirmText: TranslationNotifier.t("assistantUi.discardDialogConfirm", TranslationNotifier.lang)

    onConfirmed: {
        settled = true
        AppRouter.confirmLeave()
    }
    onClosed: {
        if (!settled)
            AppRouter.cancelLeave()
    }

    Connections {
        target: AppRouter
        // A later navigation that needs no question takes the place of the held one.
        function onLeavePendingChanged() {
            if (!AppRouter.leavePending && dialog.visible && !dialog.settled) {
                dialog.settled = true
                dialog.close()
            }
        }
    }
}
