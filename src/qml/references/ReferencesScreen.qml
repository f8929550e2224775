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

    function openSource(url) {
        UriHelper.launchWithFallback(url, page, UriHelper.ExternalApplication)
    }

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
        // No current row: a current row would take the focus from the search field in the header
        // each time the rows change.
        currentIndex: -1
        model: references

        header: ReferenceHeader {
            x: page.inset
            width: listView.width - 2 * page.inset
            lang: page.lang
            model: references
        }

        delegate: ReferenceListRow {
            width: listView.width - 2 * page.inset
            x: page.inset
            onOpenRequested: url => page.openSource(url)
            onFocusEntered: listView.positionViewAtIndex(index, ListView.Contain)
        }

        footer: Column {
            x: page.inset
            width: listView.width - 2 * page.inset

            NoReferences {
                width: parent.width
                visible: references.matchCount === 0
                lang: page.lang
            }
            SiteFooter {
                width: parent.width
                lang: page.lang
            }
        }
    }
}
