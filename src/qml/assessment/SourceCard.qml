import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The literature source under a result: a tinted box headed "Source", with the reference text
// (or the address, on one elided line with the whole address as its tooltip). With an address
// the whole card opens it.
AbstractButton {
    id: card

    property string lang: TranslationNotifier.lang
    property string referenceText
    property string url
    // The text is the address itself: one elided line, the whole address in the tooltip.
    property bool addressOnly: false

    readonly property bool linked: url.length > 0

    implicitHeight: implicitContentHeight + 24
    enabled: linked
    hoverEnabled: linked
    Accessible.role: linked ? Accessible.Link : Accessible.StaticText
    Accessible.name: TranslationNotifier.t("ui.source", lang)
    focusPolicy: linked ? Qt.StrongFocus : Qt.NoFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    FocusRing { target: card; cornerRadius: 10 }

    onClicked: UriHelper.launchWithFallback(url, card, UriHelper.ExternalApplication)

    HoverHandler { cursorShape: card.linked ? Qt.PointingHandCursor : Qt.ArrowCursor }

    PlainTextToolTip {
        objectName: "sourceAddressTip"
        visible: card.linked && card.hovered
        // The address as the card shows it (decoded), whole.
        text: card.addressOnly ? card.referenceText : card.url
    }

    background: Rectangle {
        radius: 10
        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b,
                       card.pressed ? 0.12 : (card.hovered ? 0.08 : 0.05))
        border.width: 1
        border.color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.15)
    }

    contentItem: Item {
        implicitHeight: children[0].implicitHeight
        Column {
            x: 14
            y: 12
            width: card.width - 28
            spacing: 6

            Item {
                width: parent.width
                height: 20
                Row {
                    spacing: 6
                    anchors.verticalCenter: parent.verticalCenter
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "verified_outlined"
                        size: 16
                        color: Theme.primary
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: TranslationNotifier.t("ui.source", card.lang)
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: Theme.primary
                    }
                }
                Icon {
                    objectName: "sourceLinkIcon"
                    visible: card.linked
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    name: "open_in_new_rounded"
                    size: 16
                    color: Theme.primary
                }
            }
            Label {
                objectName: "sourceText"
                width: parent.width
                visible: text.length > 0
                text: card.referenceText
                textFormat: Text.PlainText
                wrapMode: card.addressOnly ? Text.NoWrap : Text.Wrap
                maximumLineCount: card.addressOnly ? 1 : 1000
                elide: card.addressOnly ? Text.ElideRight : Text.ElideNone
                font.pixelSize: Theme.bodySmallSize
                font.italic: true
                color: card.linked ? Theme.primary : Theme.textSecondary
            }
        }
    }
}
