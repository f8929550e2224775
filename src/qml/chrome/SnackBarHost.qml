import QtQuick
import Clinova
import Clinova.Core

// Shows the messages of the SnackBar channel at the bottom of the window, one at a time, each for
// a few seconds; a newer message replaces the one on screen. Lets every click pass through.
Item {
    id: host

    property int durationMs: 4000
    readonly property string text: message.text
    readonly property bool showing: bar.shown
    // The message on screen is an error (error colour).
    readonly property bool error: bar.error

    function show(text, isError) {
        message.text = text
        bar.error = isError === true
        bar.shown = true
        hideTimer.restart()
    }

    Connections {
        target: SnackBar
        function onShowRequested(text) { host.show(text, false) }
        function onErrorRequested(text) { host.show(text, true) }
    }

    Timer {
        id: hideTimer
        interval: host.durationMs
        onTriggered: bar.shown = false
    }

    Rectangle {
        id: bar
        objectName: "snackBar"

        property bool shown: false
        property bool error: false

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(host.width - 32, 600)
        height: message.implicitHeight + 28
        radius: 4
        // The inverse of the page: dark on light pages, light on dark ones; errors in the error colour.
        color: error ? Theme.error : Theme.surfaceForeground
        opacity: shown ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation { duration: 150 }
        }

        Accessible.role: Accessible.AlertMessage
        Accessible.name: message.text

        Text {
            id: message
            textFormat: Text.PlainText
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            color: bar.error ? Theme.colors.onError : Theme.surface
            font.pixelSize: Theme.bodyMediumSize
            wrapMode: Text.Wrap
        }
    }
}
