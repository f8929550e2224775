import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// A condition's sheet from the home page: a dialog on wide windows and a bottom sheet on narrow
// ones, ticks in ticking order, the combined assessment started with both of its keys, and
// related flowcharts listed only where they lead somewhere.
Item {
    id: root
    width: 1400
    height: 900

    Component {
        id: homeComponent
        HomeScreen {}
    }

    TestCase {
        name: "ConditionSheet"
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

        function createHome(width) {
            root.width = width
            const home = createTemporaryObject(homeComponent, root, { width: width, height: root.height })
            tryVerify(() => home.page !== null)
            waitForRendering(home)
            return home
        }
        function openSheet(home, conditionId) {
            const card = findByName(home.page.list.contentItem, "conditionCard_" + conditionId)
            mouseClick(card)
            tryVerify(() => home.openSheet !== null && home.openSheet.opened)
            return home.openSheet
        }
        function tick(sheet, calcId) {
            const list = sheet.sheet.calculatorList
            for (let i = 0; i < list.count; ++i) {
                const row = list.itemAtIndex(i)
                if (row && row.calcId === calcId) {
                    mouseClick(findByName(row, "sheetTick_" + calcId))
                    return
                }
            }
            fail("no row for " + calcId)
        }

        function init() {
            AppRouter.go("/")
        }
        function cleanup() {
            root.width = 1400
        }

        function test_startsTheCombinedAssessmentWithBothKeys_data() {
            return [
                { tag: "wide: dialog", width: 1400, asDialog: true },
                { tag: "narrow: bottom sheet", width: 420, asDialog: false },
            ]
        }
        function test_startsTheCombinedAssessmentWithBothKeys(data) {
            const home = createHome(data.width)
            const popup = openSheet(home, "pulmonary_embolism")
            compare(popup.asDialog, data.asDialog)
            compare(findByName(popup.contentItem, "sheetClose").visible, data.asDialog)
            compare(findByName(popup.contentItem, "dragHandle").visible, !data.asDialog)
            if (data.asDialog)
                compare(popup.width, 480)
            else
                fuzzyCompare(popup.height, 0.6 * root.height, 1)

            const button = findByName(popup.contentItem, "sheetEvaluate")
            const combined = TranslationNotifier.t("ui.combinedScore", TranslationNotifier.lang)
            compare(button.text, combined + " (0)")
            compare(button.enabled, false)
            tick(popup, "perc")
            compare(button.text, combined + " (1)")
            compare(button.enabled, true)
            tick(popup, "wells_pe")
            tick(popup, "perc")
            tick(popup, "perc")
            compare(popup.sheet.model.selectedIds, ["wells_pe", "perc"])

            mouseClick(button)
            tryCompare(home, "openSheet", null)
            compare(AppRouter.location, "/combined-assessment")
            compare(AppRouter.depth, 2)
            const properties = AppRouter.entryAt(1).properties
            compare(properties.calcIds, ["wells_pe", "perc"])
            compare(properties.conditionId, "pulmonary_embolism")
        }

        // Publishes the sample content, or the calculators alone as a first start without a
        // connection does.
        function useContent(withContent) {
            if (withContent)
                TestSeams.loadFixtureContent()
            else
                TestSeams.loadBuiltInContentOnly()
            tryVerify(() => ContentCatalogNotifier.hasValue && !ContentCatalogNotifier.loading, 5000)
            compare(ContentCatalogNotifier.hasContent, withContent)
        }

        // Only flowcharts of the catalogue are rows, and each opens its flowchart; without any
        // content the section says that nothing was downloaded yet, and no raw id shows.
        function test_flowchartRowsLeadSomewhere_data() {
            return [
                { tag: "no content: the hint", content: false, width: 1400, condition: "sepsis", rows: [], hint: true },
                { tag: "no content, narrow: the hint", content: false, width: 420, condition: "dvt", rows: [], hint: true },
                { tag: "content: the held one of two, by keyboard", content: true, width: 1400, condition: "sepsis",
                  rows: ["inf_sepsis"], missing: ["inf_fever_approach"], keys: true },
                { tag: "content, narrow: the held one of two", content: true, width: 420, condition: "dvt",
                  rows: ["cv_pe"], missing: ["cv_dvt_approach"] },
                { tag: "content holding none: no section", content: true, width: 1400, condition: "stroke_tia",
                  rows: [], missing: ["neuro_stroke", "neuro_ich"] },
            ]
        }
        function test_flowchartRowsLeadSomewhere(data) {
            useContent(data.content)
            const home = createHome(data.width)
            const popup = openSheet(home, data.condition)
            const lang = TranslationNotifier.lang
            const section = findByName(popup.contentItem, "flowchartSection")
            compare(section.visible, data.rows.length > 0 || !!data.hint)
            const hint = findByName(section, "flowchartsHint")
            compare(hint.visible, !!data.hint)
            if (data.hint)
                compare(findByName(hint, "flowchartsHintText").text, TranslationNotifier.t("ui.content.missingTitle", lang))
            compare(popup.sheet.model.flowcharts.map(row => row.id), data.rows)
            for (const id of data.missing || [])
                compare(findByName(section, "flowchartRow_" + id), null)
            if (data.rows.length === 0) {
                popup.close()
                tryCompare(home, "openSheet", null)
                return
            }
            const row = findByName(section, "flowchartRow_" + data.rows[0])
            verify(row.visible)
            const title = findByName(row, "flowchartTitle").text
            verify(title.length > 0 && title !== data.rows[0])
            if (data.keys) {
                for (let i = 0; i < 4 && !row.activeFocus; ++i)
                    keyClick(Qt.Key_Tab)
                verify(row.activeFocus)
                verify(findByName(row, "focusRing").visible)
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(row)
            }
            tryCompare(home, "openSheet", null)
            compare(AppRouter.location, "/flowcharts/" + data.rows[0])
            AppRouter.pop()
            compare(AppRouter.location, "/")
        }

        function test_aTapOutsideClosesTheDialogAndForgetsTheTicks() {
            const home = createHome(1400)
            let popup = openSheet(home, "burns")
            tick(popup, "parkland")
            mouseClick(root, 10, 10)
            tryCompare(home, "openSheet", null)
            compare(AppRouter.depth, 1)
            popup = openSheet(home, "burns")
            compare(popup.sheet.model.selectedCount, 0)
            findByName(popup.contentItem, "sheetClose").clicked()
            tryCompare(home, "openSheet", null)
        }

        function test_dialogListScrollsInsideAtMost400() {
            const home = createHome(1400)
            const popup = openSheet(home, "icu_monitoring")
            const list = popup.sheet.calculatorList
            verify(list.height <= 400)
            verify(findByName(popup.contentItem, "sheetEvaluate").visible)
        }

        function test_bottomSheetDragsUpAndCloses() {
            const home = createHome(420)
            const popup = openSheet(home, "sepsis")
            const handle = findByName(popup.contentItem, "dragHandle")
            compare(popup.sheet.calculatorList.interactive, false)
            // Up to 85 % at most.
            mouseDrag(handle, 20, 2, 0, -root.height * 0.5, Qt.LeftButton, Qt.NoModifier, 10)
            tryVerify(() => Math.abs(popup.fraction - 0.85) < 0.01)
            compare(popup.sheet.calculatorList.interactive, true)
            verify(findByName(popup.contentItem, "sheetEvaluate").visible)
            // Down past the bottom: closed.
            mouseDrag(findByName(popup.contentItem, "sheetTitle"), 10, 5, 0, root.height * 0.7, Qt.LeftButton,
                      Qt.NoModifier, 10)
            tryCompare(home, "openSheet", null)
            compare(AppRouter.depth, 1)
        }
    }
}
