import QtQuick
import QtQuick.Controls
import Clinova

// A collapsible section of a flowchart page: a panel with a 3 px left border in the section's
// colour on a light tint of it. The header row (icon, heading, arrow) is one tap target, reached
// with Tab, that asks to toggle; the body opens and closes with a 300 ms size animation.
Item {
    id: section

    property int position
    property string title
    property string iconName
    property color accent: Theme.primary
    property bool expanded: true
    default property alias content: bodyHolder.data
    readonly property alias headerButton: header
    // The width the body's content takes (16 px in at each side).
    readonly property real bodyWidth: width - 3 - 32
    // The panel's height when open, whatever its animation shows now.
    readonly property real openHeight: header.height + bodyHolder.childrenRect.height + 16

    signal toggleRequested()

    function tint(alpha) {
        return Qt.rgba(accent.r, accent.g, accent.b, alpha)
    }

    implicitHeight: panel.height

    Rectangle {
        id: panel
        width: parent.width
        height: header.height + bodyClip.height
        radius: 8
        color: section.tint(Theme.dark ? 0.12 : 0.05)
        clip: true

        Rectangle {
            width: 3
            height: parent.height
            color: section.accent
        }

        AbstractButton {
            id: header
            objectName: "sectionHeader_" + section.position
            x: 3
            width: parent.width - 3
            height: 48
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: section.title
            Accessible.checkable: true
            Accessible.checked: section.expanded
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: section.toggleRequested()

            HoverHandler { cursorShape: Qt.PointingHandCursor }

            background: Rectangle {
                color: header.hovered ? section.tint(0.06) : "transparent"
                FocusRing { target: header; cornerRadius: 6; gap: -2 }
            }
            contentItem: Item {
                Row {
                    x: 13
                    width: parent.width - 25
                    height: parent.height
                    spacing: 10
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: section.iconName
                        size: 20
                        color: section.accent
                    }
                    Text {
                        objectName: "sectionTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 20 - 22 - 2 * parent.spacing
                        text: section.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 13
                        font.weight: Font.Bold
                        color: Theme.accentText(section.accent)
                    }
                    Icon {
                        objectName: "sectionArrow"
                        anchors.verticalCenter: parent.verticalCenter
                        name: "keyboard_arrow_up"
                        size: 22
                        color: section.accent
                        rotation: section.expanded ? 0 : 180
                        Behavior on rotation { NumberAnimation { duration: 200 } }
                    }
                }
            }
        }

        Item {
            id: bodyClip
            objectName: "sectionBody"
            x: 3
            y: header.height
            width: parent.width - 3
            height: section.expanded ? bodyHolder.childrenRect.height + 16 : 0
            clip: true
            visible: height > 0
            Behavior on height { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

            Item {
                id: bodyHolder
                x: 16
                width: section.bodyWidth
                height: childrenRect.height
            }
        }
    }
}
