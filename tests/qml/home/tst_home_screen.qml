import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core

// The home page against the real module, router and favourites: widths, the category filter,
// favourites, the combined-score dialog, keyboard focus and the new-content prompt.
Item {
    id: root
    width: 1400
    height: 900

    Component {
        id: homeComponent
        HomeScreen {}
    }

    TestCase {
        name: "HomeScreen"
        when: windowShown

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name)
                if (found) return found
            }
            if (item.contentItem && item.contentItem !== item) {
                const found = findByName(item.contentItem, name)
                if (found) return found
            }
            return null
        }

        function createHome(width, height) {
            const home = createTemporaryObject(homeComponent, root, { width: width, height: height || 900 })
            tryVerify(() => home.page !== null && home.page.list !== undefined)
            waitForRendering(home)
            return home
        }
        // Scrolls the page so that the heading of `section` is at the top, and returns the page's
        // scroll view.
        function showSection(home, section) {
            home.page.showSection(section)
            return home.page.list
        }
        function tile(home, section, id) {
            return findByName(home.page.list.contentItem, "calcTile_" + section + "_" + id)
        }
        // Waits for the tile and for its row to be laid out: a row built this moment places its
        // cells at its next polish, and a click before it would land on another cell.
        function waitForTile(home, section, id) {
            tryVerify(() => tile(home, section, id) !== null, 5000, "no tile " + section + "/" + id)
            const found = tile(home, section, id)
            const cellRow = found.parent.parent
            tryVerify(() => !isPolishScheduled(cellRow), 5000, "tile " + section + "/" + id + " not laid out")
            return found
        }

        function init() {
            AppRouter.go("/")
            tryVerify(() => FavoritesNotifier.hasValue)
            for (const id of FavoritesNotifier.favorites.slice())
                FavoritesNotifier.toggle(id)
            NewContentAvailableProvider.value = false
        }

        function test_widthsAtTheEdges_data() {
            return [
                { tag: "799", width: 799, wide: false, extraWide: false, cellMax: 180, cellHeight: 116, conditionHeight: 52 },
                { tag: "800", width: 800, wide: true, extraWide: false, cellMax: 200, cellHeight: 116, conditionHeight: 64 },
                { tag: "1099", width: 1099, wide: true, extraWide: false, cellMax: 200, cellHeight: 116, conditionHeight: 64 },
                { tag: "1100", width: 1100, wide: true, extraWide: true, cellMax: 220, cellHeight: 126, conditionHeight: 64 },
            ]
        }
        function test_widthsAtTheEdges(data) {
            const home = createHome(data.width)
            compare(home.model.wide, data.wide)
            compare(home.model.calcCellMaxWidth, data.cellMax)
            verify(home.model.calcCellWidth <= data.cellMax)
            const page = home.page
            compare(findByName(page, "bottomNav").visible, !data.wide)
            compare(findByName(page, "homeWideBar").visible, data.wide)
            compare(findByName(page, "homeNarrowBar").visible, !data.wide)
            compare(findByName(page, "homeWordMark").visible, data.extraWide)
            compare(findByName(page.list.contentItem, "sectionNavRow") !== null, data.wide)
            tryVerify(() => findByName(page.list.contentItem, "conditionCard_sepsis") !== null)
            const card = findByName(page.list.contentItem, "conditionCard_sepsis")
            compare(card.height, data.conditionHeight)
            const calc = waitForTile(home, "featured", "bmi")
            compare(calc.height, data.cellHeight)
            fuzzyCompare(calc.width, home.model.calcCellWidth, 0.01)
        }

        function test_wideSectionRowGoesToItsSection() {
            MarketProductsEnabledNotifier.setEnabled(false)
            const home = createHome(1400)
            tryCompare(home.model, "marketProductsEnabled", false)
            const row = findByName(home.page.list.contentItem, "sectionNavRow")
            verify(findByName(row, "sectionButton_/drugs") !== null)
            compare(findByName(row, "sectionButton_/market-products"), null)
            MarketProductsEnabledNotifier.setEnabled(true)
            tryVerify(() => findByName(row, "sectionButton_/market-products") !== null)
            AppRouter.push("/settings")
            // The row places its new buttons when it is next polished: click only after that.
            const flowcharts = findByName(row, "sectionButton_/flowcharts")
            tryVerify(() => !isPolishScheduled(flowcharts.parent))
            mouseClick(flowcharts)
            compare(AppRouter.location, "/flowcharts")
            compare(AppRouter.depth, 1)
        }

        function test_filterByCategory() {
            const home = createHome(1400)
            let list = showSection(home, "allTools")
            const tools = findByName(list.contentItem, "categoryChip_tools")
            mouseClick(tools)
            compare(home.model.selectedCategory, "tools")
            compare(tools.selected, true)
            compare(home.model.catalogueIds, ["unit_converter"])
            list = showSection(home, "allTools")
            waitForTile(home, "allTools", "unit_converter")
            compare(tile(home, "allTools", "bmi"), null)
            // Tapping the selected chip again keeps it.
            mouseClick(tools)
            compare(home.model.selectedCategory, "tools")
            mouseClick(findByName(list.contentItem, "categoryChip_all"))
            compare(home.model.catalogueIds.length, 84)
            compare(home.model.catalogueIds[0], "lab_values")
            list = showSection(home, "allTools")
            waitForTile(home, "allTools", "lab_values")
        }

        // Only the grid rows in and near the view are built, however long the catalogue.
        function test_catalogueTilesAreBuiltLazily() {
            const home = createHome(1400, 700)
            const list = home.page.list
            waitForTile(home, "featured", "bmi")
            compare(tile(home, "allTools", "unit_converter"), null)
            list.contentY = list.contentHeight - list.height
            waitForTile(home, "allTools", "unit_converter")
            tryVerify(() => tile(home, "featured", "bmi") === null)
        }

        function test_tileOpensItsCalculator() {
            const home = createHome(1400)
            mouseClick(waitForTile(home, "featured", "gcs"))
            compare(AppRouter.location, "/calc/gcs")
            compare(AppRouter.depth, 2)
        }

        function test_favouriteShowsAtOnceAndAfterARestart() {
            let home = createHome(420)
            compare(home.model.headingRow("favorites"), -1)
            compare(findByName(home.page.list.contentItem, "homeRow_heading_favorites").visible, false)
            showSection(home, "featured")
            const star = findByName(waitForTile(home, "featured", "bmi"), "favoriteStar")
            mouseClick(star)
            compare(FavoritesNotifier.favorites, ["bmi"])
            verify(home.model.headingRow("favorites") >= 0)
            showSection(home, "favorites")
            waitForTile(home, "favorites", "bmi")
            compare(AppRouter.depth, 1) // the star opens nothing

            // A second favourite comes last.
            showSection(home, "featured")
            mouseClick(findByName(waitForTile(home, "featured", "gcs"), "favoriteStar"))
            compare(home.model.favoriteCalculatorIds, ["bmi", "gcs"])

            // A new page (the page state starts again) shows the stored favourites.
            home.destroy()
            home = createHome(420)
            compare(home.model.favoriteCalculatorIds, ["bmi", "gcs"])
            showSection(home, "favorites")
            waitForTile(home, "favorites", "gcs")
            compare(findByName(home.page.list.contentItem, "sectionHeader_favorites").title,
                    TranslationNotifier.t("ui.favorites", TranslationNotifier.lang))
        }

        // A favourite added or removed changes the cards in place: the other tiles stay.
        function test_favouriteChangeKeepsTheOtherTiles() {
            const home = createHome(1400)
            FavoritesNotifier.toggle("bmi")
            showSection(home, "favorites")
            const first = waitForTile(home, "favorites", "bmi")
            FavoritesNotifier.toggle("gcs")
            waitForTile(home, "favorites", "gcs")
            verify(tile(home, "favorites", "bmi") === first)
            // The first goes: the second moves into its card.
            FavoritesNotifier.toggle("bmi")
            compare(tile(home, "favorites", "bmi"), null)
            verify(tile(home, "favorites", "gcs") === first)
            compare(first.calculatorId, "gcs")
        }

        function test_combinedScoreDialog() {
            const home = createHome(1400)
            const dialog = home.combinedSelection
            // Closed without a choice: nowhere to go.
            mouseClick(findByName(home.page.list.contentItem, "combinedScoreButton"))
            tryCompare(dialog, "opened", true)
            mouseClick(findByName(dialog.contentItem, "selectionClose"))
            tryCompare(dialog, "visible", false)
            compare(AppRouter.depth, 1)

            mouseClick(findByName(home.page.list.contentItem, "combinedScoreButton"))
            tryCompare(dialog, "opened", true)
            compare(dialog.selection.selectedCount, 0)
            const list = findByName(dialog.contentItem, "selectionList")
            const second = dialog.selection.data(dialog.selection.index(1, 0), CombinedSelectionModel.CalcIdRole)
            const first = dialog.selection.data(dialog.selection.index(0, 0), CombinedSelectionModel.CalcIdRole)
            mouseClick(findByName(list.itemAtIndex(1), "check_" + second))
            mouseClick(findByName(list.itemAtIndex(0), "check_" + first))
            compare(dialog.selection.selectedIds, [second, first])
            mouseClick(findByName(dialog.contentItem, "selectionStart"))
            tryCompare(dialog, "visible", false)
            compare(AppRouter.location, "/combined-assessment")
            const entry = AppRouter.entryAt(AppRouter.depth - 1)
            compare(entry.properties.calcIds, [second, first])
            verify(entry.properties.conditionId === undefined)
        }

        function test_keyboardMovesThroughChipsAndTiles() {
            const home = createHome(1400)
            const list = showSection(home, "allTools")
            const first = findByName(list.contentItem, "categoryChip_all")
            first.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            compare(findByName(list.contentItem, "categoryChip_tools").activeFocus, true)
            findByName(list.contentItem, "categoryChip_reference").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            const tileAfterChips = waitForTile(home, "allTools", "lab_values")
            compare(tileAfterChips.activeFocus, true)
            keyClick(Qt.Key_Tab) // its star
            keyClick(Qt.Key_Tab)
            compare(tile(home, "allTools", "ped_vitals").activeFocus, true)
            keyClick(Qt.Key_Return)
            compare(AppRouter.location, "/calc/ped_vitals")
        }

        // Tab brings the focus, with its ring, to the first condition tile after the combined-score
        // button; Enter, the keypad's Enter and Space open its sheet (a dialog on wide windows, a
        // bottom sheet on narrow ones).
        function test_keyboardOpensAConditionSheet_data() {
            return [
                { tag: "Enter, wide", width: 1400, key: Qt.Key_Return, modifiers: Qt.NoModifier },
                { tag: "keypad Enter, wide", width: 1400, key: Qt.Key_Enter, modifiers: Qt.KeypadModifier },
                { tag: "Space, wide", width: 1400, key: Qt.Key_Space, modifiers: Qt.NoModifier },
                { tag: "Enter, narrow", width: 420, key: Qt.Key_Return, modifiers: Qt.NoModifier },
                { tag: "keypad Enter, narrow", width: 420, key: Qt.Key_Enter, modifiers: Qt.KeypadModifier },
                { tag: "Space, narrow", width: 420, key: Qt.Key_Space, modifiers: Qt.NoModifier },
            ]
        }
        function test_keyboardOpensAConditionSheet(data) {
            const home = createHome(data.width)
            showSection(home, "conditions")
            findByName(home.page.list.contentItem, "combinedScoreButton").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            const card = home.Window.activeFocusItem
            verify(card && card.objectName.startsWith("conditionCard_"), "focus on " + card)
            verify(card.visualFocus)
            verify(findByName(card, "focusRing").visible)
            compare(home.openSheet, null)

            keyClick(data.key, data.modifiers)
            const sheet = home.openSheet
            verify(sheet !== null, "no sheet")
            tryCompare(sheet, "opened", true)
            compare(sheet.conditionId, card.objectName.slice("conditionCard_".length))
            compare(sheet.asDialog, data.width >= 800)

            // Escape closes it, and the tile has the keyboard again, with its ring.
            keyClick(Qt.Key_Escape)
            tryCompare(home, "openSheet", null)
            compare(card.activeFocus, true)
            verify(findByName(card, "focusRing").visible)
        }

        // Leaving the sheet for another page leaves the focus to that page.
        function test_conditionSheetLeftForAPageKeepsItsFocus() {
            const home = createHome(1400)
            showSection(home, "conditions")
            findByName(home.page.list.contentItem, "combinedScoreButton").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            const card = home.Window.activeFocusItem
            keyClick(Qt.Key_Return)
            const sheet = home.openSheet
            tryCompare(sheet, "opened", true)
            sheet.leaveFor("/references")
            tryCompare(home, "openSheet", null)
            compare(AppRouter.location, "/references")
            compare(card.activeFocus, false)
        }

        // A favourite added on a page that is on screen takes its place in the Tab order: after
        // the featured tiles, before the catalogue.
        function test_favouriteAddedOnScreenJoinsTheTabOrder() {
            const home = createHome(1400)
            showSection(home, "featured")
            const featured = home.model.featuredCells
            const last = waitForTile(home, "featured", featured[featured.length - 1])
            mouseClick(findByName(waitForTile(home, "featured", "bmi"), "favoriteStar"))
            const added = waitForTile(home, "favorites", "bmi")
            findByName(last, "favoriteStar").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            compare(added.activeFocus, true)
            keyClick(Qt.Key_Tab) // its star
            compare(findByName(added, "favoriteStar").activeFocus, true)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            compare(findByName(last, "favoriteStar").activeFocus, true)
        }

        // Tab goes from tile to tile (each with its star) past the bottom of the view: the row
        // after the last one in view is built once the focus is in the rows, and the focused
        // tile scrolls into view.
        function test_tabReachesTheRowsBelowTheView() {
            const home = createHome(1400, 700)
            const list = showSection(home, "allTools")
            const ids = home.model.catalogueIds
            waitForTile(home, "allTools", ids[0]).forceActiveFocus(Qt.TabFocusReason)
            for (let k = 1; k < 30; ++k) {
                keyClick(Qt.Key_Tab) // the star of the tile before
                keyClick(Qt.Key_Tab)
                const focused = tile(home, "allTools", ids[k])
                verify(focused !== null, "no tile " + ids[k])
                compare(focused.activeFocus, true, ids[k])
                const top = focused.mapToItem(list, 0, 0).y
                verify(top >= 0 && top + focused.height <= list.height, ids[k] + " out of view")
            }
        }

        function test_newContentPromptLater() {
            const home = createHome(1400)
            const prompt = home.newContentPrompt
            NewContentAvailableProvider.value = true
            tryCompare(prompt, "opened", true)
            compare(findByName(prompt.contentItem, "newContentTitle").text,
                    TranslationNotifier.t("newContent.title", TranslationNotifier.lang))
            mouseClick(findByName(prompt.contentItem, "newContentLater"))
            tryCompare(prompt, "visible", false)
            compare(NewContentAvailableProvider.value, false)
            compare(NewContentPrompt.refreshing, false)
            compare(NewContentPrompt.showing, false)
            // Only the next new content brings it back.
            NewContentAvailableProvider.value = true
            tryCompare(prompt, "opened", true)
            mouseClick(findByName(prompt.contentItem, "newContentLater"))
            tryCompare(prompt, "visible", false)
        }

        function test_newContentPromptUpdateNow() {
            const home = createHome(420)
            const prompt = home.newContentPrompt
            const refreshed = signalSpy.createObject(root, { target: ContentCatalogNotifier, signalName: "refreshFinished" })
            NewContentAvailableProvider.value = true
            tryCompare(prompt, "opened", true)
            mouseClick(findByName(prompt.contentItem, "newContentUpdateNow"))
            tryCompare(prompt, "visible", false)
            compare(NewContentAvailableProvider.value, false)
            tryCompare(refreshed, "count", 1)
            tryCompare(NewContentPrompt, "refreshing", false)
            compare(refreshed.count, 1)
            refreshed.destroy()
        }

        // Two home pages on the stack see the flag; only one prompt opens.
        function test_twoHomePagesOnePrompt() {
            const lower = createHome(1400)
            const upper = createHome(1400)
            NewContentAvailableProvider.value = true
            tryVerify(() => lower.newContentPrompt.opened || upper.newContentPrompt.opened)
            compare(lower.newContentPrompt.visible && upper.newContentPrompt.visible, false)
            const shown = lower.newContentPrompt.opened ? lower.newContentPrompt : upper.newContentPrompt
            mouseClick(findByName(shown.contentItem, "newContentLater"))
            tryCompare(shown, "visible", false)
            compare(lower.newContentPrompt.visible || upper.newContentPrompt.visible, false)
        }

        function test_headingTrailingAtTheEdge_data() {
            return [ { tag: "379", width: 379, ownLine: true }, { tag: "380", width: 380, ownLine: false } ]
        }
        function test_headingTrailingAtTheEdge(data) {
            const header = createTemporaryObject(headingComponent, root, { width: data.width })
            const action = header.trailing
            compare(header.trailingOnOwnLine, data.ownLine)
            if (data.ownLine) {
                verify(action.y >= header.lineHeight)
                compare(action.x + action.width, data.width)
                compare(action.width, action.implicitWidth)
            } else {
                verify(action.y < header.lineHeight)
                compare(action.x + action.width, data.width)
            }
        }

        Component {
            id: signalSpy
            SignalSpy {}
        }
        Component {
            id: headingComponent
            SectionHeader {
                id: heading
                title: "Clinical Conditions"
                icon: "medical_information_outlined"
                trailing: pill
                HomePillButton {
                    id: pill
                    x: heading.trailingX
                    y: heading.trailingY
                    width: heading.trailingShownWidth
                    height: heading.trailingHeight
                    iconName: "add_task_rounded"
                    text: "Combined Assessment"
                }
            }
        }
    }
}
