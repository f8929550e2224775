import QtQuick
import Clinova

// The card of one calculator in a slot of the home page's grids.
CalcCard {
    id: tile

    required property HomeCalcSlot slot

    objectName: "calcTile_" + slot.row.section + "_" + slot.calculatorId
    calculatorId: slot.calculatorId
    lang: slot.row.lang
    onTapped: slot.row.calculatorChosen(slot.calculatorId)
    onActiveFocusChanged: if (activeFocus) slot.row.revealRequested(tile)
}
