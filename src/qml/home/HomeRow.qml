import QtQuick
import Clinova
import Clinova.Core

// One row of the home page (a row of `HomeModel`). `kind` picks what it shows, and only that is
// built: one content file per kind, loaded with the row handed over (a gap shows nothing). What the
// row's cards lead to, and which of its items wants to be scrolled into view, goes up by signals.
Item {
    id: row

    required property int index
    required property string kind
    required property string section
    required property var cells
    required property string title
    required property string icon
    required property string accent
    required property bool lastRow
    // False while the row's section stands hidden (the favourites without any).
    required property bool shown

    required property HomeModel homeModel
    required property string lang
    // Whether the row is in or near the view: only then are its cards built.
    required property bool near

    readonly property real contentWidth: homeModel.contentWidth

    signal calculatorChosen(string calculatorId)
    signal conditionChosen(string conditionId)
    signal combinedScoreRequested()
    // `item` (inside the row) took keyboard focus: the page scrolls it into view.
    signal revealRequested(Item item)

    objectName: "homeRow_" + kind + "_" + section
    visible: shown
    height: {
        if (!shown)
            return 0
        switch (kind) {
        case "conditionRow": return homeModel.conditionCellHeight + (lastRow ? 0 : 8)
        case "calcRow": return homeModel.calcCellHeight + (lastRow ? 0 : 8)
        case "gap": return 16
        default: return content.height
        }
    }

    // The content file of each kind; a row's kind never changes.
    function contentFile() {
        switch (kind) {
        case "sectionNav": return "HomeSectionNavContent.qml"
        case "heading": return "HomeHeadingContent.qml"
        case "conditionRow": return "HomeConditionRowContent.qml"
        case "calcRow": return "HomeCalcRowContent.qml"
        case "chips": return "HomeChipsContent.qml"
        case "noResults": return "HomeNoResultsContent.qml"
        default: return ""
        }
    }

    Loader {
        id: content
        x: row.homeModel.sideInset
        width: row.contentWidth
    }

    Component.onCompleted: {
        const file = contentFile()
        if (file.length > 0)
            content.setSource(Qt.resolvedUrl(file), { row: row })
    }
    // The content goes first, so that nothing in it reads the row while the row goes.
    Component.onDestruction: content.source = ""
}
