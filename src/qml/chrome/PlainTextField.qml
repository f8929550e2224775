import QtQuick
import QtQuick.Controls

// A text field whose placeholder is shown as written, never read as markup (the style's own
// placeholder reads markup and would load an image a text names). Set `placeholder`, never
// `placeholderText`; `placeholderTextColor` colours it as usual.
TextField {
    id: field

    property string placeholder

    Label {
        objectName: "plainPlaceholder"
        x: field.leftPadding
        y: field.topPadding
        width: field.width - (field.leftPadding + field.rightPadding)
        height: field.height - (field.topPadding + field.bottomPadding)
        visible: !field.length && !field.preeditText && (!field.activeFocus || field.horizontalAlignment !== Qt.AlignHCenter)
        text: field.placeholder
        textFormat: Text.PlainText
        font: field.font
        color: field.placeholderTextColor
        horizontalAlignment: field.horizontalAlignment
        verticalAlignment: field.verticalAlignment
        elide: Text.ElideRight
    }
}
