import QtQuick
import QtQuick.Controls

// A vertically scrolling column of page sections, 16 apart.
Flickable {
    id: scroller

    default property alias sections: sectionColumn.data
    property alias topPadding: sectionColumn.topPadding

    contentHeight: sectionColumn.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: sectionColumn
        width: scroller.width
        spacing: 16
    }
}
