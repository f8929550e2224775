import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The linked summary on wide windows: a dialog at most 560 wide with rounded corners.
Dialog {
    id: dialog
    Overlay.modal: ModalDim {}

    required property CalculatorScreenModel screen

    objectName: "linkedSummaryDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(560, (Overlay.overlay ? Overlay.overlay.width : 560) - 48)
    height: Math.min(implicitHeight, (Overlay.overlay ? Overlay.overlay.height : implicitHeight) - 48)
    padding: 24

    background: Rectangle {
        radius: 20
        color: Theme.surface
    }

    Flickable {
        objectName: "summaryScroller"
        implicitHeight: summary.implicitHeight
        anchors.fill: parent
        contentHeight: summary.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        LinkedSummary {
            id: summary
            width: parent.width
            screen: dialog.screen
            onContinueRequested: dialog.close()
        }
    }
}
