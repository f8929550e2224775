import QtQuick
import QtQuick.Controls
import Clinova

// A modal question with two answers: the cancel button, which has the focus when the dialog opens
// (Escape and a click outside answer the same), and the confirm button, which runs `confirmed`
// before the dialog closes. The focus goes back, once the dialog has closed, to the item that had
// it when the dialog opened. Asked while that focus showed (`fromKeyboard`: a control reached from
// the keyboard), the cancel button shows its focus ring, and so does the item the focus goes back
// to. A `destructive` question paints the confirm button in the error colour. The objectNames of
// its parts start with `namePrefix` ("Title", "Body", "Cancel", "Confirm").
Popup {
    id: dialog
    Overlay.modal: ModalDim {}

    property string title
    property string body
    property string cancelText
    property string confirmText
    property string namePrefix: "questionDialog"
    property bool destructive: false
    // Whether closing gives the focus back (a question whose answer took the user elsewhere gives
    // nothing back).
    property bool returnsFocus: true
    // Set when the dialog opens: the item that had the focus, and whether its focus showed.
    property Item returnTo: null
    property bool fromKeyboard: false

    signal confirmed()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, (parent ? parent.width : 440) - 48)
    modal: true
    focus: true
    padding: 24
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onAboutToShow: {
        const focused = dialog.parent ? dialog.parent.Window.activeFocusItem : null
        returnTo = focused
        fromKeyboard = focused !== null && (focused.visualFocus === undefined || focused.visualFocus)
    }
    onOpened: {
        if (fromKeyboard)
            KeyboardFocus.give(cancelButton)
    }
    // A control shows its ring only for a key's reason; a text editor shows its focus anyway and
    // keeps its caret where it was.
    onClosed: {
        const item = returnTo
        returnTo = null
        if (!returnsFocus || !item || !item.visible)
            return
        if (fromKeyboard && item.visualFocus !== undefined)
            KeyboardFocus.give(item)
        else
            item.forceActiveFocus(Qt.OtherFocusReason)
    }

    background: Rectangle {
        radius: 20
        color: Theme.surface
    }

    Column {
        width: dialog.availableWidth
        spacing: 0

        Text {
            objectName: dialog.namePrefix + "Title"
            width: parent.width
            text: dialog.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.textPrimary
        }
        Item { width: 1; height: 14 }
        Text {
            objectName: dialog.namePrefix + "Body"
            width: parent.width
            text: dialog.body
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMediumSize
            lineHeight: 1.3
            color: Theme.textSecondary
        }
        Item { width: 1; height: 22 }
        Flow {
            anchors.right: parent.right
            width: Math.min(parent.width, cancelButton.implicitWidth + confirmButton.implicitWidth + spacing)
            layoutDirection: Qt.RightToLeft
            spacing: 8

            PlainTextButton {
                id: confirmButton
                objectName: dialog.namePrefix + "Confirm"
                highlighted: true
                fillColor: dialog.destructive ? Theme.error : Theme.primary
                fillTextColor: dialog.destructive ? Theme.colors.onError : Theme.primaryForeground
                text: dialog.confirmText
                KeyNavigation.left: cancelButton
                KeyNavigation.tab: cancelButton
                onClicked: {
                    dialog.confirmed()
                    dialog.close()
                }
            }
            PlainTextButton {
                id: cancelButton
                objectName: dialog.namePrefix + "Cancel"
                flat: true
                focus: true
                text: dialog.cancelText
                KeyNavigation.right: confirmButton
                KeyNavigation.tab: confirmButton
                onClicked: dialog.close()
            }
        }
    }
}
