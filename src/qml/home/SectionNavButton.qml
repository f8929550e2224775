import QtQuick
import QtQuick.Controls
import Clinova

// A large button to one main section: a card tinted with the section's colour holding its icon in
// a tinted tile and its label (two lines at most). It rises and casts a deeper shadow while
// hovered, and shrinks slightly while pressed; the label is also its tooltip.
AbstractButton {
    id: button

    property string label
    property string iconName
    property color color: Theme.primary

    readonly property bool lifted: hovered && !pressed
    readonly property color tint: Theme.dark ? Qt.rgba(0.6 + 0.4 * color.r, 0.6 + 0.4 * color.g, 0.6 + 0.4 * color.b, 1)
                                             : color

    function alpha(a) {
        return Qt.rgba(color.r, color.g, color.b, a)
    }

    implicitHeight: Math.max(64, face.implicitHeight + topPadding + bottomPadding)
    padding: 12
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    text: label

    Accessible.role: Accessible.Button
    Accessible.name: label
    PlainTextToolTip {
        visible: button.hovered && button.label.length > 0
        delay: 600
        text: button.label
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    transform: Translate {
        y: button.lifted ? -1.5 : 0
        Behavior on y { NumberAnimation { duration: 140; easing.type: Easing.OutCubic } }
    }
    scale: button.pressed ? 0.97 : 1
    Behavior on scale { NumberAnimation { duration: 140; easing.type: Easing.OutCubic } }

    background: Item {
        // The shadow grows while the button is lifted.
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: button.lifted ? 4 : 2
            anchors.bottomMargin: button.lifted ? -4 : -1
            anchors.leftMargin: button.lifted ? 1 : 2
            anchors.rightMargin: button.lifted ? 1 : 2
            radius: 14
            color: button.alpha(Theme.dark ? 0.28 : 0.18)
            opacity: button.lifted ? 1 : 0.45
            Behavior on opacity { NumberAnimation { duration: 140; easing.type: Easing.OutCubic } }
            Behavior on anchors.topMargin { NumberAnimation { duration: 140; easing.type: Easing.OutCubic } }
            Behavior on anchors.bottomMargin { NumberAnimation { duration: 140; easing.type: Easing.OutCubic } }
        }
        Rectangle {
            objectName: "sectionButtonCard"
            anchors.fill: parent
            radius: 14
            color: Theme.surface
            border.width: button.visualFocus ? 2 : 1.2
            border.color: button.visualFocus ? Theme.primary : button.alpha(Theme.dark ? 0.45 : 0.30)

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: button.alpha(button.pressed ? 0.16 : (button.hovered ? 0.12 : (Theme.dark ? 0.10 : 0.07)))
                Behavior on color { ColorAnimation { duration: 140; easing.type: Easing.OutCubic } }
            }
        }
    }

    // The icon and the label (children rather than the deferred content item, so they can be named).
    Item {
        id: face
        x: button.leftPadding
        y: button.topPadding
        width: button.availableWidth
        height: button.availableHeight
        implicitHeight: Math.max(iconTile.height, labelText.implicitHeight)

        Rectangle {
            id: iconTile
            anchors.verticalCenter: parent.verticalCenter
            width: 38
            height: 38
            radius: 10
            color: button.alpha(Theme.dark ? 0.26 : 0.16)
            Icon {
                anchors.centerIn: parent
                name: button.iconName
                size: 21
                color: button.tint
            }
        }
        Text {
            id: labelText
            objectName: "sectionButtonLabel"
            anchors.verticalCenter: parent.verticalCenter
            x: iconTile.width + 12
            width: Math.max(0, parent.width - x)
            text: button.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 15
            font.weight: Font.Bold
            color: Theme.textPrimary
        }
    }
}
