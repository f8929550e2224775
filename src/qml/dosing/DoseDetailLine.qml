import QtQuick
import QtQuick.Layouts
import Clinova

// One detail of a result: an icon in the accent colour, the label in bold with ":", the value.
RowLayout {
    id: line

    property string label
    property string value
    property string iconName: "info_outline"
    property color accent: Theme.primary
    readonly property string text: label + ": " + value

    spacing: 6

    Icon {
        Layout.alignment: Qt.AlignTop
        name: line.iconName
        size: 16
        color: line.accent
    }
    Text {
        Layout.alignment: Qt.AlignTop
        Layout.maximumWidth: line.width * 0.45
        text: line.label + ":"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 13
        font.weight: Font.Bold
        color: Theme.textPrimary
    }
    Text {
        objectName: "detailValue"
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true
        text: line.value
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 13
        color: Theme.textPrimary
    }
}
