import QtQuick
import QtQuick.Layouts
import Clinova

// Calculate (filled in the accent colour, taking the remaining width) and Reset (outlined).
RowLayout {
    id: row

    property color accent
    property string calculateKey
    property string resetKey
    property string calculateText
    property string resetText

    signal calculate()
    signal reset()

    spacing: 10

    DoseActionButton {
        objectName: row.calculateKey
        Layout.fillWidth: true
        accent: row.accent
        iconName: "calculate"
        text: row.calculateText
        onClicked: {
            row.forceActiveFocus()
            row.calculate()
        }
    }
    DoseActionButton {
        objectName: row.resetKey
        filled: false
        accent: row.accent
        iconName: "refresh"
        text: row.resetText
        onClicked: {
            row.forceActiveFocus()
            row.reset()
        }
    }
}
