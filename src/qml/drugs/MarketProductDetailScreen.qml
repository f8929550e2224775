pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The page of one market product: header, one profile band per drug it contains, the field card,
// the monograph card (or the components, or the scope notice), the safety texts, the equivalents
// and related products, the disclaimer and the outside source. At most 900 px wide. An id the
// catalogue does not hold shows the not-found page. Escape goes back.
PageScaffold {
    id: page

    // The product id of the route.
    property string itemId
    property alias model: product
    readonly property alias scroller: scroller
    readonly property var productHeader: product.header
    readonly property var monograph: product.monograph
    readonly property var components: product.components
    readonly property var scope: product.scope
    readonly property var source: product.source
    readonly property var safety: product.safety

    function goBack() {
        if (product.found && AppRouter.canPop)
            AppRouter.pop()
        else
            AppRouter.go("/market-products")
    }

    title: product.title
    commonActions: product.found
    appBar.leadingItem: backButton
    Keys.onEscapePressed: goBack()
    Component.onCompleted: scroller.forceActiveFocus()

    MarketProductDetailModel {
        id: product
        productId: page.itemId
        lang: page.lang
        dark: Theme.dark
        profile: PatientProfileNotifier.profile
    }

    BackButton {
        id: backButton
        objectName: "productBackButton"
        onClicked: page.goBack()
    }

    Text {
        objectName: "productNotFound"
        visible: !product.found
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        text: product.notFoundText
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: 14
        color: Theme.textSecondary
    }

    CalcScrollColumn {
        id: scroller
        objectName: "productScroller"
        visible: product.found
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 900)
        topPadding: 16
        spacing: 12
        focus: true
        Keys.onEscapePressed: page.goBack()

        RowLayout {
            x: 16
            width: scroller.width - 32
            spacing: 12
            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 44
                implicitHeight: 44
                radius: 12
                color: Qt.rgba(0x80 / 255, 0x5A / 255, 0xD5 / 255, Theme.dark ? 0.25 : 0.12)
                Icon { anchors.centerIn: parent; name: "local_pharmacy"; size: 24; color: "#805AD5" }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                TextEdit {
                    objectName: "productBrandName"
                    Layout.fillWidth: true
                    readOnly: true
                    selectByMouse: true
                    text: page.productHeader.brandName ?? ""
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 18
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
                Text {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: page.productHeader.activeIngredient ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Theme.textSecondary
                }
            }
        }

        Repeater {
            model: product.bands
            delegate: PatientProfileBand {
                required property var modelData
                x: 16
                width: scroller.width - 32
                band: modelData
            }
        }

        Rectangle {
            objectName: "productFields"
            x: 16
            width: scroller.width - 32
            implicitHeight: fieldColumn.implicitHeight + 8
            radius: 10
            color: Theme.card
            border.width: 1
            border.color: Theme.cardBorder
            Column {
                id: fieldColumn
                y: 4
                width: parent.width
                Repeater {
                    model: product.fields
                    delegate: Column {
                        id: fieldRow
                        required property var modelData
                        required property int index
                        width: fieldColumn.width
                        Rectangle {
                            visible: fieldRow.index > 0
                            width: parent.width
                            height: 1
                            color: Theme.divider
                        }
                        RowLayout {
                            width: parent.width
                            height: 40
                            spacing: 8
                            Text {
                                Layout.leftMargin: 12
                                Layout.preferredWidth: 120
                                text: fieldRow.modelData.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 13
                                color: Theme.textSecondary
                            }
                            TextEdit {
                                objectName: "fieldValue"
                                Layout.fillWidth: true
                                Layout.rightMargin: 12
                                readOnly: true
                                selectByMouse: true
                                text: fieldRow.modelData.value
                                textFormat: TextEdit.PlainText
                                font.pixelSize: 14
                                // Roboto's digits are tabular; the barcode gets the wider spacing.
                                font.letterSpacing: fieldRow.modelData.tabular ? 0.6 : 0
                                color: Theme.textPrimary
                            }
                        }
                    }
                }
            }
        }

        MarketLinkCard {
            objectName: "marketMonographCard"
            visible: page.monograph.visible === true
            x: 16
            width: scroller.width - 32
            label: page.monograph.label ?? ""
            onClicked: AppRouter.push(page.monograph.route)
        }

        Column {
            objectName: "marketComponents"
            visible: page.components.visible === true
            x: 16
            width: scroller.width - 32
            spacing: 8
            Row {
                spacing: 8
                Icon { name: "science"; size: 18; color: Theme.primary }
                Text {
                    text: page.components.title ?? ""
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
            }
            MarketNoticeCard {
                width: parent.width
                iconName: "info"
                text: page.components.note ?? ""
            }
            Repeater {
                model: page.components.cards ?? []
                delegate: MarketLinkCard {
                    required property var modelData
                    objectName: "componentCard_" + modelData.route
                    width: scroller.width - 32
                    label: modelData.label
                    onClicked: AppRouter.push(modelData.route)
                }
            }
        }

        MarketNoticeCard {
            objectName: page.scope.key ?? "marketScope"
            visible: page.scope.visible === true
            x: 16
            width: scroller.width - 32
            iconName: page.scope.icon ?? "info"
            text: page.scope.text ?? ""
        }

        MarketSafetyCard {
            visible: page.safety.visible === true
            x: 16
            width: scroller.width - 32
            safety: page.safety
        }

        Repeater {
            model: product.groups
            delegate: MarketProductGroup {
                required property var modelData
                x: 16
                width: scroller.width - 32
                entry: modelData
                moreWord: product.moreWord
                showLessText: product.showLessText
            }
        }

        MarketNoticeCard {
            objectName: "marketDisclaimer"
            x: 16
            width: scroller.width - 32
            iconName: "inventory_2"
            text: product.disclaimer
        }

        MarketLinkCard {
            objectName: "marketSourceCard"
            visible: page.source.linked === true
            x: 16
            width: scroller.width - 32
            iconName: "receipt_long"
            label: page.source.title ?? ""
            body: page.source.body ?? ""
            trailingIcon: "open_in_new"
            onClicked: UriHelper.launchWithFallback(page.source.url, page, UriHelper.ExternalApplication)
        }

        MarketNoticeCard {
            objectName: "marketSourceUnavailable"
            visible: page.source.linked === false
            x: 16
            width: scroller.width - 32
            iconName: "link_off"
            text: page.source.unavailable ?? ""
        }

        SiteFooter {
            x: 16
            width: scroller.width - 32
            lang: page.lang
        }
    }
}
