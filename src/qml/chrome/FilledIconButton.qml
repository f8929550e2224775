import QtQuick
import QtQuick.Controls
import Clinova

// A filled button in the primary colour with an icon before its text; faded while disabled.
AbstractButton {
    id: button

    property string iconName
    property real iconSize: 18
    property int fontSize: 14
    property real radius: 20
    // Read from the colour map: a property named "on..." reads as a signal handler in QML.
    readonly property color foreground: Theme.colors.onPrimary

    horizontalPadding: 20
    verticalPadding: 10
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.Button
    Accessible.name: text

    background: Rectangle {
        radius: button.radius
        color: Theme.primary

        // Hover and press feedback.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "white"
            opacity: button.pressed ? 0.16 : (button.hovered ? 0.08 : 0)
            Behavior on opacity { NumberAnimation { duration: 120 } }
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
                size: button.iconSize
                color: button.foreground
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textFormat: Text.PlainText
                font.pixelSize: button.fontSize
                font.weight: Font.DemiBold
                color: button.foreground
            }
        }
    }
}
