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
                delegate: HomeRow {}
            }

            SiteFooter {
                objectName: "homeFooter"
                width: column.width
                lang: page.lang
            }
        }
    }

    // One row of the page; `kind` picks what it shows (each part below is built only for its kind).
    component HomeRow: Item {
        id: row

        required property int index
        required property string kind
        required property string section
        required property var cells
        required property string title
        required property string icon
        required property string accent
        required property bool lastRow

        readonly property bool near: y + height > scroller.buildTop && y < scroller.buildBottom
        readonly property real contentWidth: page.homeModel.contentWidth

        objectName: "homeRow_" + kind + "_" + section
        width: column.width
        height: {
            switch (kind) {
            case "conditionRow": return page.homeModel.conditionCellHeight + (lastRow ? 0 : 8)
            case "calcRow": return page.homeModel.calcCellHeight + (lastRow ? 0 : 8)
            case "gap": return 16
            default: return content.childrenRect.height
            }
        }

        Item {
            id: content
            x: page.homeModel.sideInset
            width: row.contentWidth
            height: row.height

            Repeater {
                model: row.kind === "sectionNav" ? 1 : 0
                delegate: SectionNavRow {
                    objectName: "sectionNavRow"
                    width: row.contentWidth
                    height: implicitHeight
                    buttons: page.homeModel.sectionButtons
                }
            }

            Repeater {
                model: row.kind === "heading" ? 1 : 0
                delegate: Item {
                    width: row.contentWidth
                    height: header.implicitHeight + 22
                    SectionHeader {
                        id: header
                        objectName: "sectionHeader_" + row.section
                        x: 16
                        y: 14
                        width: parent.width - 32
                        title: row.title
                        icon: row.icon
                        iconColor: row.accent
                        // Only the heading that has an action or a badge builds it.
                        trailing: (combinedAction.count > 0 ? combinedAction.itemAt(0)
                                   : (badge.count > 0 ? badge.itemAt(0) : null)) as Item

                        Repeater {
                            id: combinedAction
                            model: row.section === "conditions" ? 1 : 0
                            delegate: HomePillButton {
                                objectName: "combinedScoreButton"
                                iconName: "add_task_rounded"
                                text: TranslationNotifier.t("ui.combinedScore", page.lang)
                                onClicked: page.combinedScoreRequested()
                            }
                        }
                        Repeater {
                            id: badge
                            model: row.section === "featured" ? 1 : 0
                            delegate: TopBadge {
                                objectName: "topBadge"
                            }
                        }
                    }
                }
            }

            Row {
                x: 16
                spacing: 8
                Repeater {
                    model: row.kind === "conditionRow" && row.near ? row.cells : []
                    delegate: ConditionCard {
                        required property string modelData
                        objectName: "conditionCard_" + modelData
                        width: page.homeModel.conditionCellWidth
                        height: page.homeModel.conditionCellHeight
                        lang: page.lang
                        condition: ClinicalConditions.condition(modelData)
                        onTapped: page.conditionChosen(modelData)
                        onActiveFocusChanged: if (activeFocus) page.ensureVisible(this)
                    }
                }
            }

            // One slot per column, kept while the row's cells change (a favourite added or
            // removed): a slot whose calculator changes shows the new one in place, and only a
            // slot that fills builds a card.
            Row {
                x: 16
                spacing: 8
                Repeater {
                    model: row.kind === "calcRow" && row.near ? page.homeModel.calcColumns : 0
                    delegate: Item {
                        id: cell
                        required property int index
                        readonly property bool used: index < row.cells.length
                        readonly property string calculatorId: used ? row.cells[index] : ""
                        objectName: "calcCell_" + row.section + "_" + calculatorId
                        visible: used
                        width: page.homeModel.calcCellWidth
                        height: page.homeModel.calcCellHeight

                        // An id that names no calculator keeps its cell empty.
                        Repeater {
                            model: cell.calculatorId.length > 0 ? 1 : 0
                            delegate: CalcCard {
                                objectName: "calcTile_" + row.section + "_" + cell.calculatorId
                                width: cell.width
                                height: cell.height
                                calculatorId: cell.calculatorId
                                lang: page.lang
                                onTapped: page.calculatorChosen(cell.calculatorId)
                                onActiveFocusChanged: if (activeFocus) page.ensureVisible(this)
                            }
                        }
                    }
                }
            }

            Repeater {
                model: row.kind === "chips" ? 1 : 0
                delegate: ChipScrollRow {
                    id: chipRow
                    objectName: "categoryChips"
                    width: row.contentWidth
                    height: 48
                    leftPadding: 8
                    rightPadding: 8
                    topPadding: 6
                    bottomPadding: 6
                    fadeColor: Theme.page
                    scrollStep: 220
                    showArrows: true
                    model: page.homeModel.categoryChips
                    delegate: NovaChoiceChip {
                        required property var modelData
                        objectName: "categoryChip_" + modelData.id
                        label: modelData.label
                        selected: modelData.id === page.homeModel.selectedCategory
                        compact: false
                        onSelectRequested: page.homeModel.selectedCategory = modelData.id
                        onActiveFocusChanged: {
                            if (activeFocus) {
                                chipRow.ensureVisible(this)
                                page.ensureVisible(chipRow)
                            }
                        }
                    }
                }
            }

            Repeater {
                model: row.kind === "noResults" ? 1 : 0
                delegate: Item {
                    width: row.contentWidth
                    height: 48 + noResultsText.implicitHeight + 32
                    Text {
                        id: noResultsText
                        objectName: "noResultsText"
                        y: 48
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: TranslationNotifier.t("ui.noResults", page.lang)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.bodyMediumSize
                        color: Theme.textSecondary
                    }
                }
            }
        }
    }
}
