import QtQuick
import QtQuick.Controls
import Clinova

// A tinted pill button with an icon before its one-line text, in the primary colour; used as the
// action of a section heading. Shrinks its text with an ellipsis when it gets less room.
AbstractButton {
    id: button

    property string iconName
    property color accent: Theme.primary

    function alpha(a) {
        return Qt.rgba(accent.r, accent.g, accent.b, a)
    }

    implicitWidth: 14 + icon.width + 6 + label.implicitWidth + 16
    implicitHeight: 34
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: height / 2
        color: button.alpha(button.pressed ? 0.20 : (button.hovered ? 0.14 : (Theme.dark ? 0.14 : 0.08)))
        border.width: button.visualFocus ? 2 : 1
        border.color: button.visualFocus ? button.accent : button.alpha(0.35)
        Behavior on color { ColorAnimation { duration: 120 } }
    }

    // The icon and the text (children rather than the deferred content item, so they can be named).
    Item {
        anchors.fill: parent
        Icon {
            id: icon
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            name: button.iconName
            size: 17
            color: button.accent
        }
        Text {
            id: label
            x: icon.x + icon.width + 6
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, button.width - x - 16)
            text: button.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Theme.accentText(button.accent)
        }
    }
}
