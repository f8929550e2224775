pragma ComponentBehavior: Bound
import QtQuick
import Clinova
import Clinova.Core

// A horizontally scrolling row of chips with an arrow and an edge fade at each side that can
// still scroll. `delegate` builds item `index` of `model` (a count or a list).
Item {
    id: row

    property alias model: repeater.model
    property alias delegate: repeater.delegate
    property real spacing: 8
    property real leftPadding: 0
    property real rightPadding: 0
    property real topPadding: 0
    property real bottomPadding: 0
    property color fadeColor: Theme.page
    property real scrollStep: 220
    property bool showArrows: true

    readonly property real offset: list.contentX
    readonly property real maxOffset: Math.max(0, list.contentWidth - list.width)
    readonly property var arrows: ChromeLayout.chipArrows(offset, maxOffset)
    readonly property bool canScrollLeft: arrows.left
    readonly property bool canScrollRight: arrows.right
    readonly property int count: repeater.count
    readonly property real arrowPadding: showArrows ? 32 : 0

    function itemAt(index) {
        return repeater.itemAt(index)
    }
    // Scrolls so that `item` (one of the chips) is fully in view, e.g. when it takes keyboard focus.
    function ensureVisible(item) {
        const left = item.mapToItem(list.contentItem, 0, 0).x
        const right = left + item.width
        const room = row.arrowPadding + 20
        if (left - room < list.contentX)
            list.contentX = Math.max(0, left - room)
        else if (right + room > list.contentX + list.width)
            list.contentX = Math.min(maxOffset, right + room - list.width)
    }
    function scrollBy(forward) {
        scrollAnimation.stop()
        scrollAnimation.to = ChromeLayout.chipScrollTarget(list.contentX, scrollStep, maxOffset, forward)
        scrollAnimation.start()
    }

    implicitHeight: 48
    clip: true

    Flickable {
        id: list
        objectName: "chipList"
        anchors.fill: parent
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: chips.width + row.leftPadding + row.rightPadding + 2 * row.arrowPadding
        contentHeight: height

        Row {
            id: chips
            x: row.leftPadding + row.arrowPadding
            y: row.topPadding
            height: list.height - row.topPadding - row.bottomPadding
            spacing: row.spacing

            Repeater {
                id: repeater
            }
        }

        NumberAnimation {
            id: scrollAnimation
            target: list
            property: "contentX"
            duration: 240
            easing.type: Easing.OutQuad
        }
    }

    // The left overlay: the arrow, then the fade towards the chips.
    Row {
        objectName: "chipArrowLeft"
        height: parent.height
        opacity: row.canScrollLeft ? 1 : 0
        visible: opacity > 0
        enabled: row.canScrollLeft
        Behavior on opacity { NumberAnimation { duration: 180 } }

        ChipArrow {
            objectName: "chipArrowLeftButton"
            iconName: "chevron_left_rounded"
            onClicked: row.scrollBy(false)
        }
        Rectangle {
            width: 20
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: row.fadeColor }
                GradientStop { position: 1; color: Qt.rgba(row.fadeColor.r, row.fadeColor.g, row.fadeColor.b, 0) }
            }
        }
    }

    // The right overlay: the fade, then the arrow.
    Row {
        objectName: "chipArrowRight"
        anchors.right: parent.right
        height: parent.height
        opacity: row.canScrollRight ? 1 : 0
        visible: opacity > 0
        enabled: row.canScrollRight
        Behavior on opacity { NumberAnimation { duration: 180 } }

        Rectangle {
            width: 20
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(row.fadeColor.r, row.fadeColor.g, row.fadeColor.b, 0) }
                GradientStop { position: 1; color: row.fadeColor }
            }
        }
        ChipArrow {
            objectName: "chipArrowRightButton"
            iconName: "chevron_right_rounded"
            onClicked: row.scrollBy(true)
        }
    }

    component ChipArrow: MouseArea {
        property string iconName
        width: 32
        height: row.height
        cursorShape: Qt.PointingHandCursor
        Rectangle {
            anchors.fill: parent
            color: row.fadeColor
        }
        Icon {
            anchors.centerIn: parent
            name: parent.iconName
            size: 20
            color: Theme.primary
        }
    }
}
