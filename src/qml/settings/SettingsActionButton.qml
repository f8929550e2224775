import QtQuick
import QtQuick.Controls
import Clinova

// An action button of a settings card: an icon before its text in a rounded pill, in one of three
// weights: "filled" (the accent behind a light text), "outlined" (an accent border) or "text"
// (bare). One tab stop, pressed with Space or Enter.
AbstractButton {
    id: button

    property string iconName
    property color accent: Theme.primary
    property string weight: "filled"

    readonly property bool filled: weight === "filled"
    readonly property color foreground: filled ? Theme.filledText(accent) : Theme.accentText(accent)

    horizontalPadding: weight === "text" ? 12 : 18
    verticalPadding: 9
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: Math.max(38, contentItem.implicitHeight + topPadding + bottomPadding)
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing { target: button; cornerRadius: button.height / 2 }

    background: Rectangle {
        radius: height / 2
        color: button.filled ? button.accent : "transparent"
        border.width: button.weight === "outlined" ? 1.5 : 0
        border.color: Qt.rgba(button.foreground.r, button.foreground.g, button.foreground.b, 0.6)

        // Hover and press feedback.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.filled ? "white" : button.foreground
            opacity: button.pressed ? 0.16 : (button.hovered ? 0.08 : 0)
        }
    }

    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        implicitHeight: children[0].implicitHeight

        Row {
            anchors.centerIn: parent
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: button.iconName
                size: 18
                color: button.foreground
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: button.foreground
            }
        }
    }
}
