import QtQuick
import Clinova

// A flat card: the theme's card colour, 10 px corners and a 1.5 px border drawn inside.
Rectangle {
    color: Theme.card
    radius: Theme.cardRadius
    border.width: Theme.cardBorderWidth
    border.color: Theme.cardBorder
}
