import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// Asks while the router holds a navigation that would discard a page holding the user's entries
// (a checklist's answers, edited sentences, header values): "stay" (or Escape, or a click
// outside) drops the navigation and gives the focus back where it was; "discard" carries the
// navigation out.
QuestionDialog {
    id: dialog

    // The item that had the focus when the question came, and whether the user saw it focused.
    property Item returnTo: null
    property bool returnToKeyboard: false
    // The held navigation went on (discarded, or another navigation took its place): closing
    // the dialog gives nothing back.
    property bool settled: false

    // Opens the question; `focused` is the item that has the keyboard focus now.
    function ask(focused) {
        returnTo = focused
        returnToKeyboard = focused !== null && (focused.visualFocus === undefined || focused.visualFocus)
        fromKeyboard = returnToKeyboard
        settled = false
        open()
    }

    objectName: "leaveDialog"
    namePrefix: "leaveDialog"
    title: TranslationNotifier.t("assistantUi.discardDialogTitle", TranslationNotifier.lang)
    body: TranslationNotifier.t("assistantUi.discardDialogBody", TranslationNotifier.lang)
    cancelText: TranslationNotifier.t("assistantUi.discardDialogStay", TranslationNotifier.lang)
    confirmText: TranslationNotifier.t("assistantUi.discardDialogConfirm", TranslationNotifier.lang)

    onConfirmed: {
        settled = true
        AppRouter.confirmLeave()
    }
    onClosed: {
        if (settled)
            return
        AppRouter.cancelLeave()
        if (returnTo && returnTo.visible)
            returnTo.forceActiveFocus(returnToKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason)
        returnTo = null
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
