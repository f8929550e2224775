import QtQuick
import Clinova

// A card of the dosing screens holding a column of content with 16 px insets.
AppCard {
    id: card

    default property alias content: column.data
    property alias spacing: column.spacing

    implicitHeight: column.implicitHeight + 32

    Column {
        id: column
        x: 16
        y: 16
        width: card.width - 32
        spacing: 14
    }
}
