import QtQuick
import Clinova

// The main number of a dosing result in large type, on a box tinted in the mode's colour: a
// label above, and the line below that qualifies the number (what the volume holds).
Rectangle {
    id: box

    property string label
    property string value
    property string valueKey
    property string secondary
    property string secondaryKey
    property alias tone: family.name

    DoseTone { id: family }

    implicitHeight: column.implicitHeight + 28
    radius: 12
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.rgba(family.base.r, family.base.g, family.base.b, Theme.dark ? 0.22 : 0.14) }
        GradientStop { position: 1; color: Qt.rgba(family.base.r, family.base.g, family.base.b, Theme.dark ? 0.08 : 0.04) }
    }
    border.width: 1
    border.color: family.border

    Column {
        id: column
        x: 16
        y: 14
        width: box.width - 32
        spacing: 4
        Text {
            width: parent.width
            text: box.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: family.text
        }
        Text {
            objectName: box.valueKey
            width: parent.width
            text: box.value
            textFormat: Text.PlainText
            // The number and its unit stay on one line; narrow windows get smaller figures.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 16
            font.pixelSize: 30
            font.weight: Font.Bold
            color: Theme.textPrimary
        }
        Text {
            objectName: box.secondaryKey
            visible: box.secondary.length > 0
            width: parent.width
            text: box.secondary
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: family.text
        }
    }
}
