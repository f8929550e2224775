import QtQuick
import QtQuick.Controls
import Clinova

// A category of the unit converter: a pill with an icon and the label; the selected one filled
// in the accent colour with white bold text, the others outlined and tinted.
AbstractButton {
    id: chip

    property string label
    property string iconName
    property bool selected: false

    implicitWidth: implicitContentWidth + 28
    implicitHeight: 38
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.selectable: true
    Accessible.selected: selected

    background: Rectangle {
        radius: height / 2
        color: chip.selected ? Theme.primary
                             : Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, chip.hovered ? 0.1 : 0.05)
        border.width: 1.5
        border.color: chip.selected ? Theme.primary : Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.3)
        Behavior on color { ColorAnimation { duration: 160; easing.type: Easing.OutCubic } }
    }

    contentItem: Item {
        implicitWidth: children[0].implicitWidth
        Row {
            anchors.centerIn: parent
            spacing: 6
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: chip.iconName
                size: 18
                color: chip.selected ? Theme.primaryForeground : Theme.primary
            }
            Text {
                objectName: "chipLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: chip.label
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: chip.selected ? Font.Bold : Font.Medium
                color: chip.selected ? Theme.primaryForeground : Theme.textPrimary
                Behavior on color { ColorAnimation { duration: 160; easing.type: Easing.OutCubic } }
            }
        }
    }
}
