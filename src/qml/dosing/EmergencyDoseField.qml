import QtQuick
import Clinova
import Clinova.Core

// One number field of the emergency panel, read from and reported to the panel model.
DoseNumberField {
    id: control

    required property PediatricEmergencyRegimenPanelModel panelModel
    required property int field

    key: panelModel.fieldKeys[field]
    label: panelModel.fieldLabels[field]
    suffix: panelModel.fieldSuffixes[field]
    text: panelModel.fieldTexts[field]
    error: panelModel.fieldErrors[field]
    onEdited: (text) => control.panelModel.editField(control.field, text)
    onSubmitted: control.panelModel.calculate()
}
