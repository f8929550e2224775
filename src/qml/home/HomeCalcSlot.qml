import QtQuick
import Clinova

// One cell of a calculator grid row of the home page. The slot stays while the row's cells
// change; its card follows the calculator of its column.
Loader {
    id: slot

    required property int index
    required property HomeRow row

    // A slot on its way out has index -1.
    readonly property string calculatorId: index >= 0 && index < row.cells.length ? row.cells[index] : ""
    objectName: "calcCell_" + row.section + "_" + calculatorId
    width: row.homeModel.calcCellWidth
    height: row.homeModel.calcCellHeight

    // Builds the card when the slot holds a calculator, and drops it when it holds none (an id
    // that names no calculator keeps its cell empty).
    function updateCard() {
        if (calculatorId.length === 0)
            source = ""
        else if (status === Loader.Null)
            setSource(Qt.resolvedUrl("HomeCalcTile.qml"), { slot: slot })
    }
    onCalculatorIdChanged: updateCard()
    Component.onCompleted: updateCard()
}
