import QtQuick
import Clinova

// A notice under a message: an icon and a line of plain text, both in `color`; at the trailing
// edge (`trailing`, under the user's own message) the icon stands after the text.
Row {
    id: notice

    property string icon
    property string text
    property color color: Theme.textSecondary
    property bool trailing: false

    spacing: 6
    layoutDirection: trailing ? Qt.RightToLeft : Qt.LeftToRight

    Icon {
        name: notice.icon
        size: 16
        color: notice.color
    }
    Text {
        width: notice.width - 22
        text: notice.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: notice.trailing ? Text.AlignRight : Text.AlignLeft
        font.pixelSize: Theme.bodySmallSize
        color: Theme.accentText(notice.color)
    }
}
