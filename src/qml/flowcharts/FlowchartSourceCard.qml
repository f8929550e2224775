import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The body of a flowchart's source section: the reference as plain text, small and italic. With
// an address the text is blue with an open icon, and the whole row opens the address.
AbstractButton {
    id: card

    property string referenceText
    property string url
    property string lang: TranslationNotifier.lang
    readonly property bool linked: url.length > 0
    readonly property color blue: "#3182CE"

    implicitHeight: Math.max(implicitContentHeight, linked ? 18 : 0) + 8
    enabled: linked
    hoverEnabled: linked
    focusPolicy: linked ? Qt.StrongFocus : Qt.NoFocus
    Accessible.role: linked ? Accessible.Link : Accessible.StaticText
    Accessible.name: referenceText
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: UriHelper.launchWithFallback(url, card, UriHelper.ExternalApplication)

    HoverHandler { cursorShape: card.linked ? Qt.PointingHandCursor : Qt.ArrowCursor }

    background: Item {
        FocusRing { target: card; cornerRadius: 6 }
    }

    contentItem: Item {
        implicitHeight: children[0].implicitHeight
        Text {
            objectName: "flowchartReferenceText"
            width: parent.width - (card.linked ? 26 : 0)
            text: card.referenceText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            font.italic: true
            lineHeight: 1.45
            color: card.linked ? Theme.accentText(card.blue)
                               : Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.72)
        }
        Icon {
            objectName: "flowchartReferenceLinkIcon"
            visible: card.linked
            anchors.right: parent.right
            y: 1
            name: "open_in_new"
            size: 16
            color: card.blue
        }
    }
}
