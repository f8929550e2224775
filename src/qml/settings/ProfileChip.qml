import QtQuick
import QtQuick.Controls
import Clinova

// A chip of the patient profile card: filled with the profile purple when selected, with a check
// mark before the label unless compact. A tap asks for the opposite through `selectRequested`.
// Its width does not change with the selection: the check mark's room is kept, split on both
// sides of the label while it is not shown, so the row never reflows under the pointer.
AbstractButton {
    id: chip

    property string label
    property bool selected: false
    property bool compact: false
    readonly property color purple: "#6B46C1"
    readonly property color purpleText: Theme.dark ? "#D6BCFA" : purple

    signal selectRequested(bool selected)

    implicitHeight: compact ? 32 : 34
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    leftPadding: compact ? 12 : 10
    rightPadding: 12
    topPadding: 0
    bottomPadding: 0
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.CheckBox
    Accessible.name: label
    Accessible.checked: selected
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: selectRequested(!selected)

    background: Rectangle {
        radius: 8
        color: chip.selected ? Qt.rgba(chip.purple.r, chip.purple.g, chip.purple.b, 0.16)
                             : chip.hovered ? Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.05)
                                            : "transparent"
        border.width: 1
        border.color: chip.selected ? Qt.rgba(chip.purple.r, chip.purple.g, chip.purple.b, 0.5) : Theme.divider
        Behavior on color { ColorAnimation { duration: 150 } }
        FocusRing { target: chip; cornerRadius: 8 }
    }

    // The check mark and its gap (none for compact chips), and the label at its selected (heavier)
    // weight, whichever weight it shows.
    readonly property real markRoom: compact ? 0 : 22
    readonly property real labelRoom: Math.ceil(selectedMetrics.advanceWidth)

    TextMetrics {
        id: selectedMetrics
        font.pixelSize: 13
        font.weight: Font.DemiBold
        text: chip.label
    }

    contentItem: Item {
        implicitWidth: chip.markRoom + chip.labelRoom
        implicitHeight: childrenRect.height

        Icon {
            visible: chip.selected && !chip.compact
            anchors.verticalCenter: parent.verticalCenter
            name: "check_rounded"
            size: 16
            color: chip.purpleText
        }
        Text {
            objectName: "chipLabel"
            x: (chip.selected ? chip.markRoom : chip.markRoom / 2) + (chip.labelRoom - implicitWidth) / 2
            anchors.verticalCenter: parent.verticalCenter
            text: chip.label
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.weight: chip.selected ? Font.DemiBold : Font.Medium
            color: chip.selected ? chip.purpleText : Theme.textPrimary
        }
    }
}
