import QtQuick
import Clinova
import Clinova.Core

// One number field of the liquid mode, read from and reported to the screen model.
DoseNumberField {
    id: control

    required property PediatricLiquidDoseScreenModel screen
    required property int field

    key: screen.fieldKeys[field]
    label: screen.fieldLabels[field]
    suffix: screen.fieldSuffixes[field]
    text: screen.fieldTexts[field]
    error: screen.fieldErrors[field]
    onEdited: (text) => control.screen.editField(control.field, text)
    onSubmitted: control.screen.calculate()
}
