import QtQuick
import QtQuick.Controls
import Clinova

// One row of the references list: a kind heading, a category heading or an entry's card. A card
// whose entry has a source address opens it (click, Enter or Space); any other card is inert.
Item {
    id: row

    required property int index
    required property string kind
    required property string label
    required property string entryId
    required property string title
    required property string subtitle
    required property string categoryLabel
    required property string badgeLabel
    required property string reference
    required property string sourceUrl
    required property string icon
    required property color iconColor
    required property bool standardFormula

    readonly property bool opensSource: sourceUrl.length > 0

    signal openRequested(string url)
    signal focusEntered()

    function tint(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }

    objectName: kind === "entry" ? "referenceEntry_" + entryId
              : kind === "type" ? "referenceTypeHeader" : "referenceCategoryHeader"
    implicitHeight: kind === "type" ? typeHeader.implicitHeight + 24
                  : kind === "category" ? categoryHeader.implicitHeight + 14
                  : tile.implicitHeight + 8

    Text {
        id: typeHeader
        visible: row.kind === "type"
        x: 16
        y: 18
        width: row.width - 32
        text: row.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 13
        font.weight: Font.Black
        font.letterSpacing: 1.15
        color: Theme.primary
    }

    Text {
        id: categoryHeader
        visible: row.kind === "category"
        x: 16
        y: 10
        width: row.width - 32
        text: row.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.bodySmallSize
        font.weight: Font.ExtraBold
        font.letterSpacing: 0.55
        color: Theme.textSecondary
    }

    AbstractButton {
        id: tile
        objectName: "referenceTile"
        visible: row.kind === "entry"
        x: 16
        y: 4
        width: row.width - 32
        enabled: row.opensSource
        focusPolicy: row.opensSource ? Qt.TabFocus : Qt.NoFocus
        hoverEnabled: row.opensSource
        padding: 14
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        Accessible.role: row.opensSource ? Accessible.Link : Accessible.StaticText
        Accessible.name: row.title
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: row.openRequested(row.sourceUrl)
        onActiveFocusChanged: if (activeFocus) row.focusEntered()

        HoverHandler { cursorShape: row.opensSource ? Qt.PointingHandCursor : Qt.ArrowCursor }

        background: Rectangle {
            radius: 14
            color: tile.hovered ? Qt.tint(Theme.card, row.tint(Theme.primary, 0.04)) : Theme.card
            border.width: 1
            border.color: row.tint(Theme.divider, 0.45)
            FocusRing { target: tile; cornerRadius: 14 }
        }

        contentItem: Item {
            implicitHeight: Math.max(iconTile.height, texts.implicitHeight)

            Rectangle {
                id: iconTile
                width: 36
                height: 36
                radius: 12
                color: row.tint(row.iconColor, 0.12)
                Icon {
                    anchors.centerIn: parent
                    name: row.icon
                    size: 19
                    color: row.iconColor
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
                    text: row.title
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
                        color: row.tint(Theme.primary, 0.1)
                        Text {
                            id: badgeText
                            objectName: "referenceBadge"
                            anchors.centerIn: parent
                            text: row.badgeLabel
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.weight: Font.ExtraBold
                            color: Theme.primary
                        }
                    }
                    Text {
                        width: Math.min(implicitWidth, texts.width)
                        text: row.categoryLabel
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
                    visible: row.subtitle.length > 0
                    width: parent.width
                    text: row.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodySmallSize
                    color: Theme.textSecondary
                }
                Item { width: 1; height: 8; visible: referenceText.visible }
                Text {
                    id: referenceText
                    objectName: "referenceText"
                    visible: row.reference.length > 0
                    width: parent.width
                    text: row.reference
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    lineHeight: 1.4
                    font.pixelSize: Theme.bodySmallSize
                    font.italic: true
                    font.underline: row.opensSource
                    color: row.opensSource ? Theme.primary : Theme.textSecondary
                }
                Item { width: 1; height: 8; visible: formulaBadge.visible }
                Rectangle {
                    id: formulaBadge
                    objectName: "standardFormulaBadge"
                    visible: row.standardFormula
                    width: formulaRow.implicitWidth + 12
                    height: formulaRow.implicitHeight + 6
                    radius: 6
                    color: row.tint(Theme.textSecondary, 0.08)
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
                            text: TranslationNotifier.t("ui.standardFormula", TranslationNotifier.lang)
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
                visible: row.opensSource
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: "open_in_new_rounded"
                size: 16
                color: row.tint(Theme.primary, 0.72)
            }
        }
    }
}
