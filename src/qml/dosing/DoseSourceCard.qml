import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// A guideline source of an emergency regimen: a tappable card tinted in the primary colour with
// its title in italics; a tap opens the guideline page in the system browser.
AbstractButton {
    id: card

    property string title
    property string url
    property string lang: TranslationNotifier.lang

    implicitHeight: implicitContentHeight + 20
    padding: 0
    hoverEnabled: true
    Accessible.role: Accessible.Link
    Accessible.name: title

    onClicked: UriHelper.launchWithFallback(url, card)

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: 10
        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b,
                       card.pressed ? 0.14 : (card.hovered ? 0.1 : 0.06))
        border.width: 1
        border.color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.2)
    }

    contentItem: Item {
        implicitHeight: children[0].implicitHeight
        Row {
            x: 12
            y: 10
            width: card.width - 24
            spacing: 10
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "verified"
                size: 18
                color: Theme.primary
            }
            Text {
                objectName: "sourceTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 56
                text: card.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                font.italic: true
                color: Theme.primary
            }
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "open_in_new"
                size: 16
                color: Theme.primary
            }
        }
    }
}
