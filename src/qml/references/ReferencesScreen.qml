import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The sources cited by calculators, drugs, flowcharts, checklists and wizards: a search field and
// kind chips over the entries grouped by kind and category. An entry with a source address opens
// it in the browser. The query and the filter live while the page is open.
PageScaffold {
    id: page

    property alias model: references
    readonly property alias list: listView
    readonly property real inset: ChromeLayout.sideInset(width)

    title: TranslationNotifier.t("ui.references", lang)
    fullWidth: true
    commonActions: false
    appBar.titleItem: appBarTitle

    ReferencesScreenModel {
        id: references
        lang: page.lang
        gateActive: IosCalculatorGateProvider.active
    }

    Row {
        id: appBarTitle
        spacing: 10
        AccentIcon {
            anchors.verticalCenter: parent.verticalCenter
            iconName: "library_books_rounded"
            badge: "verified_rounded"
            accent: "#B7791F"
            borderAlpha: 0.42
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: page.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: Theme.appBarTitleSize
            font.weight: Font.Bold
            color: Theme.appBarForeground
        }
    }

    ListView {
        id: listView
        objectName: "referenceList"
        anchors.fill: parent
        topMargin: 8
        bottomMargin: 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        keyNavigationEnabled: false
        // Rows are built when they come into view, never ahead: the rows built ahead are built
        // asynchronously, and a key typed meanwhile resets the rows under them, which the view
        // logged ("DelegateModel::cancel: index out range").
        cacheBuffer: 0
        // No current row: a current row would take the focus from the search field in the header
        // each time the rows change.
        currentIndex: -1
        model: references

        header: ReferenceHeader {}
        delegate: ReferenceListRow {}
        footer: ReferenceListFooter {}

        // The header stands above the first row, at -height. While any of it is in view, the view
        // shows all of it, also when its height changes.
        function showHeader() {
            if (headerItem)
                contentY = -headerItem.height - topMargin
        }
        Connections {
            target: listView.headerItem
            function onHeightChanged() {
                if (listView.contentY < 0)
                    listView.showHeader()
            }
        }

        // The header and the footer follow the page's width, language and matches.
        onHeaderItemChanged: {
            const header = headerItem as ReferenceHeader
            if (!header)
                return
            header.x = Qt.binding(() => page.inset)
            header.width = Qt.binding(() => listView.width - 2 * page.inset)
            header.lang = Qt.binding(() => page.lang)
            header.model = references
        }
        onFooterItemChanged: {
            const footer = footerItem as ReferenceListFooter
            if (!footer)
                return
            footer.width = Qt.binding(() => listView.width)
            footer.lang = Qt.binding(() => page.lang)
            footer.empty = Qt.binding(() => references.matchCount === 0)
        }
    }
}
