import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The linked summary on narrow windows: a modal sheet from the bottom edge, as tall as it needs
// (at most 90 % of the window), with a drag handle and rounded top corners.
Drawer {
    id: sheet
    Overlay.modal: ModalDim {}

    required property CalculatorScreenModel screen
    // As wide as the page it belongs to.
    property real sheetWidth: Overlay.overlay ? Overlay.overlay.width : 400

    readonly property real windowHeight: Overlay.overlay ? Overlay.overlay.height : 600

    objectName: "linkedSummarySheet"
    edge: Qt.BottomEdge
    width: sheetWidth
    height: Math.min(summary.implicitHeight + 24 + 16 + 8, windowHeight * 0.9)

    // Rounded top corners; the lower rounding is covered.
    background: Rectangle {
        color: Theme.surface
        radius: 20
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 20
            color: Theme.surface
        }
    }

    Rectangle {
        objectName: "dragHandle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10
        width: 40
        height: 4
        radius: 2
        color: Qt.rgba(Theme.textSecondary.r, Theme.textSecondary.g, Theme.textSecondary.b, 0.4)
    }

    Flickable {
        objectName: "summaryScroller"
        x: 24
        y: 24
        width: parent.width - 48
        height: parent.height - 24 - 16
        contentHeight: summary.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        LinkedSummary {
            id: summary
            width: parent.width
            screen: sheet.screen
            onContinueRequested: sheet.close()
        }
    }
}
