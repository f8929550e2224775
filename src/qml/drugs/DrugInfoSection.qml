pragma ComponentBehavior: Bound
import QtQuick
import Clinova

// One section of the drug page: a card with an icon tile in the section's tint, the bold title in
// its accent and the text in the inline markup with link pills (each reachable with Tab). The spot
// note has warm card colours of its own.
Rectangle {
    id: section

    // A monograph section of the drug page's model ({key, title, chunks, icon, accentLight,
    // accentDark, tintLight, tintDark, spotNote}), which sets the properties below.
    property var entry: null

    objectName: entry ? "section_" + entry.key : ""
    property string title: entry ? entry.title : ""
    // The text in the inline markup, in pieces laid out one after another.
    property var chunks: entry ? entry.chunks : []
    property string iconName: entry ? entry.icon : ""
    property color accent: entry ? (Theme.dark ? entry.accentDark : entry.accentLight) : Theme.primary
    property color tint: entry ? (Theme.dark ? entry.tintDark : entry.tintLight) : "transparent"
    property bool spotNote: entry ? entry.spotNote : false
    // Views under the text (brand-name chips, product rows).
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
                color: Theme.accentText(section.accent)
            }
        }

        // The first piece comes with the section; the others are laid out over the next frames.
        Repeater {
            model: section.chunks
            delegate: Loader {
                id: piece
                required property string modelData
                required property int index
                width: content.width
                asynchronous: piece.index >= 1
                Component.onCompleted: setSource(Qt.resolvedUrl("../chrome/LinkedText.qml"), {
                    objectName: "sectionText_" + piece.index,
                    text: piece.modelData,
                    measuresWidth: false,
                    keyboardLinks: true,
                    lineHeight: 1.25
                })
            }
        }

        Column {
            id: extra
            width: parent.width
            spacing: 8
        }
    }
}
