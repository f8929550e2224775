import QtQuick
import QtQuick.Controls
import Clinova

// One kind chip of the global search: the label and, when above 0, the count in a small pill.
// The selected chip is filled with the primary colour; a tap always selects (never toggles off).
AbstractButton {
    id: chip

    property string label
    property int count: 0
    property string countText
    property bool selected: false

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: 34
    leftPadding: 14
    rightPadding: 14
    topPadding: 0
    bottomPadding: 0
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.selectable: true
    Accessible.selected: selected

    readonly property color muted: Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.70)

    background: Rectangle {
        radius: height / 2
        color: chip.selected ? Theme.primary
                             : (chip.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.06)
                                             : Theme.surface)
        border.width: 1.5
        border.color: chip.selected ? Theme.primary : Qt.rgba(Theme.divider.r, Theme.divider.g, Theme.divider.b, 0.6)
        Behavior on color { ColorAnimation { duration: 150 } }
        Behavior on border.color { ColorAnimation { duration: 150 } }
        FocusRing { target: chip; cornerRadius: chip.height / 2 }
    }

    contentItem: Row {
        spacing: 6

        Text {
            objectName: "chipLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: chip.selected ? Font.DemiBold : Font.Medium
            color: chip.selected ? Theme.primaryForeground : chip.muted
            Behavior on color { ColorAnimation { duration: 150 } }
        }
        Rectangle {
            objectName: "chipCount"
            visible: chip.count > 0
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(20, chip.countText.length * 7 + 10)
            height: 18
            radius: 9
            color: chip.selected ? Qt.rgba(1, 1, 1, 0.25)
                                 : Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
            Text {
                anchors.centerIn: parent
                text: chip.countText
                textFormat: Text.PlainText
                font.pixelSize: 11
                font.weight: Font.Bold
                color: chip.selected ? Theme.primaryForeground : Theme.primary
            }
        }
    }
}
