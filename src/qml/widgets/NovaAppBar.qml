import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The top bar of a screen: leading view (or the back button while the router can go back), the
// logo with the title, and the actions at the right end. On windows wider than 1200 px its
// content lines up with the centred 1200 px page column.
Rectangle {
    id: bar

    property string title
    // Replaces the title text when set (for example a two-line title).
    property Component titleComponent: null
    // False: the title alone, without the logo before it.
    property bool showLogo: true
    // Shown before the title in place of the back button.
    property Component leading: null
    default property alias actions: actionRow.data
    // A row under the bar (tabs, search); its implicit height adds to the bar's.
    property Item bottomItem: null
    property real elevation: 0
    property color backgroundColor: Theme.appBarBackground
    property color foregroundColor: Theme.appBarForeground

    readonly property var geometry: ChromeLayout.appBar(width, leading !== null, AppRouter.canPop)
    readonly property real bottomHeight: bottomItem ? bottomItem.implicitHeight : 0

    implicitHeight: 56 + bottomHeight
    color: backgroundColor
    z: 2

    onBottomItemChanged: {
        if (bottomItem) {
            bottomItem.parent = bottomSlot
            bottomItem.width = Qt.binding(() => bottomSlot.width)
        }
    }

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

            Loader {
                x: bar.geometry.leadingOffset + (56 - width) / 2
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: bar.leading !== null ? bar.leading
                                                      : (bar.geometry.showsBackButton ? backButton : null)
            }
        }

        Item {
            id: titleRow
            objectName: "appBarTitle"
            readonly property real available: Math.max(0, actionRow.x - 8 - x)
            x: bar.geometry.titleStart
            height: parent.height
            readonly property real logoSpace: bar.showLogo ? logo.width + 8 : 0
            // The room the title text may take; it shrinks (elides) beyond that.
            readonly property real titleRoom: Math.max(0, available - logoSpace)
            width: Math.min(logoSpace + titleLoader.width, available)
            clip: true

            NovaLogoIcon {
                id: logo
                visible: bar.showLogo
                anchors.verticalCenter: parent.verticalCenter
                size: 22
            }
            Loader {
                id: titleLoader
                x: titleRow.logoSpace
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: bar.titleComponent !== null ? bar.titleComponent : titleText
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

    Component {
        id: titleText
        Label {
            objectName: "appBarTitleText"
            width: Math.min(implicitWidth, titleRow.titleRoom)
            text: bar.title
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: Theme.appBarTitleSize
            font.weight: Font.Bold
            color: bar.foregroundColor
        }
    }

    Component {
        id: backButton
        ToolButton {
            objectName: "backButton"
            Accessible.name: Tr.t("ui.back", Tr.lang)
            ToolTip.visible: hovered
            ToolTip.delay: 500
            ToolTip.text: Tr.t("ui.back", Tr.lang)
            contentItem: Icon { name: "arrow_back"; color: bar.foregroundColor; size: 22 }
            onClicked: AppRouter.pop()
        }
    }
}
