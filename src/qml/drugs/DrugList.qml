import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The lazily built list of the drug reference: the header with the catalogue's drug count, one
// card per listed drug and the site footer at the end.
ListView {
    id: list

    required property DrugListModel drugModel
    property string lang: TranslationNotifier.lang

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    model: drugModel

    header: DrugListHeader {}
    footer: SiteFooter { topPadding: 16 }
    delegate: DrugListRow {}

    // The header and the footer follow the list's width, language and count.
    onHeaderItemChanged: {
        const header = headerItem as DrugListHeader
        if (!header)
            return
        header.width = Qt.binding(() => list.width)
        header.lang = Qt.binding(() => list.lang)
        header.countText = Qt.binding(() => list.drugModel.catalogueCountText)
    }
    onFooterItemChanged: {
        const footer = footerItem as SiteFooter
        if (!footer)
            return
        footer.width = Qt.binding(() => list.width)
        footer.lang = Qt.binding(() => list.lang)
    }
}
