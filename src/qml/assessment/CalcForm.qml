pragma ComponentBehavior: Bound
import QtQuick
import Clinova
import Clinova.Core

// The input form of one calculator: one control per field, in the calculator's order, each
// followed by a gap of 12. The form holds no values: its owner passes the values map in and gets
// a new map through `edited` after every edit, stores it and passes it back.
Column {
    id: form

    property string calculatorId
    property string lang: TranslationNotifier.lang
    // The owner's values map (as handed out by `edited`); undefined is the empty map.
    property var values
    // Keeps typed texts and the focus for a form built anew on the same page; optional.
    property FormEntryMemory entryMemory: null
    // The form's rows, for views that look into it.
    readonly property CalcFormModel formModel: rows

    signal edited(var values)

    width: parent ? parent.width : implicitWidth
    spacing: 12
    bottomPadding: 12

    CalcFormModel {
        id: rows
        calculatorId: form.calculatorId
        lang: form.lang
        values: form.values
        entryMemory: form.entryMemory
        onEdited: (values) => form.edited(values)
    }

    // The date dialog, built on the first tap of a date field (most forms have none); null before.
    property DatePickerDialog datePicker: null

    function openDatePicker(row, title, first, last, initial) {
        if (!datePicker)
            datePicker = datePickerComponent.createObject(form)
        datePicker.row = row
        datePicker.title = title
        datePicker.returnFocusTo = Window.activeFocusItem
        datePicker.openAt(first, last, initial)
    }

    Component {
        id: datePickerComponent
        DatePickerDialog {
            property int row: -1
            objectName: "datePicker"
            lang: form.lang
            onPicked: (year, month, day) => rows.pickDate(row, year, month, day)
        }
    }

    Repeater {
        model: rows

        delegate: CalcFormField {
            width: form.width
            formModel: rows
            entryMemory: form.entryMemory
            onPickDateRequested: (first, last, initial) => form.openDatePicker(index, label, first, last, initial)
        }
    }
}
