pragma ComponentBehavior: Bound
import QtQuick
import Clinova

// One row of a calculator grid of the home page, built while the row is near the view: one slot
// per column, kept while the row's cells change (a favourite added or removed), so that a slot
// whose calculator changes shows the new one in place and only a slot that fills builds a card.
Row {
    id: part

    required property HomeRow row

    leftPadding: 16
    spacing: 8

    Repeater {
        model: part.row.near ? part.row.homeModel.calcColumns : 0
        delegate: HomeCalcSlot {
            row: part.row
        }
    }
}
