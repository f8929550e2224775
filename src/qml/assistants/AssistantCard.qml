import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova

// The card of one checklist or wizard: the tinted icon square in the item's colour, the title
// (with the type badge after it in a filtered list), the subtitle and a chevron. A completed tap
// or Enter runs `clicked`.
AbstractButton {
    id: card

    property string title
    property string subtitle
    property string iconName
    property color accent: Theme.primary
    property string type
    property bool showBadge: false
    property string badgeText

    // The badge's width, measured outside the content so that the title leaves room for it.
    readonly property real badgeWidth: Math.ceil(badgeMetrics.advanceWidth) + 12
    TextMetrics {
        id: badgeMetrics
        text: card.badgeText
        font.pixelSize: 10
        font.weight: Font.DemiBold
    }

    function tint(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }

    implicitHeight: Math.max(48, implicitContentHeight) + topPadding + bottomPadding
    padding: 14
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: subtitle

    background: Rectangle {
        radius: 14
        color: card.pressed ? card.tint(card.accent, 0.08) : (card.hovered ? card.tint(card.accent, 0.04) : Theme.card)
        border.width: 1
        border.color: card.tint(card.accent, card.hovered ? 0.5 : 0.25)
        FocusRing { target: card; cornerRadius: 14 }
    }

    contentItem: RowLayout {
        spacing: 14

        Rectangle {
            Layout.preferredWidth: 48
            Layout.preferredHeight: 48
            Layout.alignment: Qt.AlignVCenter
            radius: 12
            color: card.tint(card.accent, 0.15)
            Icon {
                anchors.centerIn: parent
                name: card.iconName
                size: 26
                color: card.accent
            }
        }

        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            Row {
                width: parent.width
                spacing: 8
                Text {
                    objectName: "assistantCardTitle"
                    width: Math.min(implicitWidth, parent.width - (card.showBadge ? card.badgeWidth + 8 : 0))
                    text: card.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
                AssistantTypeBadge {
                    objectName: "typeBadge"
                    width: card.badgeWidth
                    visible: card.showBadge
                    anchors.verticalCenter: parent.verticalCenter
                    type: card.type
                    text: card.badgeText
                }
            }
            Text {
                objectName: "assistantCardSubtitle"
                width: parent.width
                visible: text.length > 0
                text: card.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: Theme.textSecondary
            }
        }

        Icon {
            Layout.alignment: Qt.AlignVCenter
            name: "chevron_right_rounded"
            size: 22
            color: card.tint(Theme.textPrimary, 0.4)
        }
    }
}
