import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The tile of one calculator: its icon in a tinted square, its short name, and a favourite star.
// Tapping the tile emits `tapped` (its owner opens the calculator); the star adds or removes the
// calculator from the favourites without opening it. The tile lifts while hovered and shrinks
// slightly while pressed.
Item {
    id: card

    property string calculatorId
    property string lang: TranslationNotifier.lang

    readonly property bool favorite: tile.favorite
    readonly property alias hovered: tile.hovered
    readonly property alias pressed: tile.pressed
    readonly property color accent: tile.iconColor
    readonly property color surfaceText: Theme.surfaceForeground

    signal tapped()

    implicitWidth: 168
    implicitHeight: 116

    Accessible.role: Accessible.Button
    Accessible.name: tile.shortName

    // Keyboard: Tab reaches the tile (then its star); Enter or Space opens it.
    activeFocusOnTab: true
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            card.tapped()
        }
    }

    CalcCardModel {
        id: tile
        calculatorId: card.calculatorId
        lang: card.lang
    }

    // Moves and scales the frame and its shadow together.
    Item {
        id: motion
        width: card.width
        height: card.height
        y: tile.lifted ? -2 : 0
        scale: tile.scale
        Behavior on y { NumberAnimation { duration: 130; easing.type: Easing.OutCubic } }
        Behavior on scale { NumberAnimation { duration: 130; easing.type: Easing.OutCubic } }

        // The shadow: faint at rest, deeper and wider while lifted (stronger in the dark theme).
        ShadowLayer { ring: 1; lifted: tile.lifted }
        ShadowLayer { ring: 2; lifted: tile.lifted }
        ShadowLayer { ring: 3; lifted: tile.lifted }

        Rectangle {
            id: frame
            objectName: "cardFrame"
            anchors.fill: parent
            radius: 10
            color: Theme.surface
            border.width: card.activeFocus ? 2 : 1.5
            border.color: card.activeFocus ? Theme.primary
                          : tile.highlighted ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.7)
                                             : Theme.divider
            Behavior on border.color { ColorAnimation { duration: 130; easing.type: Easing.OutCubic } }
        }

        MouseArea {
            id: tileArea
            objectName: "cardArea"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onEntered: tile.pointerEntered()
            onExited: tile.pointerLeft()
            onPressed: tile.pressBegan()
            onReleased: mouse => {
                if (tile.pressEnded(containsMouse))
                    card.tapped()
            }
            onCanceled: tile.pressCancelled()
        }

        Item {
            x: 12
            y: 12
            width: parent.width - 24
            height: 40

            Rectangle {
                objectName: "iconTile"
                width: 40
                height: 40
                radius: 6
                color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, Theme.dark ? 0.18 : 0.12)
                Icon {
                    anchors.centerIn: parent
                    name: tile.icon
                    size: 22
                    color: card.accent
                }
            }

            AbstractButton {
                id: star
                objectName: "favoriteStar"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                height: 28
                hoverEnabled: true
                Accessible.role: Accessible.CheckBox
                Accessible.checked: card.favorite
                Accessible.name: tile.shortName
                onClicked: tile.toggleFavorite()
                HoverHandler { cursorShape: Qt.PointingHandCursor }

                background: Rectangle {
                    radius: 14
                    color: card.favorite ? Qt.rgba(Theme.favoriteStar.r, Theme.favoriteStar.g, Theme.favoriteStar.b, 0.10) : "transparent"
                    border.width: star.visualFocus ? 2 : 0
                    border.color: Theme.primary
                    Behavior on color { ColorAnimation { duration: 200 } }
                }
                contentItem: Item {}

                Icon {
                    id: starIcon
                    objectName: "starIcon"
                    anchors.centerIn: parent
                    name: card.favorite ? "star_rounded" : "star_border_rounded"
                    size: 18
                    color: card.favorite ? Theme.favoriteStar
                                         : Qt.rgba(card.surfaceText.r, card.surfaceText.g, card.surfaceText.b, 0.3)
                    // A new star scales in.
                    onNameChanged: scaleIn.restart()
                    NumberAnimation {
                        id: scaleIn
                        target: starIcon
                        property: "scale"
                        from: 0.4
                        to: 1
                        duration: 200
                        easing.type: Easing.OutBack
                    }
                }
            }
        }

        Label {
            objectName: "cardName"
            x: 12
            y: 12 + 40 + 10
            width: parent.width - 24
            text: tile.shortName
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: tile.highlighted ? Theme.primary : card.surfaceText
        }
    }

    // One layer of the shadow; the outer layers spread wider and fade.
    component ShadowLayer: Rectangle {
        required property int ring
        required property bool lifted
        property real spread: ring * (lifted ? 2.5 : 1)
        x: -spread / 2
        y: (lifted ? 4 : 1.5) + spread / 3
        width: (parent ? parent.width : 0) + spread
        height: (parent ? parent.height : 0) + spread / 2
        radius: 10 + spread / 2
        color: "black"
        opacity: (lifted ? (Theme.dark ? 0.16 : 0.06) : (Theme.dark ? 0.10 : 0.035)) / ring
        Behavior on opacity { NumberAnimation { duration: 130; easing.type: Easing.OutCubic } }
        Behavior on spread { NumberAnimation { duration: 130; easing.type: Easing.OutCubic } }
    }
}
