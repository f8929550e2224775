pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova

// The jump menu of a flowchart page: a teal tile in the app bar whose menu, 40 px below it, lists
// the sections that show (the source last), each with its colour bar, a check mark while it is
// open, and its heading. Choosing an entry emits `chosen` with the section's position.
AbstractButton {
    id: button

    // [{position, title, color, checked}]
    property var entries: []
    property string tooltip
    readonly property color teal: "#319795"
    readonly property alias menu: menu

    signal chosen(int position)

    implicitWidth: 38
    implicitHeight: 34
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: tooltip
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: menu.open()

    PlainTextToolTip {
        visible: button.hovered && !menu.visible
        text: button.tooltip
    }

    background: Item {
        FocusRing { target: button; x: 2 - gap - border.width; width: 34 + 2 * (gap + border.width); cornerRadius: 12 }
        Rectangle {
            x: 2
            width: 34
            height: 34
            radius: 10
            border.width: 1.4
            border.color: Qt.rgba(button.teal.r, button.teal.g, button.teal.b, Theme.dark ? 0.7 : 0.55)
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(button.teal.r, button.teal.g, button.teal.b, Theme.dark ? 0.34 : 0.18) }
                GradientStop { position: 1; color: Qt.rgba(button.teal.r, button.teal.g, button.teal.b, Theme.dark ? 0.16 : 0.06) }
            }
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: Qt.rgba(button.teal.r, button.teal.g, button.teal.b, button.pressed ? 0.2 : (button.hovered ? 0.1 : 0))
            }
        }
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            name: "list"
            size: 19
            color: Theme.dark ? Qt.lighter(button.teal, 1.5) : button.teal
        }
    }

    Menu {
        id: menu
        objectName: "flowchartJumpMenu"
        y: 40
        x: button.width - width
        width: 260
        topPadding: 6
        bottomPadding: 6

        background: Rectangle {
            implicitWidth: 260
            radius: 12
            color: Theme.surface
            border.width: 1
            border.color: Theme.cardBorder
        }

        Repeater {
            model: button.entries
            delegate: MenuItem {
                id: entry
                required property var modelData
                objectName: "jumpEntry_" + modelData.position
                height: 48
                Accessible.name: modelData.title
                onTriggered: button.chosen(modelData.position)
                contentItem: Row {
                    spacing: 10
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 4
                        height: 18
                        radius: 2
                        color: entry.modelData.color
                    }
                    Icon {
                        objectName: "jumpCheck"
                        anchors.verticalCenter: parent.verticalCenter
                        name: "check"
                        size: 18
                        color: entry.modelData.color
                        opacity: entry.modelData.checked ? 1 : 0
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: entry.availableWidth - 4 - 18 - 2 * parent.spacing
                        text: entry.modelData.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 14
                        color: Theme.textPrimary
                    }
                }
            }
        }
    }
}
