import QtQuick
import Clinova
import Clinova.Core

// The inside of a reference card: the kind's icon tile, the title, the kind badge and category,
// the subtitle, the reference text (a link look when the card opens a source), the
// standard-formula badge and, when the card opens a source, the open-in-new icon.
Item {
    id: body

    property string title
    property string subtitle
    property string categoryLabel
    property string badgeLabel
    property string reference
    property string icon
    property color iconColor
    property bool standardFormula
    property bool opensSource
    property string lang: TranslationNotifier.lang

    function tint(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }

    implicitHeight: Math.max(iconTile.height, texts.implicitHeight)

    Rectangle {
        id: iconTile
        width: 36
        height: 36
        radius: 12
        color: body.tint(body.iconColor, 0.12)
        Icon {
            anchors.centerIn: parent
            name: body.icon
            size: 19
            color: body.iconColor
        }
    }

    Column {
        id: texts
        x: iconTile.width + 12
        width: parent.width - x - (openIcon.visible ? openIcon.width + 8 : 0)
        spacing: 0

        Text {
            objectName: "referenceTitle"
            width: parent.width
            text: body.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            font.weight: Font.ExtraBold
            color: Theme.textPrimary
        }
        Item { width: 1; height: 6 }
        Flow {
            width: parent.width
            spacing: 6
            Rectangle {
                width: badgeText.implicitWidth + 14
                height: badgeText.implicitHeight + 4
                radius: height / 2
                color: body.tint(Theme.primary, 0.1)
                Text {
                    id: badgeText
                    objectName: "referenceBadge"
                    anchors.centerIn: parent
                    text: body.badgeLabel
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.ExtraBold
                    color: Theme.primary
                }
            }
            Text {
                width: Math.min(implicitWidth, texts.width)
                text: body.categoryLabel
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.bodySmallSize
                font.weight: Font.Bold
                color: Theme.textSecondary
            }
        }
        Item { width: 1; height: 8; visible: subtitleText.visible }
        Text {
            id: subtitleText
            visible: body.subtitle.length > 0
            width: parent.width
            text: body.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodySmallSize
            color: Theme.textSecondary
        }
        Item { width: 1; height: 8; visible: referenceText.visible }
        Text {
            id: referenceText
            objectName: "referenceText"
            visible: body.reference.length > 0
            width: parent.width
            text: body.reference
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            lineHeight: 1.4
            font.pixelSize: Theme.bodySmallSize
            font.italic: true
            font.underline: body.opensSource
            color: body.opensSource ? Theme.primary : Theme.textSecondary
        }
        Item { width: 1; height: 8; visible: formulaBadge.visible }
        Rectangle {
            id: formulaBadge
            objectName: "standardFormulaBadge"
            visible: body.standardFormula
            width: formulaRow.implicitWidth + 12
            height: formulaRow.implicitHeight + 6
            radius: 6
            color: body.tint(Theme.textSecondary, 0.08)
            Row {
                id: formulaRow
                anchors.centerIn: parent
                spacing: 4
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "functions"
                    size: 12
                    color: Theme.textSecondary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: TranslationNotifier.t("ui.standardFormula", body.lang)
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.ExtraBold
                    color: Theme.textSecondary
                }
            }
        }
    }

    Icon {
        id: openIcon
        objectName: "openSourceIcon"
        visible: body.opensSource
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        name: "open_in_new_rounded"
        size: 16
        color: body.tint(Theme.primary, 0.72)
    }
}
