import QtQuick
import QtQuick.Controls
import Clinova

// The card of one flowchart in its category colour: a coloured left edge, the account-tree tile,
// the title, the subtitle on at most two lines, the category pill and a chevron. Pressing shrinks
// it slightly; a completed tap (or Enter) runs `clicked`.
AbstractButton {
    id: card

    property string title
    property string subtitle
    property string categoryLabel
    property color accent: Theme.primary

    function tint(alpha) {
        return Qt.rgba(accent.r, accent.g, accent.b, alpha)
    }

    implicitHeight: implicitContentHeight + 24
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: title
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    scale: pressed ? 0.965 : 1.0
    Behavior on scale { NumberAnimation { duration: card.pressed ? 80 : 160; easing.type: Easing.InOutQuad } }

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Item {
        FocusRing { target: card; cornerRadius: 12 }

        // The soft shadow under the card (light theme).
        Rectangle {
            visible: !Theme.dark
            width: parent.width
            y: 2
            height: parent.height
            radius: 12
            color: Qt.rgba(0, 0, 0, card.hovered ? 0.09 : 0.05)
        }
        Rectangle {
            width: parent.width
            height: parent.height
            radius: 12
            color: Theme.card
            border.width: 1
            border.color: card.hovered ? card.tint(0.5) : Theme.cardBorder
            clip: true
            Rectangle {
                width: 4
                height: parent.height
                color: card.accent
            }
        }
    }

    contentItem: Item {
        implicitHeight: children[0].implicitHeight
        Row {
            x: 16
            y: 12
            width: parent.width - 28
            spacing: 12

            Rectangle {
                width: 40
                height: 40
                radius: 10
                anchors.verticalCenter: parent.verticalCenter
                color: card.tint(Theme.dark ? 0.18 : 0.12)
                Icon {
                    anchors.centerIn: parent
                    name: "account_tree"
                    size: 22
                    color: card.accent
                }
            }

            Column {
                width: parent.width - 40 - 12 - 22 - 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                Text {
                    objectName: "flowchartTitle"
                    width: parent.width
                    text: card.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
                Text {
                    objectName: "flowchartSubtitle"
                    width: parent.width
                    text: card.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: Theme.textSecondary
                }
                Rectangle {
                    width: Math.min(children[0].implicitWidth + 14, parent.width)
                    height: 20
                    radius: 10
                    color: card.tint(Theme.dark ? 0.2 : 0.1)
                    Text {
                        objectName: "flowchartCategoryPill"
                        anchors.fill: parent
                        anchors.leftMargin: 7
                        anchors.rightMargin: 7
                        text: card.categoryLabel
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 10
                        font.weight: Font.DemiBold
                        color: Theme.accentText(card.accent)
                    }
                }
            }

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_right"
                size: 22
                color: Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.4)
            }
        }
    }
}
