import QtQuick
import QtQuick.Layouts
import Clinova

// A tinted box with a dimmed icon and a text.
Rectangle {
    id: notice

    property string iconName: "info"
    property string text

    implicitHeight: row.implicitHeight + 24
    radius: 10
    color: Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.05)

    RowLayout {
        id: row
        x: 12
        y: 12
        width: notice.width - 24
        spacing: 10
        Icon {
            Layout.alignment: Qt.AlignTop
            name: notice.iconName
            size: 18
            color: Theme.textSecondary
        }
        Text {
            objectName: "noticeText"
            Layout.fillWidth: true
            text: notice.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: Theme.textPrimary
        }
    }
}
