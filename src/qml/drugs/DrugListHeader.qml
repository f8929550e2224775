import QtQuick
import Clinova
import Clinova.Core

// The head of the drug list: the medication tile, the title and subtitle, and the number of drugs
// in the whole catalogue.
Item {
    id: header

    property string lang: TranslationNotifier.lang
    property string countText
    readonly property string title: TranslationNotifier.t("ui.drugs", lang)
    readonly property string subtitle: TranslationNotifier.t("ui.drugsSubtitle", lang)
    readonly property string countLabel: TranslationNotifier.t("ui.drugsCount", lang)

    implicitHeight: 88

    Rectangle {
        x: 12
        y: 10
        width: parent.width - 24
        height: parent.height - 14
        radius: 14
        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, Theme.dark ? 0.14 : 0.07)

        Rectangle {
            id: tile
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 12
            color: Theme.primary
            Icon {
                anchors.centerIn: parent
                name: "medication"
                size: 24
                color: Theme.primaryForeground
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
                text: header.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 17
                font.weight: Font.Bold
                color: Theme.textPrimary
            }
            Text {
                width: parent.width
                text: header.subtitle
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
            objectName: "drugStatBadge"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "drugStatCount"
                anchors.horizontalCenter: parent.horizontalCenter
                text: header.countText
                textFormat: Text.PlainText
                font.pixelSize: 24
                font.weight: Font.Bold
                color: Theme.primary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: header.countLabel
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Theme.textSecondary
            }
        }
    }
}
