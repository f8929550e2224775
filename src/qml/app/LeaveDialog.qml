import QtQuick
import Clinova
import Clinova.Core

// Asks while the router holds a way out that would discard a page holding the user's entries (a
// checklist's answers, edited sentences, header values): a navigation, or the window's close.
// "stay" (or Escape, or a click outside) drops it and gives the focus back where it was;
// "discard" carries it out.
QuestionDialog {
    id: dialog

    // The held way out went on (discarded, or another navigation took its place): closing the
    // dialog gives nothing back.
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
    body: TranslationNotifier.t(AppRouter.leaveCloses ? "assistantUi.discardDialogCloseBody"
                                                      : "assistantUi.discardDialogBody", TranslationNotifier.lang)
    cancelText: TranslationNotifier.t("assistantUi.discardDialogStay", TranslationNotifier.lang)
    confirmText: TranslationNotifier.t(AppRouter.leaveCloses ? "assistantUi.discardDialogCloseConfirm"
                                                             : "assistantUi.discardDialogConfirm", TranslationNotifier.lang)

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
