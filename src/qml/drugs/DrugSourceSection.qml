import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The literature source of a drug: title with an open-in-new icon, the reference and the address
// on one underlined line. A click or Enter opens the address in the browser; an address that
// cannot be used does nothing.
AbstractButton {
    id: card

    // {title, reference, url, accent, tint}
    property var source: ({})
    readonly property color accent: source.accent ?? Theme.primary

    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 14
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Link
    Accessible.name: source.title ?? ""
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: UriHelper.launchWithFallback(source.url ?? "", card, UriHelper.ExternalApplication)

    background: Rectangle {
        radius: 12
        color: card.hovered ? Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.06) : Theme.card
        border.width: 1
        border.color: Theme.divider
        FocusRing { target: card; cornerRadius: 12 }
    }

    contentItem: ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Rectangle {
                implicitWidth: 32
                implicitHeight: 32
                radius: 8
                color: card.source.tint ?? "transparent"
                Icon {
                    anchors.centerIn: parent
                    name: "attachment"
                    size: 18
                    color: card.accent
                }
            }
            Text {
                Layout.fillWidth: true
                text: card.source.title ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 15
                font.weight: Font.Bold
                color: Theme.accentText(card.accent)
            }
            Icon {
                name: "open_in_new"
                size: 18
                color: card.accent
            }
        }
        Text {
            objectName: "sourceReference"
            Layout.fillWidth: true
            text: card.source.reference ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: Theme.textPrimary
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            visible: (card.source.url ?? "").length > 0
            Icon {
                name: "link"
                size: 16
                color: Theme.primary
            }
            Text {
                objectName: "sourceUrl"
                Layout.fillWidth: true
                text: card.source.url ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                font.underline: true
                color: Theme.primary
            }
        }
    }
}
