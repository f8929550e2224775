pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The home page's own content: its app bar, the rows of `homeModel` (section buttons, headings,
// the grids row by row, the category chips), the footer across the full width, and the bottom
// navigation on narrow windows. What the rows lead to is reported by signals; the home screen
// acts on them.
//
// Every row has its place from the start (so the page's height and the Tab order are right);
// the cards of a grid row are built only while the row is in or near the view.
Page {
    id: page
    objectName: "homePage"

    required property HomeModel homeModel
    property string lang: TranslationNotifier.lang

    readonly property Flickable list: scroller

    signal calculatorChosen(string calculatorId)
    signal conditionChosen(string conditionId)
    signal combinedScoreRequested()

    // Scrolls the page so that `item` (inside a row) is in view, e.g. when it takes keyboard focus.
    function ensureVisible(item) {
        const top = item.mapToItem(scroller.contentItem, 0, 0).y
        const bottom = top + item.height
        const last = Math.max(0, scroller.contentHeight - scroller.height)
        if (top < scroller.contentY + 8)
            scroller.contentY = Math.max(0, top - 8)
        else if (bottom > scroller.contentY + scroller.height - 8)
            scroller.contentY = Math.min(last, bottom - scroller.height + 8)
    }
    // Scrolls the page so that the heading of `section` is at the top (as far as the page allows).
    function showSection(section) {
        column.forceLayout()
        const row = rowRepeater.itemAt(page.homeModel.headingRow(section))
        if (row)
            scroller.contentY = Math.max(0, Math.min(row.y, scroller.contentHeight - scroller.height))
    }

    background: Rectangle { color: Theme.page }

    header: HomeAppBar {
        objectName: "homeAppBar"
        lang: page.lang
        wide: page.homeModel.wide
        extraWide: page.homeModel.extraWide
    }

    footer: NovaBottomNav {
        objectName: "bottomNav"
        visible: !page.homeModel.wide
        height: visible ? implicitHeight : 0
        currentPath: "/"
        lang: page.lang
    }

    Flickable {
        id: scroller
        objectName: "homeList"
        anchors.fill: parent
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar { objectName: "homeScrollBar" }

        // Whether the keyboard focus is on something in the rows.
        readonly property bool focusInRows: {
            for (let item = Window.activeFocusItem; item; item = item.parent) {
                if (item === column)
                    return true
            }
            return false
        }
        // How far beyond the view grid rows are kept built. While the focus is in the rows: one
        // row of cards and its spacing, so that the row after the last one in view is ready
        // for Tab. Otherwise none: a row that scrolls into view is built before the frame that
        // shows it, and a card costs its objects and its share of every frame's geometry
        // whether the view shows it or not.
        readonly property real buildMargin: focusInRows ? Math.max(page.homeModel.calcCellHeight,
                                                                   page.homeModel.conditionCellHeight) + 16 : 0
        readonly property real buildTop: contentY - buildMargin
        readonly property real buildBottom: contentY + height + buildMargin

        Column {
            id: column
            width: scroller.width

            // Only the calculators while no content was downloaded: say so and offer to retry.
            Item {
                width: column.width
                height: missingNotice.shown ? missingNotice.height + 16 : 0
                visible: missingNotice.shown
                ContentMissingNotice {
                    id: missingNotice
                    x: page.homeModel.sideInset
                    y: 16
                    width: page.homeModel.contentWidth
                    height: implicitHeight
                    lang: page.lang
                }
            }

            Repeater {
                id: rowRepeater
                model: page.homeModel
                delegate: HomeRow {
                    id: row
                    width: column.width
                    homeModel: page.homeModel
                    lang: page.lang
                    // A new row reads y 0 until the column places it (before the next frame):
                    // only the first row is near there, so that no card is built for a row that
                    // the column is about to place beyond the view.
                    near: (row.index === 0 || row.y > 0)
                          && row.y + row.height > scroller.buildTop && row.y < scroller.buildBottom
                    onCalculatorChosen: calculatorId => page.calculatorChosen(calculatorId)
                    onConditionChosen: conditionId => page.conditionChosen(conditionId)
                    onCombinedScoreRequested: page.combinedScoreRequested()
                    onRevealRequested: item => page.ensureVisible(item)
                }
            }

            SiteFooter {
                objectName: "homeFooter"
                width: column.width
                lang: page.lang
            }
        }
    }
}
