import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// One row of the references list: a kind heading, a category heading or an entry's card. A card
// whose entry has a source address opens it (click, Enter or Space); any other card is inert.
Item {
    id: row

    required property int index
    required property string kind
    required property string label
    required property string entryId
    required property string title
    required property string subtitle
    required property string categoryLabel
    required property string badgeLabel
    required property string reference
    required property string sourceUrl
    required property string icon
    required property color iconColor
    required property bool standardFormula

    readonly property bool opensSource: sourceUrl.length > 0

    readonly property ListView view: ListView.view as ListView
    readonly property real inset: view ? ChromeLayout.sideInset(view.width) : 0

    function tint(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }

    x: inset
    width: view ? view.width - 2 * inset : implicitWidth

    objectName: kind === "entry" ? "referenceEntry_" + entryId
              : kind === "type" ? "referenceTypeHeader" : "referenceCategoryHeader"
    implicitHeight: kind === "type" ? typeHeader.implicitHeight + 24
                  : kind === "category" ? categoryHeader.implicitHeight + 14
                  : tile.implicitHeight + 8

    Text {
        id: typeHeader
        visible: row.kind === "type"
        x: 16
        y: 18
        width: row.width - 32
        text: row.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 13
        font.weight: Font.Black
        font.letterSpacing: 1.15
        color: Theme.primary
    }

    Text {
        id: categoryHeader
        visible: row.kind === "category"
        x: 16
        y: 10
        width: row.width - 32
        text: row.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.bodySmallSize
        font.weight: Font.ExtraBold
        font.letterSpacing: 0.55
        color: Theme.textSecondary
    }

    AbstractButton {
        id: tile
        objectName: "referenceTile"
        visible: row.kind === "entry"
        x: 16
        y: 4
        width: row.width - 32
        enabled: row.opensSource
        focusPolicy: row.opensSource ? Qt.TabFocus : Qt.NoFocus
        hoverEnabled: row.opensSource
        padding: 14
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        Accessible.role: row.opensSource ? Accessible.Link : Accessible.StaticText
        Accessible.name: row.title
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        // The list stands for the page: a failure is reported while the page is shown.
        onClicked: UriHelper.launchWithFallback(row.sourceUrl, row.view, UriHelper.ExternalApplication)
        onActiveFocusChanged: if (activeFocus && row.view) row.view.positionViewAtIndex(row.index, ListView.Contain)

        HoverHandler { cursorShape: row.opensSource ? Qt.PointingHandCursor : Qt.ArrowCursor }

        background: Rectangle {
            radius: 14
            color: tile.hovered ? Qt.tint(Theme.card, row.tint(Theme.primary, 0.04)) : Theme.card
            border.width: 1
            border.color: row.tint(Theme.divider, 0.45)
            FocusRing { target: tile; cornerRadius: 14 }
        }

        contentItem: ReferenceTileBody {
            title: row.title
            subtitle: row.subtitle
            categoryLabel: row.categoryLabel
            badgeLabel: row.badgeLabel
            reference: row.reference
            icon: row.icon
            iconColor: row.iconColor
            standardFormula: row.standardFormula
            opensSource: row.opensSource
        }
    }
}
