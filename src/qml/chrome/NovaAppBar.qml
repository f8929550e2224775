import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The top bar of a screen: leading view (or the back button on every page but a lone home), the
// logo with the title, and the actions at the right end. On windows wider than 1200 px its
// content lines up with the centred 1200 px page column.
Rectangle {
    id: bar

    property string title
    // Replaces the title text when set (for example a two-line title); placed in the title slot.
    property Item titleItem: null
    // False: the title alone, without the logo before it.
    property bool showLogo: true
    // Shown before the title in place of the back button; placed in the leading slot.
    property Item leadingItem: null
    default property alias actions: actionRow.data
    // A row under the bar (tabs, search); its implicit height adds to the bar's.
    property Item bottomItem: null
    property real elevation: 0
    property color backgroundColor: Theme.appBarBackground
    property color foregroundColor: Theme.appBarForeground

    readonly property var geometry: ChromeLayout.appBar(width, leadingItem !== null, AppRouter.canGoBack)
    readonly property real bottomHeight: bottomItem ? bottomItem.implicitHeight : 0
    // The width a title item may take before the actions (after the logo).
    readonly property real titleRoom: Math.max(0, titleRow.available - titleRow.logoSpace)

    implicitHeight: 56 + bottomHeight
    color: backgroundColor
    z: 2

    // The leading, title and bottom items are placed into their slots.
    function placeSlotItems() {
        if (leadingItem) {
            leadingItem.parent = leadingSlot
            leadingItem.x = Qt.binding(() => bar.geometry.leadingOffset + (56 - leadingItem.width) / 2)
            leadingItem.y = Qt.binding(() => (leadingSlot.height - leadingItem.height) / 2)
        }
        if (titleItem) {
            titleItem.parent = titleRow
            titleItem.x = Qt.binding(() => titleRow.logoSpace)
            titleItem.y = Qt.binding(() => (titleRow.height - titleItem.height) / 2)
        }
        if (bottomItem) {
            bottomItem.parent = bottomSlot
            bottomItem.width = Qt.binding(() => bottomSlot.width)
        }
    }
    onLeadingItemChanged: placeSlotItems()
    onTitleItemChanged: placeSlotItems()
    onBottomItemChanged: placeSlotItems()
    Component.onCompleted: placeSlotItems()

    // A hairline under the bar, and a soft shadow when lifted.
    Rectangle {
        anchors.top: parent.bottom
        width: parent.width
        height: bar.elevation > 0 ? 4 : 0
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, Theme.dark ? 0.30 : 0.08) }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.divider
        opacity: 0.7
    }

    Item {
        id: toolbar
        width: parent.width
        height: 56

        Item {
            id: leadingSlot
            objectName: "appBarLeading"
            width: bar.geometry.leadingWidth
            height: parent.height
            visible: width > 0

            BackButton {
                id: backButton
                objectName: "backButton"
                iconColor: bar.foregroundColor
                visible: bar.geometry.showsBackButton
                x: bar.geometry.leadingOffset + (56 - width) / 2
                anchors.verticalCenter: parent.verticalCenter
                onClicked: AppRouter.back()
            }
        }

        Item {
            id: titleRow
            objectName: "appBarTitle"
            readonly property real available: Math.max(0, actionRow.x - 8 - x)
            readonly property real logoSpace: bar.showLogo ? logo.width + 8 : 0
            readonly property Item shownTitle: bar.titleItem !== null ? bar.titleItem : titleText
            x: bar.geometry.titleStart
            height: parent.height
            width: Math.min(logoSpace + shownTitle.width, available)
            clip: true

            NovaLogoIcon {
                id: logo
                visible: bar.showLogo
                anchors.verticalCenter: parent.verticalCenter
                size: 22
            }
            Label {
                id: titleText
                objectName: "appBarTitleText"
                // One line at the full size where it fits the room left before the actions;
                // otherwise up to two lines a little smaller, so that narrow windows show the
                // whole title instead of its first letters.
                readonly property bool wraps: oneLine.advanceWidth > bar.titleRoom
                visible: bar.titleItem === null
                x: titleRow.logoSpace
                anchors.verticalCenter: parent.verticalCenter
                width: wraps ? bar.titleRoom : Math.min(Math.ceil(oneLine.advanceWidth) + 1, bar.titleRoom)
                text: bar.title
                textFormat: Text.PlainText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                elide: Text.ElideRight
                maximumLineCount: wraps ? 2 : 1
                font.pixelSize: wraps ? Theme.appBarTitleSize - 2 : Theme.appBarTitleSize
                font.weight: Font.Bold
                lineHeight: wraps ? 0.95 : 1
                color: bar.foregroundColor

                TextMetrics {
                    id: oneLine
                    font.family: titleText.font.family
                    font.weight: Font.Bold
                    font.pixelSize: Theme.appBarTitleSize
                    text: bar.title
                }
            }
        }

        Row {
            id: actionRow
            objectName: "appBarActions"
            x: parent.width - bar.geometry.trailingGap - width
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
        }
    }

    Item {
        id: bottomSlot
        anchors.top: toolbar.bottom
        width: parent.width
        height: bar.bottomHeight
    }
}
