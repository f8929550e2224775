import QtQuick
import QtQuick.Controls
import Clinova

// A button of the calculator page with an icon before its text: filled in the primary colour,
// or outlined. Space and Enter press it; the keyboard focus shows as a ring.
AbstractButton {
    id: button

    property string iconName
    property bool filled: true

    readonly property color foreground: filled ? Theme.colors.onPrimary : Theme.primary

    implicitWidth: implicitContentWidth + 40
    implicitHeight: 44
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing { target: button; cornerRadius: button.height / 2 }

    background: Rectangle {
        radius: 22
        color: button.filled ? Theme.primary : "transparent"
        border.width: button.filled ? 0 : 1.5
        border.color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.6)

        // Hover and press feedback.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.filled ? "white" : Theme.primary
            opacity: button.pressed ? 0.16 : (button.hovered ? 0.08 : 0)
            Behavior on opacity { NumberAnimation { duration: 120 } }
        }
    }

    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        Row {
            anchors.centerIn: parent
            spacing: 8
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.iconName !== ""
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
