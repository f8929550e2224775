import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// Shows the router's page stack: `go` replaces it, `push` adds a page, back pops. Escape,
// Alt+Left and the mouse's back button go back a page, or home from a page opened with `go` (a
// popup open above the page takes its keys first, and a focused text editor takes Escape for
// itself: EditorEscape). A navigation that would discard a page holding the user's entries
// waits for the answer of the leave dialog. The page shown after a navigation takes the keyboard
// focus; back on a page, the focus returns to the item the user left it from.
StackView {
    id: stack

    function goBack() {
        AppRouter.back()
    }

    // The page below a closed one takes back its focus once the transition is over.
    property bool focusPending: false
    function restorePendingFocus() {
        if (focusPending && !busy && currentItem) {
            focusPending = false
            currentItem.forceActiveFocus()
            stack.restoreFocusOf(currentItem)
        }
    }
    onBusyChanged: restorePendingFocus()
    // `page` is a RoutePage.
    function rememberFocusOf(page, item) {
        page.rememberFocus(item)
    }
    function restoreFocusOf(page) {
        page.restoreFocus()
    }

    focus: true
    Keys.onPressed: (event) => {
        const back = event.key === Qt.Key_Escape || event.key === Qt.Key_Back
                || (event.key === Qt.Key_Left && event.modifiers === Qt.AltModifier)
        if (back && AppRouter.canGoBack) {
            event.accepted = true
            stack.goBack()
        }
    }

    EditorEscape {}

    LeaveDialog {
        id: leaveDialog
    }

    // Takes the back button alone; every other press goes to the page below.
    MouseArea {
        objectName: "backButtonArea"
        anchors.fill: parent
        z: 1000
        acceptedButtons: Qt.BackButton
        onClicked: stack.goBack()
    }

    // Pages are pushed as a component so that the view owns them: a popped or cleared page is
    // destroyed at once, with any dialog it still has open.
    function pushPage(index, operation) {
        if (stack.currentItem)
            stack.rememberFocusOf(stack.currentItem, stack.Window.activeFocusItem)
        stack.push(routePage, { entry: AppRouter.entryAt(index) }, operation)
    }

    Component {
        id: routePage
        RoutePage {}
    }

    Component.onCompleted: {
        for (let i = 0; i < AppRouter.depth; ++i)
            pushPage(i, StackView.Immediate)
    }

    Connections {
        target: AppRouter
        function onNavigated(operation) {
            if (operation === AppRouter.Push) {
                stack.pushPage(AppRouter.depth - 1, StackView.PushTransition)
                stack.currentItem.forceActiveFocus()
            } else if (operation === AppRouter.Pop) {
                stack.pop()
                stack.focusPending = true
                stack.restorePendingFocus()
            } else {
                stack.clear(StackView.Immediate)
                stack.pushPage(0, StackView.Immediate)
                stack.currentItem.forceActiveFocus()
            }
        }
        function onLeavePendingChanged() {
            if (AppRouter.leavePending && !leaveDialog.visible)
                leaveDialog.ask()
        }
    }
}
