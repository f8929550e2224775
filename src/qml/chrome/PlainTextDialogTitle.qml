import QtQuick
import QtQuick.Controls

// A dialog's title as the style lays it out, with the text shown as written, never read as
// markup. Use as the dialog's header: `header: PlainTextDialogTitle { text: dialog.title }`.
Label {
    visible: text !== ""
    textFormat: Text.PlainText
    elide: Text.ElideRight
    padding: 24
    bottomPadding: 0
    font.bold: true
    font.pixelSize: 16
}
