import QtQuick
import Clinova

// One section of the drug page: a card with an icon tile in the section's tint, the bold title in
// its accent and the text in the inline markup with link pills (each reachable with Tab). The spot
// note has warm card colours of its own.
Rectangle {
    id: section

    property string title
    property string text
    property string iconName
    property color accent
    property color tint
    property bool spotNote: false
    // Replaces the text view (brand-name chips, product rows) when set.
    default property alias body: extra.data

    implicitHeight: content.implicitHeight + 28
    radius: 12
    color: spotNote ? (Theme.dark ? "#2D1800" : "#FFF8F0") : Theme.card
    border.width: 1
    border.color: spotNote ? (Theme.dark ? Qt.rgba(0x6D / 255, 0x3A / 255, 0, 0.7) : "#FFCC80") : Theme.divider

    Column {
        id: content
        x: 14
        y: 14
        width: section.width - 28
        spacing: 10

        Row {
            spacing: 10
            width: parent.width
            Rectangle {
                width: 32
                height: 32
                radius: 8
                color: section.tint
                Icon {
                    anchors.centerIn: parent
                    name: section.iconName
                    size: 18
                    color: section.accent
                }
            }
            Text {
                objectName: "sectionTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 42
                text: section.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                font.weight: Font.Bold
                color: section.accent
            }
        }

        LinkedText {
            objectName: "sectionText"
            visible: extra.children.length === 0
            width: parent.width
            text: visible ? section.text : ""
            keyboardLinks: true
            font.pixelSize: 14
            lineHeight: 1.25
        }

        Column {
            id: extra
            width: parent.width
            spacing: 8
        }
    }
}
