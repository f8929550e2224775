pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova

// A wrapping row of choice chips, one per option. Tapping a chip chooses its option; tapping the
// chosen chip again clears the field.
Column {
    id: control

    required property CalcFormField field
    // [{index, label}] in option order

    spacing: 6

    Label {
        width: parent.width
        text: control.field.label
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.bodySmallSize
        color: Theme.textSecondary
    }

    Flow {
        width: parent.width
        spacing: 8

        Repeater {
            model: control.field.options

            delegate: AbstractButton {
                id: chip
                required property var modelData
                required property int index
                readonly property bool selected: index === control.field.selectedIndex

                objectName: "chip_" + control.field.fieldId + "_" + index
                width: Math.min(implicitWidth, control.width)
                padding: 8
                leftPadding: 12
                rightPadding: 12
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                Accessible.role: Accessible.Button
                Accessible.name: modelData.label
                Accessible.selectable: true
                Accessible.selected: selected
                onClicked: control.field.formModel.tapChip(control.field.index, index)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                Component.onCompleted: control.field.takeKeptFocus(chip)

                FocusRing { target: chip; cornerRadius: 8 }

                background: Rectangle {
                    radius: 8
                    color: chip.selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.14)
                                         : (chip.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.05)
                                                         : Theme.card)
                    border.width: chip.selected ? 1.5 : 1
                    border.color: chip.selected ? Theme.primary : Theme.inputBorder
                }
                contentItem: Label {
                    text: chip.modelData.label
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodyMediumSize
                    font.weight: chip.selected ? Font.DemiBold : Font.Normal
                    color: chip.selected ? Theme.primary : Theme.textPrimary
                }
            }
        }
    }
}
