import QtQuick
import QtQuick.Controls
import Clinova

// A decimal input that keeps every character typed or pasted into it (a space or a sign dropped
// would make "7 0" or "-70" another number). Every change of the text reports it; a value set
// from outside replaces the text unless the text already reads as that value. A number outside
// the field's limits shows in the error colour with the allowed range, a text that is no number
// ("5 kg", "1 5") with the request for a number, a thousands-grouped number with the request to
// write it without the separator. The text is read in the form's language, and read again when
// the language changes (a text refused in the language it was typed in stays refused until it is
// edited).
// The unit stands on the text's baseline; the text starts after the prefix icon, the box at the
// same left edge as every other field.
Column {
    id: control

    required property CalcFormField field
    // Follows the language too ("1.500" is 1.5 in English and refused in German), and the limits,
    // which may follow another field's choice (the range error changes with them).
    readonly property string error: field.formModel.lang.length >= 0 && field.rangeError.length >= 0
                                    ? field.formModel.numberTextError(field.index, input.text) : ""
    readonly property bool refused: error !== ""

    spacing: 4

    // The text starts as the value's text, or as typed on an earlier form of the same page while
    // that still reads as the value; later values resync it (typing is never rewritten).
    Component.onCompleted: {
        const memory = control.field.entryMemory
        input.text = memory ? control.field.formModel.numberTextForValue(control.field.index,
                                                                      memory.typedText(control.field.fieldId, control.field.valueText))
                            : control.field.valueText
        control.field.takeKeptFocus(input)
    }
    Connections {
        target: control.field
        function onValueTextChanged() {
            input.text = control.field.formModel.numberTextForValue(control.field.index, input.text)
        }
    }
    Connections {
        target: control.field.formModel
        function onLangChanged() {
            control.field.formModel.rereadNumber(control.field.index, input.text)
        }
    }
    // A form sharing the entry carried its text in (the combined assessment).
    Connections {
        target: control.field.entryMemory
        function onTextCarried(fieldId) {
            if (fieldId === control.field.fieldId)
                input.text = control.field.formModel.numberTextForValue(control.field.index, input.text)
        }
    }
    // New limits (a new hint; the language leaves it as it is) may read the text by another rule
    // ("7.000" is ambiguous up to 1000, 7 up to 20).
    Connections {
        target: control.field
        function onHintChanged() {
            control.field.formModel.rereadNumber(control.field.index, input.text)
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
        leftPadding: control.field.prefixIcon !== "" ? 12 + prefix.width + 8 : 12
        rightPadding: control.field.suffix !== "" ? unit.implicitWidth + 20 : 12
        refused: control.refused
        Accessible.name: control.field.label
        onTextEdited: control.field.formModel.editNumber(control.field.index, text)

        Icon {
            id: prefix
            visible: control.field.prefixIcon !== ""
            name: control.field.prefixIcon
            size: 20
            x: 12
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
            // On the typed text's baseline.
            anchors.baseline: parent.baseline
            font.pixelSize: input.font.pixelSize - 1
            color: Theme.textSecondary
        }
    }

    Text {
        objectName: "numberError_" + control.field.fieldId
        visible: control.refused
        width: parent.width
        text: control.error
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.bodySmallSize
        color: Theme.error
    }
}
