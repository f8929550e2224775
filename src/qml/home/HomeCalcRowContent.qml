pragma ComponentBehavior: Bound
import QtQuick
import Clinova
import Clinova.Core

// One row of a calculator grid of the home page, built while the row is near the view: one slot
// per cell, kept while the row's cells change (a favourite added or removed). Slots come and go
// only at the row's end, so a slot whose calculator changes shows the new one in place and only
// a new slot builds a card.
Row {
    id: content

    required property HomeRow row

    leftPadding: 16
    spacing: 8

    GridSlots {
        id: slots
        count: content.row.near ? content.row.cells.length : 0
    }

    Repeater {
        model: slots
        delegate: HomeCalcSlot {
            row: content.row
        }
    }
}
