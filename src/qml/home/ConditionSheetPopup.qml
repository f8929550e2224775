import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// A condition's sheet over the home page: on wide windows a centred 480 px dialog (a tap outside
// closes it), on narrow windows a bottom sheet that opens at 60 % of the window height, can be
// dragged up to 85 % and is closed by dragging it down. Leaving it for a flowchart or the combined
// assessment closes it first, then pushes the page. The ticks live as long as the sheet.
Popup {
    id: popup
    Overlay.modal: ModalDim {}

    property string conditionId
    property string lang: "tr"
    property bool asDialog: true

    readonly property ConditionSheet sheet: content
    // The bottom sheet's share of the window height.
    property real fraction: 0.6
    readonly property real openFraction: 0.6
    readonly property real maxFraction: 0.85
    readonly property real closeBelow: 0.3
    property real slide: 0
    property bool dragging: false
    // Fully open: the list scrolls by itself. Changes only between drags, so that a drag keeps the
    // handler it started with.
    property bool expanded: false
    property real dragStartFraction: 0

    readonly property real windowHeight: parent ? parent.height : 600
    readonly property real windowWidth: parent ? parent.width : 480

    // The sheet closed to open another page.
    property bool navigated: false

    function leaveFor(location, extra) {
        navigated = true
        close()
        AppRouter.push(location, extra)
    }

    parent: Overlay.overlay
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: asDialog ? Math.min(480, windowWidth - 32) : windowWidth
    height: asDialog ? Math.min(content.implicitHeight, windowHeight - 48) : windowHeight * fraction
    x: asDialog ? (windowWidth - width) / 2 : 0
    y: asDialog ? (windowHeight - height) / 2 : windowHeight - height * slide

    Behavior on fraction {
        enabled: !popup.dragging
        NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
    }

    enter: Transition {
        NumberAnimation { property: "slide"; from: 0; to: 1; duration: 220; easing.type: Easing.OutCubic }
        NumberAnimation { property: "opacity"; from: popup.asDialog ? 0 : 1; to: 1; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "slide"; to: 0; duration: 180; easing.type: Easing.InCubic }
        NumberAnimation { property: "opacity"; to: popup.asDialog ? 0 : 1; duration: 120 }
    }

    background: Rectangle {
        radius: 16
        color: Theme.surface
        // The bottom sheet's lower corners are square.
        Rectangle {
            visible: !popup.asDialog
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    ConditionSheet {
        id: content
        anchors.fill: parent
        conditionId: popup.conditionId
        lang: popup.lang
        asDialog: popup.asDialog
        listInteractive: popup.asDialog || popup.expanded
        onCloseRequested: popup.close()
        onFlowchartChosen: flowchartId => popup.leaveFor("/flowcharts/" + flowchartId)
        onEvaluateRequested: extra => popup.leaveFor("/combined-assessment", extra)
        onSheetDragStarted: {
            popup.dragging = true
            popup.dragStartFraction = popup.fraction
        }
        onSheetDragMoved: dy => {
            const next = popup.dragStartFraction - dy / Math.max(1, popup.windowHeight)
            popup.fraction = Math.max(0.05, Math.min(popup.maxFraction, next))
        }
        onSheetDragEnded: {
            popup.dragging = false
            popup.expanded = popup.fraction >= popup.maxFraction - 0.001
            if (popup.fraction < popup.closeBelow)
                popup.close()
        }
        // Pulled down past the top of its list, the fully open sheet goes back to its opening height.
        onListReleased: {
            if (!popup.asDialog && content.listOvershoot < -40) {
                popup.expanded = false
                popup.fraction = popup.openFraction
            }
        }
    }
}
