pragma ComponentBehavior: Bound
import QtQuick
import Clinova
import Clinova.Core

// The head of the references list: what the page holds, how many entries match, the search field
// and the kind chips.
Column {
    id: header

    property ReferencesScreenModel model: null
    property string lang: TranslationNotifier.lang

    topPadding: 8
    bottomPadding: 8

    Column {
        x: 16
        width: header.width - 32
        spacing: 0

        Text {
            width: parent.width
            text: TranslationNotifier.t("ui.referencesSubtitle", header.lang)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMediumSize
            color: Theme.textSecondary
        }
        Item { width: 1; height: 6 }
        Text {
            objectName: "referenceCount"
            width: parent.width
            text: header.model ? header.model.countText : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: Theme.bodyMediumSize
            font.weight: Font.Bold
            color: Theme.primary
        }
        Item { width: 1; height: 12 }
        NovaSearchBar {
            id: searchBar
            objectName: "referenceSearch"
            width: parent.width
            lang: header.lang
            hintKey: "ui.searchReferences"
            onQueryChanged: if (header.model) header.model.query = query
        }
        Item { width: 1; height: 12 }
    }

    ChipScrollRow {
        id: chips
        objectName: "referenceFilterChips"
        width: header.width
        implicitHeight: 44
        leftPadding: 16
        rightPadding: 16
        topPadding: 3
        bottomPadding: 3
        model: header.model ? header.model.filterChips : []
        delegate: NovaChoiceChip {
            required property var modelData
            objectName: "referenceFilter_" + modelData.value
            label: modelData.label
            selected: header.model !== null && modelData.value === header.model.filter
            onSelectRequested: if (header.model) header.model.filter = modelData.value
            onActiveFocusChanged: if (activeFocus) chips.ensureVisible(this)
        }
    }
}
