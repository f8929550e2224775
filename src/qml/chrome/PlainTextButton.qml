import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A button whose text is shown as written, never read as markup (a translated or downloaded text
// may hold "<"), in the colours the style gives its own button texts. Space and Enter press it.
Button {
    id: control

    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Label {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: !control.enabled ? control.Material.hintTextColor
            : control.flat && control.highlighted ? control.Material.accentColor
            : control.highlighted ? control.Material.primaryHighlightedTextColor
            : control.Material.foreground
    }
}
