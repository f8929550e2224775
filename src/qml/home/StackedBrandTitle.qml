import QtQuick
import Clinova

// The logo with the product name on two lines, "Cli" in the text colour over "nova" in the
// primary colour. Scales down (never up) to fit `availableWidth` and `availableHeight`.
Item {
    id: title

    property real logoSize: 24
    property real fontSize: 13.5
    property real availableWidth: content.implicitWidth
    property real availableHeight: content.implicitHeight

    readonly property real fit: Math.min(1, availableWidth / Math.max(1, content.implicitWidth),
                                         availableHeight / Math.max(1, content.implicitHeight))

    implicitWidth: content.implicitWidth * fit
    implicitHeight: content.implicitHeight * fit
    Accessible.role: Accessible.StaticText
    Accessible.name: "Clinova"

    Row {
        id: content
        spacing: 6
        scale: title.fit
        transformOrigin: Item.TopLeft

        NovaLogoIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: title.logoSize
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            Text {
                text: "Cli"
                textFormat: Text.PlainText
                font.pixelSize: title.fontSize
                font.weight: Font.ExtraBold
                lineHeight: 0.95
                color: Theme.textPrimary
            }
            Text {
                text: "nova"
                textFormat: Text.PlainText
                font.pixelSize: title.fontSize
                font.weight: Font.ExtraBold
                lineHeight: 0.95
                color: Theme.primary
            }
        }
    }
}
