import QtQuick
import Clinova
import Clinova.Core

// One row of the calculator form: its roles, and the control of its field type, which reads them
// from this row.
Loader {
    id: field

    required property CalcFormModel formModel
    // Typed texts and focus kept across forms of one page; null for none.
    property FormEntryMemory entryMemory: null
    required property int index
    required property string fieldId
    required property string fieldType
    required property string label
    required property string hint
    required property string rangeError
    required property string prefixIcon
    required property string suffix
    required property var options
    required property string pointsText
    required property string valueText
    required property int selectedIndex
    required property bool checked
    required property int dateFirst
    required property int dateLast
    required property int dateInitial

    // Gives a control the focus (and a text control its caret) when the form that stood before
    // this one had it there.
    function takeKeptFocus(control) {
        if (!entryMemory || entryMemory.focusedField === "" || entryMemory.focusedField !== control.objectName)
            return
        const caret = entryMemory.cursorPosition
        if (control["cursorPosition"] !== undefined) {
            control.forceActiveFocus()
            control["cursorPosition"] = Math.min(caret, control["length"])
        } else {
            control.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    // A date control asks for the picker: its range and start, as yyyymmdd.
    signal pickDateRequested(int first, int last, int initial)

    // The control of the field's type, given this row; each row keeps its type while it lives.
    Component.onCompleted: {
        const controls = {
            "number": "CalcNumberField.qml",
            "select": "CalcSelectField.qml",
            "select3": "CalcSelect3Field.qml",
            "checkbox": "CalcCheckboxField.qml",
            "date": "CalcDateField.qml"
        }
        if (controls[fieldType] !== undefined)
            setSource(controls[fieldType], { "field": field })
    }
}
