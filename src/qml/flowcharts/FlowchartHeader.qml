import QtQuick
import Clinova
import Clinova.Core

// The head of a flowchart page: a card tinted with the flowchart's colour holding the
// account-tree tile, the title, the subtitle and the category badge, then, when the flowchart
// has one, a divider and the overview with its links.
Rectangle {
    id: header

    required property FlowchartDetailModel detail
    property string lang: TranslationNotifier.lang
    readonly property color accent: detail.accent.length > 0 ? detail.accent : Theme.primary

    function tint(alpha) {
        return Qt.rgba(accent.r, accent.g, accent.b, alpha)
    }

    implicitHeight: column.implicitHeight + 36
    radius: 14
    color: tint(Theme.dark ? 0.14 : 0.07)
    border.width: 1
    border.color: tint(0.25)

    Column {
        id: column
        x: 18
        y: 18
        width: parent.width - 36
        spacing: 14

        Row {
            width: parent.width
            spacing: 14

            Rectangle {
                id: tile
                width: 48
                height: 48
                radius: 12
                color: header.tint(Theme.dark ? 0.26 : 0.15)
                Icon {
                    anchors.centerIn: parent
                    name: "account_tree"
                    size: 26
                    color: header.accent
                }
            }

            Column {
                width: parent.width - tile.width - 14
                spacing: 4
                Text {
                    objectName: "flowchartHeaderTitle"
                    width: parent.width
                    text: header.detail.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
                Text {
                    width: parent.width
                    visible: text.length > 0
                    text: header.detail.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Theme.textSecondary
                }
                Item {
                    width: 1
                    height: 2
                }
                Rectangle {
                    width: Math.min(categoryText.implicitWidth + 16, parent.width)
                    height: 22
                    radius: 11
                    color: header.tint(Theme.dark ? 0.24 : 0.12)
                    Text {
                        id: categoryText
                        objectName: "flowchartCategoryBadge"
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        text: header.detail.categoryLabel
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                        color: Theme.accentText(header.accent)
                    }
                }
            }
        }

        Rectangle {
            visible: header.detail.showsOverview
            x: tile.width + 14
            width: parent.width - x
            height: 1
            color: header.tint(0.3)
        }

        LinkedText {
            objectName: "flowchartOverview"
            visible: header.detail.showsOverview
            width: parent.width
            text: header.detail.showsOverview ? header.detail.overview : ""
            fromFlowchart: true
            font: Qt.font({ pixelSize: 14 })
            lineHeight: 1.55
        }
    }
}
