import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The list of the assistants screen: its section headings and cards, and the site footer at the
// end.
ListView {
    id: list

    property string lang: TranslationNotifier.lang

    clip: true
    topMargin: 12
    boundsBehavior: Flickable.StopAtBounds
    keyNavigationEnabled: false
    ScrollBar.vertical: ScrollBar {}

    delegate: AssistantListRow {}
    footer: SiteFooter { topPadding: 14 }

    // The footer follows the list's width and language.
    onFooterItemChanged: {
        const footer = footerItem as SiteFooter
        if (!footer)
            return
        footer.width = Qt.binding(() => list.width)
        footer.lang = Qt.binding(() => list.lang)
    }
}
