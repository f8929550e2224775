import QtQuick
import QtQuick.Controls

// A result's value, unit and label in the colours of its severity; the label is cut to fit
// `maxWidth`.
Rectangle {
    id: badge

    property string value
    property string unit
    property string label
    // The badge colours of the result's severity in the current theme.
    property color foreground
    property color background
    property color borderColor
    property real maxWidth: 300

    readonly property real naturalWidth: valueText.implicitWidth + (unitText.visible ? unitText.implicitWidth : 0)
                                         + labelText.implicitWidth

    width: Math.min(naturalWidth, maxWidth - 20) + 20
    height: Math.max(valueText.implicitHeight, labelText.implicitHeight) + 8
    radius: 6
    color: background
    border.width: 1
    border.color: borderColor

    Row {
        x: 10
        anchors.verticalCenter: parent.verticalCenter

        Label {
            id: valueText
            objectName: "badgeValue"
            anchors.verticalCenter: parent.verticalCenter
            text: badge.value
            textFormat: Text.PlainText
            font.pixelSize: 15
            font.weight: Font.ExtraBold
            color: badge.foreground
        }
        Label {
            id: unitText
            objectName: "badgeUnit"
            anchors.baseline: valueText.baseline
            visible: badge.unit.length > 0
            leftPadding: 3
            text: badge.unit
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: badge.foreground
        }
        Label {
            id: labelText
            objectName: "badgeLabel"
            anchors.baseline: valueText.baseline
            width: Math.min(implicitWidth, badge.width - 20 - valueText.width - (unitText.visible ? unitText.width : 0))
            leftPadding: 6
            text: badge.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 11
            color: badge.foreground
        }
    }
}
