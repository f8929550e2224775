import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The style's tooltip with its text shown as written, never read as markup. Declared inside the
// item it explains, in place of the attached ToolTip (whose shared bubble reads markup).
ToolTip {
    id: tip

    delay: 500

    contentItem: Text {
        text: tip.text
        textFormat: Text.PlainText
        font: tip.font
        wrapMode: Text.Wrap
        color: tip.Material.foreground
    }
}
