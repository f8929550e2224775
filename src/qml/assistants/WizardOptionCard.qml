import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// One answer of a wizard question: a red (pathological) or green stripe at its left edge, the
// label, and a chevron, or, for an answer that ends the walk, a flag with the "assessed" caption.
AbstractButton {
    id: card

    property string label
    property bool endsWalk: false
    property bool pathological: false
    property string lang: TranslationNotifier.lang

    readonly property color stripe: pathological ? Qt.rgba(0xF4 / 255, 0x43 / 255, 0x36 / 255, 0.55)
                                                 : Qt.rgba(0x4C / 255, 0xAF / 255, 0x50 / 255, 0.55)

    implicitHeight: Math.max(56, implicitContentHeight + 28)
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: label
    // Only a card whose focus ring shows takes Enter or Space: never an answer the user cannot
    // see focused.
    Keys.onReturnPressed: if (card.visualFocus) clicked()
    Keys.onEnterPressed: if (card.visualFocus) clicked()
    Keys.onSpacePressed: event => { event.accepted = !card.visualFocus }
    Keys.onReleased: event => { event.accepted = event.key === Qt.Key_Space && !card.visualFocus }

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: 12
        color: card.pressed ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08)
                            : (card.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.04) : Theme.surface)
        border.width: 1
        border.color: Theme.cardBorder
        clip: true
        FocusRing { target: card; cornerRadius: 12 }

        Rectangle {
            x: 1
            y: 1
            width: 5
            height: parent.height - 2
            radius: 2
            color: card.stripe
        }
    }

    contentItem: Item {
        implicitHeight: children[0].implicitHeight
        Column {
            x: 20
            width: parent.width - 20 - 40
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Text {
                objectName: "wizardOptionLabel"
                width: parent.width
                text: card.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Text {
                objectName: "wizardOptionCaption"
                visible: card.endsWalk
                width: parent.width
                text: TranslationNotifier.t("assistantUi.assessed", card.lang)
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Theme.textSecondary
            }
        }
        Icon {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: card.endsWalk ? "flag" : "chevron_right"
            size: 22
            color: card.endsWalk ? card.stripe : Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.4)
        }
    }
}
