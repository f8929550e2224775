import QtQuick
import QtQuick.Controls
import Clinova

// A text field in the theme's input decoration (fill, 6 px rounded outline, primary outline
// with the focus, error outline while `refused`), whose placeholder is shown as written, never
// read as markup (the style's own placeholder reads markup and would load an image a text
// names). Set `placeholder`, never `placeholderText`; `placeholderTextColor` colours it as usual.
// A field that draws its own box sets `background: null`.
TextField {
    id: field

    property string placeholder
    // The text is refused (shown in the error colour).
    property bool refused: false
    // Escape clears the text before it gives up the focus (search fields); otherwise Escape
    // gives up the focus and keeps the text (EditorEscape).
    property bool clearsOnEscape: false

    leftPadding: 12
    rightPadding: 12
    topPadding: 10
    bottomPadding: 10
    verticalAlignment: TextInput.AlignVCenter
    hoverEnabled: true
    selectByMouse: true
    color: refused ? Theme.error : Theme.textPrimary
    placeholderTextColor: Theme.textSecondary
    background: InputFrame {
        implicitWidth: 120
        focused: field.activeFocus
        refused: field.refused
        hovered: field.hovered
    }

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
