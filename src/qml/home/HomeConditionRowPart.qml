pragma ComponentBehavior: Bound
import QtQuick
import Clinova
import Clinova.Core

// One row of the conditions grid of the home page; its cards are built while the row is near
// the view.
Row {
    id: part

    required property HomeRow row

    leftPadding: 16
    spacing: 8

    Repeater {
        model: part.row.near ? part.row.cells : []
        delegate: ConditionCard {
            required property string modelData
            objectName: "conditionCard_" + modelData
            width: part.row.homeModel.conditionCellWidth
            height: part.row.homeModel.conditionCellHeight
            lang: part.row.lang
            condition: ClinicalConditions.condition(modelData)
            onTapped: part.row.conditionChosen(modelData)
            onActiveFocusChanged: if (activeFocus) part.row.revealRequested(this)
        }
    }
}
