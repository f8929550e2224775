import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova

// The selected analyte of the unit converter: its name and units; a tap opens the picker.
AbstractButton {
    id: card

    property string name
    property string units

    implicitHeight: implicitContentHeight + 28
    padding: 0
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: name

    background: Rectangle {
        radius: Theme.cardRadius
        color: card.hovered ? Qt.tint(Theme.card, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.05)) : Theme.card
        border.width: Theme.cardBorderWidth
        border.color: Theme.cardBorder
    }

    contentItem: Item {
        implicitHeight: children[0].implicitHeight
        RowLayout {
            x: 16
            y: 14
            width: card.width - 32
            spacing: 14
            Rectangle {
                width: 44
                height: 44
                radius: 12
                color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.1)
                Icon {
                    anchors.centerIn: parent
                    name: "science"
                    size: 24
                    color: Theme.primary
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 3
                Text {
                    objectName: "substanceName"
                    width: parent.width
                    text: card.name
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 17
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
                Text {
                    objectName: "substanceUnits"
                    width: parent.width
                    text: card.units
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Theme.textSecondary
                }
            }
            Icon {
                name: "expand_more"
                size: 24
                color: Theme.textSecondary
            }
        }
    }
}
