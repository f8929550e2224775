import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The lazily built list of the flowcharts: the header with the catalogue's flowchart count, one
// card per listed flowchart and the site footer at the end; 16 px at the sides and the bottom.
ListView {
    id: list

    required property FlowchartListModel flowchartModel
    property string lang: TranslationNotifier.lang

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    model: flowchartModel
    keyNavigationEnabled: false

    header: FlowchartListHeader {}
    footer: SiteFooter { topPadding: 16 }
    delegate: FlowchartListRow {}

    // The header and the footer follow the list's width, language and count.
    onHeaderItemChanged: {
        const header = headerItem as FlowchartListHeader
        if (!header)
            return
        header.width = Qt.binding(() => list.width)
        header.lang = Qt.binding(() => list.lang)
        header.count = Qt.binding(() => list.flowchartModel.catalogueCount)
    }
    onFooterItemChanged: {
        const footer = footerItem as SiteFooter
        if (!footer)
            return
        footer.width = Qt.binding(() => list.width)
        footer.lang = Qt.binding(() => list.lang)
    }
}
