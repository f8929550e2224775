import QtQuick
import Clinova
import Clinova.Core

// A section heading: a small tinted tile with the icon, and the title (two lines at most) in the
// remaining width. A `trailing` item stands right-aligned after the title, or on its own line under
// the heading when the heading is narrower than 380 px; on the heading's line it may shrink. The
// heading makes room for it and says where it goes (trailingX, trailingY, trailingShownWidth);
// its owner places it there.
Item {
    id: header

    property string title
    property string icon
    property color iconColor: Theme.primary
    property color tileColor: Qt.rgba(iconColor.r, iconColor.g, iconColor.b, Theme.dark ? 0.22 : 0.12)
    property Item trailing: null

    readonly property bool trailingOnOwnLine: trailing !== null && HomeLayout.headingTrailingOnOwnLine(width)
    readonly property real trailingWidth: trailing ? trailing.implicitWidth : 0
    readonly property real trailingHeight: trailing ? trailing.implicitHeight : 0
    // The room the trailing item takes on the heading's line (0 on its own line).
    readonly property real trailingRoom: trailing !== null && !trailingOnOwnLine
                                         ? Math.min(trailingWidth, Math.max(0, width - tile.width - 10 - 120)) + 10
                                         : 0
    readonly property real lineHeight: Math.max(tile.height, titleText.height)

    implicitHeight: lineHeight + (trailingOnOwnLine ? trailingHeight + 6 : 0)

    // Where the trailing item stands, and how wide it is there (it may shrink on the heading's
    // line); its owner places it so.
    readonly property real trailingShownWidth: trailingOnOwnLine ? trailingWidth : Math.max(0, trailingRoom - 10)
    readonly property real trailingX: width - trailingShownWidth
    readonly property real trailingY: trailingOnOwnLine ? lineHeight + 6 : (lineHeight - trailingHeight) / 2

    Rectangle {
        id: tile
        objectName: "headingTile"
        y: (header.lineHeight - height) / 2
        width: 30
        height: 30
        radius: 8
        color: header.tileColor
        Icon {
            anchors.centerIn: parent
            name: header.icon
            size: 18
            color: header.iconColor
        }
    }

    Text {
        id: titleText
        objectName: "headingTitle"
        x: tile.width + 10
        y: (header.lineHeight - height) / 2
        width: Math.max(0, header.width - x - header.trailingRoom)
        text: header.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: 16
        font.weight: Font.Bold
        color: Theme.textPrimary
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
