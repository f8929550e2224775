import QtQuick
import QtQuick.Controls
import Clinova

// A round accent button of the app bar: a tinted rounded square holding an icon, with an
// optional badge icon at its top right corner. `clicked` does nothing unless connected.
AbstractButton {
    id: button

    property string iconName
    property color accent: Theme.primary
    property string tooltip
    property string badgeIcon
    property bool compact: false

    readonly property real side: compact ? 34 : 36
    readonly property real sideMargin: compact ? 1 : 2
    // In the dark theme the icon is 65 % white and 35 % accent.
    readonly property color iconColor: Theme.dark
        ? Qt.rgba(0.65 + 0.35 * accent.r, 0.65 + 0.35 * accent.g, 0.65 + 0.35 * accent.b, 1)
        : accent

    implicitWidth: side + 2 * sideMargin
    implicitHeight: side
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Accessible.role: Accessible.Button
    Accessible.name: tooltip

    // The keyboard focus ring around the rounded square.
    FocusRing {
        target: button
        x: button.sideMargin - gap - border.width
        width: button.side + 2 * (gap + border.width)
        cornerRadius: 14
    }
    PlainTextToolTip {
        visible: button.hovered && button.tooltip.length > 0
        text: button.tooltip
    }

    function tint(alpha) {
        return Qt.rgba(accent.r, accent.g, accent.b, alpha)
    }

    background: Item {
        implicitWidth: button.implicitWidth
        implicitHeight: button.implicitHeight

        // The soft shadow of the accent colour under the square.
        Rectangle {
            x: button.sideMargin
            y: 2
            width: button.side
            height: button.side
            radius: 14
            color: button.tint(Theme.dark ? 0.20 : 0.14)
            opacity: button.hovered ? 1 : 0.7
        }

        Rectangle {
            x: button.sideMargin
            width: button.side
            height: button.side
            radius: 14
            border.width: 1.4
            border.color: button.tint(Theme.dark ? 0.58 : 0.42)
            gradient: Gradient {
                GradientStop { position: 0; color: button.tint(Theme.dark ? 0.34 : 0.18) }
                GradientStop { position: 1; color: button.tint(Theme.dark ? 0.16 : 0.07) }
            }

            // Press and hover feedback, inside the rounded square.
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: button.tint(button.pressed ? 0.22 : 0.10)
                opacity: button.pressed || button.hovered ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 120 } }
            }
        }
    }

    contentItem: Item {
        Icon {
            x: button.sideMargin + (button.side - size) / 2
            y: (button.side - size) / 2
            name: button.iconName
            size: button.compact ? 18 : 19
            color: button.iconColor
        }

        Rectangle {
            objectName: "accentBadge"
            visible: button.badgeIcon.length > 0
            x: button.sideMargin + button.side - width + 2
            y: -2
            width: 14
            height: 14
            radius: 7
            color: Theme.surface
            border.width: 1
            border.color: button.accent
            Icon {
                anchors.centerIn: parent
                name: button.badgeIcon
                size: 10
                color: button.accent
            }
        }
    }
}
