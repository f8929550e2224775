import QtQuick
import QtQuick.Controls
import Clinova

// A decimal input: digits, "." and "," only. Every change of the text reports it; a value set
// from outside replaces the text unless the text already reads as that value. A text that is no
// number, or a number outside the field's limits, shows in the error colour with the allowed range.
Column {
    id: control

    required property CalcFormField field
    readonly property bool refused: !field.formModel.numberTextAccepted(field.index, input.text)

    spacing: 4

    // The text starts as the value's text; later values resync it (typing is never rewritten).
    Component.onCompleted: input.text = field.valueText
    Connections {
        target: control.field
        function onValueTextChanged() {
            input.text = control.field.formModel.numberTextForValue(control.field.index, input.text)
        }
    }

    Label {
        width: parent.width
        text: control.field.label
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.bodySmallSize
        color: Theme.textSecondary
    }

    PlainTextField {
        id: input
        objectName: "number_" + control.field.fieldId
        width: parent.width
        placeholder: control.field.hint
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        validator: RegularExpressionValidator { regularExpression: /[0-9.,]*/ }
        leftPadding: control.field.prefixIcon !== "" ? prefix.width + 20 : 12
        rightPadding: control.field.suffix !== "" ? unit.implicitWidth + 20 : 12
        onTextEdited: control.field.formModel.editNumber(control.field.index, text)
        color: control.refused ? Theme.error : Theme.textPrimary

        Icon {
            id: prefix
            visible: control.field.prefixIcon !== ""
            name: control.field.prefixIcon
            size: 20
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.primary
            opacity: 0.6
        }
        Label {
            id: unit
            objectName: "suffix_" + control.field.fieldId
            visible: control.field.suffix !== ""
            text: control.field.suffix
            textFormat: Text.PlainText
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.textSecondary
        }
    }

    Text {
        objectName: "numberError_" + control.field.fieldId
        visible: control.refused
        width: parent.width
        text: control.field.rangeError
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.bodySmallSize
        color: Theme.error
    }
}
