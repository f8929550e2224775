import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// One row of the market products list: a letter header (the letter and a divider), or a product
// card with its ATC group badge, brand name and active ingredient, the monograph mark, the ATC
// code pill and a chevron; a click opens the product. Rows are reused as the list scrolls.
Item {
    id: row

    required property string kind
    required property string letter
    required property string productId
    required property string brandName
    required property string activeIngredient
    required property string atcCode
    required property string badge
    required property string groupColor
    required property bool hasMonograph
    readonly property string monographTip: TranslationNotifier.tFallback("ui.marketProductHasMonograph", "Monografi var",
                                                                         TranslationNotifier.lang)

    readonly property bool isLetter: kind === "letter"
    readonly property color group: groupColor.length > 0 ? groupColor : Theme.textSecondary

    width: ListView.view ? ListView.view.width : 0
    implicitHeight: isLetter ? 36 : 64

    function tint(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }

    RowLayout {
        visible: row.isLetter
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 10
        Text {
            objectName: "letterHeader"
            text: row.letter
            textFormat: Text.PlainText
            font.pixelSize: 16
            font.weight: Font.Bold
            color: Theme.primary
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.divider
        }
    }

    AbstractButton {
        id: card
        objectName: "marketProductCard_" + row.productId
        visible: !row.isLetter
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 3
        anchors.bottomMargin: 3
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Link
        Accessible.name: row.brandName
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: AppRouter.push("/market-products/" + row.productId)

        background: Rectangle {
            radius: 10
            color: card.hovered ? row.tint(row.group, 0.06) : Theme.card
            border.width: 1
            border.color: Theme.cardBorder
            FocusRing { target: card; cornerRadius: 10 }
        }

        RowLayout {
            anchors.fill: parent
            spacing: 10
            Rectangle {
                Layout.leftMargin: 10
                implicitWidth: 34
                implicitHeight: 34
                radius: 8
                color: row.tint(row.group, Theme.dark ? 0.30 : 0.15)
                Text {
                    anchors.centerIn: parent
                    text: row.badge
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: Theme.accentText(row.group)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: row.brandName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
                Text {
                    Layout.fillWidth: true
                    visible: row.activeIngredient.length > 0
                    text: row.activeIngredient
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: Theme.textSecondary
                }
            }
            Icon {
                visible: row.hasMonograph
                name: "menu_book"
                size: 18
                color: Theme.primary
                HoverHandler { id: bookHover }
                PlainTextToolTip {
                    visible: bookHover.hovered
                    text: row.monographTip
                }
            }
            Rectangle {
                visible: row.atcCode.length > 0
                implicitWidth: codeText.implicitWidth + 14
                implicitHeight: 22
                radius: 11
                color: row.tint(row.group, Theme.dark ? 0.24 : 0.12)
                Text {
                    id: codeText
                    anchors.centerIn: parent
                    text: row.atcCode
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: Theme.accentText(row.group)
                }
            }
            Icon {
                Layout.rightMargin: 8
                name: "chevron_right"
                size: 20
                color: Theme.textSecondary
            }
        }
    }
}
