import QtQuick
import Clinova.Core

// A Material icon by name, drawn from the bundled ligature font.
// "_outlined", "_rounded" and "_sharp" variants map to the base glyph.
Text {
    id: icon
    property string name
    property real size: 24

    text: IconNames.glyphName(name)
    textFormat: Text.PlainText
    font.family: "Material Icons"
    font.pixelSize: size
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    renderType: Text.QtRendering
}
