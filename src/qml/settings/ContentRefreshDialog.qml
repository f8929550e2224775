import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// Runs one manual content check and shows it: a spinner while it runs, then a tick (new content,
// or the content was current; closes itself after 1.5 s) or a warning with the error. While the
// check runs nothing closes it; afterwards its close button and Escape do. It lives while open.
Popup {
    id: dialog
    Overlay.modal: ModalDim {}

    property alias lang: refresh.lang
    readonly property alias model: refresh
    readonly property color accent: "#2B6CB0"
    readonly property color tone: refresh.phase === "success" ? "#43A047"
                                  : refresh.phase === "error" ? Theme.error : accent

    // Opens the dialog and starts its check, in this order and in one go.
    function openAndCheck() {
        open()
        refresh.start()
    }

    function tint(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }

    objectName: "contentRefreshDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(360, (parent ? parent.width : 360) - 48)
    modal: true
    focus: true
    leftPadding: 28
    rightPadding: 28
    topPadding: 32
    bottomPadding: 32
    closePolicy: refresh.closable ? Popup.CloseOnEscape : Popup.NoAutoClose
    onClosed: destroy()

    ContentRefreshDialogModel {
        id: refresh
        onCloseRequested: dialog.close()
    }

    background: Rectangle {
        radius: 20
        color: Theme.surface
    }

    Column {
        width: dialog.availableWidth
        spacing: 0

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            radius: 32
            color: dialog.tint(refresh.phase === "success" ? "#4CAF50" : dialog.tone, 0.1)

            BusyIndicator {
                objectName: "refreshDialogSpinner"
                visible: refresh.phase === "loading"
                running: visible
                anchors.centerIn: parent
                width: 30
                height: 30
                padding: 0
            }
            Icon {
                objectName: "refreshDialogSymbol"
                visible: refresh.phase !== "loading"
                anchors.centerIn: parent
                name: refresh.phase === "success" ? "check_circle_rounded" : "warning_rounded"
                size: 36
                color: dialog.tone
            }
        }
        Item { width: 1; height: 20 }
        Text {
            objectName: "refreshDialogText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: refresh.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMediumSize
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Item { width: 1; height: 20; visible: closeButton.visible }
        PlainTextButton {
            id: closeButton
            objectName: "refreshDialogClose"
            visible: refresh.closable
            anchors.horizontalCenter: parent.horizontalCenter
            flat: true
            focus: visible
            text: TranslationNotifier.t("ui.sync.dialog.close", dialog.lang)
            onClicked: dialog.close()
        }
    }
}
