import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova

// A full-width row with a switch, the label and the item's points. Tapping the row reports the
// opposite of the current value, moving the switch its new value. A ticked row is set off in the
// primary colour with a check mark at its end. The row is one tab stop: Space or Enter toggles it,
// and the keyboard focus shows as a ring around the row.
AbstractButton {
    id: control

    required property CalcFormField field

    readonly property color tint: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08)

    // A switch whose track and handle are drawn flat: no shadow layer for every row of a long
    // score.
    component FlatSwitch: Switch {
        id: toggle
        indicator: Item {
            implicitWidth: 38
            implicitHeight: 32
            x: toggle.leftPadding
            y: (toggle.height - height) / 2
            Rectangle {
                width: parent.width
                height: 14
                radius: 7
                y: (parent.height - height) / 2
                color: toggle.checked ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.5)
                                      : Qt.rgba(Theme.textSecondary.r, Theme.textSecondary.g, Theme.textSecondary.b, 0.45)
            }
            Rectangle {
                x: toggle.checked ? parent.width - width : 0
                y: (parent.height - height) / 2
                width: 20
                height: 20
                radius: 10
                color: toggle.checked ? Theme.primary : Theme.surface
                border.width: 1
                border.color: toggle.checked ? Theme.primary : Theme.divider
                Behavior on x { NumberAnimation { duration: 120 } }
            }
        }
    }

    objectName: "checkbox_" + field.fieldId
    checked: field.checked
    width: parent ? parent.width : implicitWidth
    padding: 8
    leftPadding: 4
    rightPadding: 12
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.name: field.label
    Accessible.checked: checked

    onClicked: field.formModel.setChecked(field.index, !field.checked)
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Component.onCompleted: field.takeKeptFocus(control)

    FocusRing { target: control; cornerRadius: Theme.inputRadius }

    background: Rectangle {
        radius: Theme.inputRadius
        color: control.field.checked ? control.tint : (control.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.03) : "transparent")
        border.width: 1
        border.color: control.field.checked ? Theme.primary : Theme.cardBorder
    }

    contentItem: RowLayout {
        spacing: 8

        FlatSwitch {
            objectName: "switch_" + control.field.fieldId
            // The row takes the focus; the switch is no tab stop of its own.
            focusPolicy: Qt.NoFocus
            checked: control.field.checked
            onToggled: {
                control.field.formModel.setChecked(control.field.index, checked)
                // The owner decides what is ticked: show its value again.
                checked = Qt.binding(() => control.field.checked)
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 2
            Label {
                width: parent.width
                text: control.field.label
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: control.field.checked ? Theme.primary : Theme.textPrimary
                font.weight: control.field.checked ? Font.Medium : Font.Normal
            }
            Label {
                objectName: "points_" + control.field.fieldId
                width: parent.width
                visible: control.field.pointsText !== ""
                text: control.field.pointsText
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySmallSize
                color: control.field.checked ? Theme.primary : Theme.textSecondary
            }
        }
        Icon {
            objectName: "checkMark_" + control.field.fieldId
            visible: control.field.checked
            name: "check_circle"
            size: 20
            color: Theme.primary
        }
    }
}
