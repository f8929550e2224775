import QtQuick
import QtQuick.Controls
import Clinova

// A tappable tile of the chat with rounded corners, a faint tint and a border in its accent
// colour: the citations, the context snapshots and the example questions. One tab stop; Enter
// or Space acts, and the keyboard focus shows as a ring.
AbstractButton {
    id: tile

    property color accent: Theme.primary
    property real fill: 0.06
    property real cornerRadius: 12
    default property alias content: body.data

    padding: 12
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.role: Accessible.Button

    FocusRing { target: tile; cornerRadius: tile.cornerRadius }

    background: Rectangle {
        radius: tile.cornerRadius
        color: Qt.rgba(tile.accent.r, tile.accent.g, tile.accent.b,
                       tile.fill + (tile.pressed ? 0.08 : tile.hovered ? 0.04 : 0))
        border.width: 1
        border.color: Qt.rgba(tile.accent.r, tile.accent.g, tile.accent.b, Theme.dark ? 0.6 : 0.45)
    }

    implicitWidth: 200
    implicitHeight: body.implicitHeight + topPadding + bottomPadding

    Column {
        id: body
        x: tile.leftPadding
        y: tile.topPadding
        width: tile.availableWidth
        spacing: 4
    }
}
