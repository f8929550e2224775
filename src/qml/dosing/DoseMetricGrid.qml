pragma ComponentBehavior: Bound
import QtQuick
import Clinova

// Result cells, label above value: two columns 8 px apart from 360 px on, else one.
Flow {
    id: grid

    // [{label, value}]
    property var cells: []
    property string keyPrefix: "metric"
    readonly property real cellWidth: width >= 360 ? (width - 8) / 2 : width

    spacing: 8

    Repeater {
        model: grid.cells
        delegate: Rectangle {
            id: cell
            required property var modelData
            required property int index
            objectName: grid.keyPrefix + "_" + index
            readonly property string label: modelData.label
            readonly property string value: modelData.value
            width: grid.cellWidth
            implicitHeight: cellColumn.implicitHeight + 20
            radius: 8
            color: Theme.dark ? Qt.rgba(1, 1, 1, 0.04) : Qt.rgba(0, 0, 0, 0.03)
            border.width: 1
            border.color: Qt.rgba(Theme.divider.r, Theme.divider.g, Theme.divider.b, 0.6)

            Column {
                id: cellColumn
                x: 12
                y: 10
                width: cell.width - 24
                spacing: 4
                Text {
                    width: parent.width
                    text: cell.label
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodySmallSize
                    color: Theme.textSecondary
                }
                Text {
                    objectName: "metricValue"
                    width: parent.width
                    text: cell.value
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
            }
        }
    }
}
