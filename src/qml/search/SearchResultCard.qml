pragma ComponentBehavior: Bound
import QtQuick
import Clinova

// The card of one global-search result: the icon box, the title with the kind badge (under the
// title when the content is narrower than 300 px), the subtitle, up to four brand chips and a
// chevron. `result` is one card map of GlobalSearchModel.groups. Releasing a press runs `tapped`.
Item {
    id: card

    required property var result
    property bool highlighted: false

    readonly property bool hovered: mouse.containsMouse
    readonly property bool pressed: mouse.pressed
    readonly property bool lit: hovered || highlighted
    readonly property color accent: result.iconColor
    readonly property color badgeColor: result.badgeColor.length > 0 ? result.badgeColor : Theme.primary
    readonly property real contentWidth: width - 24 - 40 - 12 - 22 - (brandColumn.visible ? brandColumn.width + 10 : 0)
    readonly property bool compact: contentWidth < 300

    signal tapped()

    implicitHeight: Math.max(frame.contentHeight, 64)

    function tint(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }

    // The shadow: small at rest and while pressed, larger while hovered.
    Rectangle {
        anchors.fill: frame
        anchors.topMargin: card.hovered && !card.pressed ? 4 : 1
        anchors.bottomMargin: card.hovered && !card.pressed ? -4 : -1
        radius: frame.radius
        color: Qt.rgba(0, 0, 0, Theme.dark ? 0.35 : (card.hovered && !card.pressed ? 0.10 : 0.05))
        Behavior on anchors.topMargin { NumberAnimation { duration: 120 } }
        Behavior on anchors.bottomMargin { NumberAnimation { duration: 120 } }
    }

    Rectangle {
        id: frame
        objectName: "cardFrame"
        readonly property real contentHeight: row.implicitHeight + 24
        anchors.fill: parent
        radius: 12
        color: Theme.card
        // The keyboard's highlight is drawn stronger than a hover, so that it stays visible while
        // the pointer rests on another card.
        border.width: card.highlighted ? 2.5 : 1.5
        border.color: card.highlighted ? Theme.primary : (card.hovered ? card.tint(Theme.primary, 0.6) : Theme.divider)
        Behavior on border.color { ColorAnimation { duration: 120 } }

        Row {
            id: row
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 12

            Rectangle {
                id: iconBox
                width: 40
                height: 40
                radius: 10
                anchors.verticalCenter: parent.verticalCenter
                color: card.tint(card.accent, Theme.dark ? 0.18 : 0.12)
                Icon {
                    anchors.centerIn: parent
                    name: card.result.icon
                    size: 22
                    color: card.accent
                }
            }

            Column {
                id: texts
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, card.contentWidth)
                spacing: 4

                Item {
                    width: parent.width
                    height: card.compact ? titleText.height + 4 + badge.height : Math.max(titleText.height, badge.height)

                    // The title's natural width, measured apart from the title itself: bound to its
                    // own implicit width, the title laid itself out in a loop when the card changed
                    // between its narrow and wide forms.
                    TextMetrics {
                        id: titleMetrics
                        font: titleText.font
                        text: titleText.text
                    }
                    Text {
                        id: titleText
                        objectName: "resultTitle"
                        width: card.compact ? parent.width
                                            : Math.min(Math.ceil(titleMetrics.advanceWidth), parent.width - badge.width - 8)
                        text: card.result.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: card.lit ? Theme.primary : Theme.textPrimary
                    }
                    Rectangle {
                        id: badge
                        objectName: "resultBadge"
                        x: card.compact ? 0 : titleText.width + 8
                        y: card.compact ? titleText.height + 4 : (parent.height - height) / 2
                        width: badgeText.implicitWidth + 12
                        height: 20
                        radius: 6
                        color: card.tint(card.badgeColor, 0.12)
                        Text {
                            id: badgeText
                            anchors.centerIn: parent
                            text: card.result.badgeLabel
                            textFormat: Text.PlainText
                            font.pixelSize: 10
                            font.weight: Font.Bold
                            color: Theme.accentText(card.badgeColor)
                        }
                    }
                }

                Text {
                    objectName: "resultSubtitle"
                    visible: text.length > 0
                    width: parent.width
                    text: card.result.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: Theme.textSecondary
                }
            }

            Column {
                id: brandColumn
                objectName: "brandChips"
                visible: card.result.brandNames.length > 0
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(132, Math.max(72, card.width * 0.3))
                spacing: 3

                Repeater {
                    model: card.result.brandNames
                    delegate: Rectangle {
                        required property string modelData
                        objectName: "brandChip"
                        x: brandColumn.width - width
                        width: Math.min(brandColumn.width, brandText.implicitWidth + 12)
                        height: 18
                        radius: 5
                        color: card.tint(card.accent, Theme.dark ? 0.15 : 0.10)
                        Text {
                            id: brandText
                            anchors.fill: parent
                            anchors.leftMargin: 6
                            anchors.rightMargin: 6
                            text: parent.modelData
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignRight
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 10
                            font.weight: Font.DemiBold
                            color: Theme.accentText(card.accent)
                        }
                    }
                }
            }

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_right"
                size: 22
                color: card.tint(Theme.textPrimary, 0.4)
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.tapped()
    }
}
