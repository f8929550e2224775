pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The one search over all content: the search field in the app bar, the kind chips, and the
// results grouped by kind (or the empty prompt, or the no-result view). Enter opens the
// highlighted result: the best match for what was typed (whatever its group) until the arrow keys
// move the highlight; Escape clears the field, then leaves it, and then goes back.
PageScaffold {
    id: page

    property alias model: searchModel
    property alias searchBar: searchBar
    // The card the keyboard points at (its index among all listed cards), -1 when none.
    property int highlightedIndex: searchModel.bestIndex

    commonActions: false
    fullWidth: true
    appBar.showLogo: false
    appBar.titleItem: searchBar

    function openResult(index) {
        const route = searchModel.routeAt(index)
        if (route.length > 0)
            AppRouter.push(route)
    }
    function moveHighlight(step) {
        if (searchModel.resultCount === 0)
            return
        highlightedIndex = Math.max(0, Math.min(searchModel.resultCount - 1, highlightedIndex + step))
        resultsList.showCard(highlightedIndex)
    }

    GlobalSearchModel {
        id: searchModel
        lang: page.lang
        onResultsChanged: {
            page.highlightedIndex = bestIndex
            showHighlighted.restart()
        }
    }
    // Brings the highlighted card into view once the list holds the new cards.
    Timer {
        id: showHighlighted
        interval: 0
        onTriggered: resultsList.showCard(page.highlightedIndex)
    }

    NovaSearchBar {
        id: searchBar
        objectName: "globalSearchBar"
        width: Math.max(120, page.appBar.width - page.appBar.geometry.titleStart - page.appBar.geometry.trailingGap - 16)
        lang: page.lang
        hintKey: "ui.globalSearchPlaceholder"
        autofocus: true
        onQueryChanged: searchModel.query = query

        Keys.onPressed: event => {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                page.openResult(page.highlightedIndex)
                event.accepted = true
            } else if (event.key === Qt.Key_Down) {
                page.moveHighlight(1)
                event.accepted = true
            } else if (event.key === Qt.Key_Up) {
                page.moveHighlight(-1)
                event.accepted = true
            }
        }
    }

    PageMaxWidth {
        anchors.fill: parent

        ColumnLayout {
            width: parent.width
            height: parent.height
            spacing: 0

            ChipScrollRow {
                id: chipRow
                objectName: "searchFilterChips"
                Layout.fillWidth: true
                Layout.preferredHeight: 50
                leftPadding: 12
                rightPadding: 12
                topPadding: 8
                bottomPadding: 8
                model: searchModel.chips
                delegate: SearchFilterChip {
                    required property var modelData
                    objectName: "searchChip_" + (modelData.kind.length > 0 ? modelData.kind : "all")
                    label: modelData.label
                    count: modelData.count
                    countText: modelData.countText
                    selected: modelData.selected
                    onClicked: searchModel.selectFilter(modelData.kind)
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Theme.divider
            }

            // Only calculators are found while no content was downloaded: say so, offer to retry.
            ContentMissingNotice {
                Layout.fillWidth: true
                Layout.margins: visible ? 12 : 0
                lang: page.lang
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                SearchHint {
                    objectName: "searchEmptyPrompt"
                    visible: searchModel.view === "empty"
                    iconName: "manage_search"
                    title: TranslationNotifier.t("ui.searchEmptyHint", page.lang)
                    detail: TranslationNotifier.t("ui.searchEmptySub", page.lang)
                }

                SearchHint {
                    objectName: "searchNoResults"
                    visible: searchModel.view === "noResults"
                    iconName: "search_off"
                    title: TranslationNotifier.t("ui.searchNoResults", page.lang)
                    detail: searchModel.quotedQuery
                    detailItalic: true
                }

                SearchResultsList {
                    id: resultsList
                    objectName: "searchResults"
                    anchors.fill: parent
                    visible: searchModel.view === "results"
                    searchModel: page.model
                    highlightedIndex: page.highlightedIndex
                    onOpenRequested: index => page.openResult(index)
                }
            }
        }
    }
}
