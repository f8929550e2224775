import QtQuick
import Clinova
import Clinova.Core

// The head of the flowchart list, in the flowchart section's teal: the account-tree tile, the
// title and subtitle, and the number of all flowcharts of the catalogue.
Item {
    id: header

    property string lang: TranslationNotifier.lang
    property int count
    readonly property color accent: "#2C7A7B"

    implicitHeight: 92

    Rectangle {
        x: 16
        y: 12
        width: parent.width - 32
        height: parent.height - 16
        radius: 14
        color: Qt.rgba(header.accent.r, header.accent.g, header.accent.b, Theme.dark ? 0.22 : 0.09)
        border.width: 1
        border.color: Qt.rgba(header.accent.r, header.accent.g, header.accent.b, 0.25)

        Rectangle {
            id: tile
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 12
            color: header.accent
            Icon {
                anchors.centerIn: parent
                name: "account_tree"
                size: 24
                color: Theme.filledText(header.accent)
            }
        }

        Column {
            anchors.left: tile.right
            anchors.leftMargin: 12
            anchors.right: stat.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                width: parent.width
                text: TranslationNotifier.t("ui.flowcharts", header.lang)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 17
                font.weight: Font.Bold
                color: Theme.textPrimary
            }
            Text {
                width: parent.width
                text: TranslationNotifier.t("ui.flowchartsSubtitle", header.lang)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 12
                color: Theme.textSecondary
            }
        }

        Column {
            id: stat
            objectName: "flowchartStatBadge"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "flowchartStatCount"
                anchors.horizontalCenter: parent.horizontalCenter
                text: header.count
                textFormat: Text.PlainText
                font.pixelSize: 24
                font.weight: Font.Bold
                color: Theme.accentText(header.accent)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: TranslationNotifier.t("ui.flowchartsCount", header.lang)
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Theme.accentText(header.accent)
            }
        }
    }
}
