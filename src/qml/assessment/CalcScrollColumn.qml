import QtQuick
import QtQuick.Controls

// A vertically scrolling column of page sections, 16 apart. The item that takes the keyboard
// focus inside it is scrolled into view (with room for its focus ring).
Flickable {
    id: scroller

    default property alias sections: sectionColumn.data
    property alias topPadding: sectionColumn.topPadding
    property alias spacing: sectionColumn.spacing

    readonly property Item focusedItem: Window.activeFocusItem

    // Scrolls the focused item into view when it stands in this column.
    function revealFocusedItem() {
        let inside = false
        for (let item = focusedItem; item && !inside; item = item.parent)
            inside = item === sectionColumn
        if (!inside)
            return
        const margin = 16
        const top = focusedItem.mapToItem(sectionColumn, 0, 0).y
        const bottom = top + focusedItem.height
        const maxY = Math.max(0, contentHeight - height)
        if (top - margin < contentY)
            contentY = Math.max(0, top - margin)
        else if (bottom + margin > contentY + height)
            contentY = Math.min(maxY, Math.min(top - margin, bottom + margin - height))
    }

    contentHeight: sectionColumn.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}
    // After the layout settles (a column built anew takes the focus while it is being built).
    onFocusedItemChanged: revealTimer.restart()

    Timer {
        id: revealTimer
        interval: 0
        onTriggered: scroller.revealFocusedItem()
    }

    Column {
        id: sectionColumn
        width: scroller.width
        spacing: 16
    }
}
