import QtQuick
import QtQuick.Controls
import Clinova

// A filter chip. A tap asks for the opposite selection through `selectRequested`; the chip
// itself changes nothing (its owner sets `selected`).
AbstractButton {
    id: chip

    property string label
    property bool selected: false
    property bool compact: false

    signal selectRequested(bool selected)

    implicitWidth: compact ? 38 : implicitContentWidth + 32
    implicitHeight: 38
    padding: 0
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.selectable: true
    Accessible.selected: selected

    Behavior on implicitWidth { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

    onClicked: selectRequested(!selected)

    background: Rectangle {
        radius: 24

        // The keyboard focus ring.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: parent.radius + 3
            color: "transparent"
            border.width: 2
            border.color: Theme.primary
            visible: chip.visualFocus
        }

        color: chip.selected ? Theme.primary
                             : (chip.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.06)
                                             : Theme.surface)
        border.width: 1.5
        border.color: chip.selected ? Theme.primary
                                    : Qt.rgba(Theme.divider.r, Theme.divider.g, Theme.divider.b, 0.5)
        Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
        Behavior on border.color { ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
    }

    contentItem: Text {
        objectName: "chipLabel"
        text: chip.label
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        font.pixelSize: 14
        font.weight: chip.selected ? Font.DemiBold : Font.Medium
        color: chip.selected ? Theme.primaryForeground
                             : Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.70)
        Behavior on color { ColorAnimation { duration: 250; easing.type: Easing.OutCubic } }
    }
}
