import QtQuick
import Clinova

// The frame of every settings card: the card look at the page's width, its children in a
// left-aligned column 16 px inside.
AppCard {
    id: card

    default property alias content: column.data
    property real padding: 16

    implicitHeight: column.implicitHeight + 2 * padding

    Column {
        id: column
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
    }
}
