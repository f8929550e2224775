import QtQuick
import Clinova

// A small rounded tile tinted with an accent colour holding an icon in that colour; the optional
// badge is a smaller icon in the accent over the tile's top-right corner.
Rectangle {
    id: tile

    property string iconName
    property color accent: Theme.primary
    property string badge
    property real side: 34
    property real iconSize: 19
    property real badgeSize: 14
    // The tile's tint in the light and the dark theme, and its border (none when 0).
    property real lightAlpha: 0.12
    property real darkAlpha: 0.22
    property real borderAlpha: 0

    // The accent as drawn: in the dark theme lifted towards white, so that it reads on dark cards.
    readonly property color shownAccent: Theme.dark
        ? Qt.rgba(0.45 + 0.55 * accent.r, 0.45 + 0.55 * accent.g, 0.45 + 0.55 * accent.b, 1)
        : accent

    function tint(alpha) {
        return Qt.rgba(accent.r, accent.g, accent.b, alpha)
    }

    implicitWidth: side
    implicitHeight: side
    radius: 12
    color: tint(Theme.dark ? darkAlpha : lightAlpha)
    border.width: borderAlpha > 0 ? 1 : 0
    border.color: tint(borderAlpha)

    Icon {
        anchors.centerIn: parent
        name: tile.iconName
        size: tile.iconSize
        color: tile.shownAccent
    }
    Icon {
        visible: tile.badge.length > 0
        x: tile.width - width * 0.7
        y: -height * 0.3
        name: tile.badge
        size: tile.badgeSize
        color: tile.shownAccent
        style: Text.Outline
        styleColor: Theme.card
    }
}
