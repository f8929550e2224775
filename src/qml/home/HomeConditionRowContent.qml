pragma ComponentBehavior: Bound
import QtQuick
import Clinova
import Clinova.Core

// One row of the conditions grid of the home page; its cards are built while the row is near
// the view.
Row {
    id: content

    required property HomeRow row

    leftPadding: 16
    spacing: 8

    Repeater {
        model: content.row.near ? content.row.cells : []
        delegate: ConditionCard {
            required property string modelData
            objectName: "conditionCard_" + modelData
            width: content.row.homeModel.conditionCellWidth
            height: content.row.homeModel.conditionCellHeight
            lang: content.row.lang
            condition: ClinicalConditions.condition(modelData)
            onTapped: content.row.conditionChosen(modelData)
            onActiveFocusChanged: if (activeFocus) content.row.revealRequested(this)
        }
    }
}
