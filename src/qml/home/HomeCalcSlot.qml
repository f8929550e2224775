import QtQuick
import Clinova

// One cell of a calculator grid row of the home page. The slot stays while the row's cells
// change; its card follows the calculator of its column. A card that comes while the page is on
// screen (the slot fills, or its row is new) is built between frames and shows a frame later,
// so that the change that brought it stays short.
Loader {
    id: slot

    required property int index
    required property HomeRow row

    // A slot on its way out has index -1.
    readonly property string calculatorId: index >= 0 && index < row.cells.length ? row.cells[index] : ""
    // Whether the slot filled after it was made.
    property bool filledLater: false

    objectName: "calcCell_" + row.section + "_" + calculatorId
    width: row.homeModel.calcCellWidth
    height: row.homeModel.calcCellHeight
    asynchronous: row.madeOnScreen || filledLater

    // Builds the card when the slot holds a calculator, and drops it when it holds none (an id
    // that names no calculator keeps its cell empty).
    function updateCard() {
        if (calculatorId.length === 0)
            source = ""
        else if (status === Loader.Null)
            setSource(Qt.resolvedUrl("HomeCalcTile.qml"), { slot: slot })
    }
    onCalculatorIdChanged: {
        filledLater = true
        updateCard()
    }
    Component.onCompleted: updateCard()
}
