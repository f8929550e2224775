pragma ComponentBehavior: Bound
import QtQuick
import Clinova

// The category chips above the catalogue of the home page.
ChipScrollRow {
    id: chipRow

    required property HomeRow row

    objectName: "categoryChips"
    height: 48
    leftPadding: 8
    rightPadding: 8
    topPadding: 6
    bottomPadding: 6
    fadeColor: Theme.page
    scrollStep: 220
    showArrows: true
    model: row.homeModel.categoryChips
    delegate: NovaChoiceChip {
        required property var modelData
        objectName: "categoryChip_" + modelData.id
        label: modelData.label
        selected: modelData.id === chipRow.row.homeModel.selectedCategory
        compact: false
        onSelectRequested: chipRow.row.homeModel.selectedCategory = modelData.id
        onActiveFocusChanged: {
            if (activeFocus) {
                chipRow.ensureVisible(this)
                chipRow.row.revealRequested(chipRow)
            }
        }
    }
}
