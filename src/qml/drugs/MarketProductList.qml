import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The lazily built list of the market products: the header with the subtitle and the count, one
// row per letter header or product (rows are reused while scrolling), and the site footer.
ListView {
    id: list

    required property MarketProductsModel productsModel
    property string lang: TranslationNotifier.lang
    property string subtitle

    clip: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    model: productsModel

    header: MarketProductsListHeader {}
    footer: SiteFooter { topPadding: 16 }
    delegate: MarketProductListRow {}

    // A new filter (and the list shown anew) starts at the header.
    onVisibleChanged: if (visible) positionViewAtBeginning()
    Connections {
        target: list.productsModel
        function onModelReset() { list.positionViewAtBeginning() }
    }

    // The header and the footer follow the list's width, texts and count.
    onHeaderItemChanged: {
        const header = headerItem as MarketProductsListHeader
        if (!header)
            return
        header.width = Qt.binding(() => list.width)
        header.subtitle = Qt.binding(() => list.subtitle)
        header.countText = Qt.binding(() => list.productsModel.countText)
    }
    onFooterItemChanged: {
        const footer = footerItem as SiteFooter
        if (!footer)
            return
        footer.width = Qt.binding(() => list.width)
        footer.lang = Qt.binding(() => list.lang)
    }
}
