import QtQuick
import QtQuick.Controls
import Clinova

// Calculate and Reset of the dosing screens: filled in the accent colour, or outlined.
AbstractButton {
    id: button

    property string iconName
    property bool filled: true
    property color accent: Theme.primary

    readonly property color foreground: filled ? Theme.filledText(accent) : Theme.accentText(accent)

    implicitWidth: implicitContentWidth + 40
    implicitHeight: 44
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: 22
        color: button.filled ? button.accent : "transparent"
        border.width: button.filled ? 0 : 1.5
        border.color: Qt.rgba(button.accent.r, button.accent.g, button.accent.b, 0.7)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.filled ? "white" : button.accent
            opacity: button.pressed ? 0.16 : (button.hovered ? 0.08 : 0)
        }
        FocusRing { target: button; cornerRadius: 22 }
    }

    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        Row {
            anchors.centerIn: parent
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.iconName.length > 0
                name: button.iconName
                size: 18
                color: button.foreground
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textFormat: Text.PlainText
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: button.foreground
            }
        }
    }
}
