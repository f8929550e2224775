import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The assistants list through the real router and the fixture content: sections without a
// filter, the flat list with badges under a category or a search, the no-content text, the
// bottom navigation below 800 px, and cards that open their pages and come back to the filters.
Item {
    id: root
    width: 1000
    height: 900

    Component {
        id: routedViewComponent
        RoutedView { anchors.fill: parent }
    }

    TestCase {
        name: "AssistantsScreen"
        when: windowShown

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name && (item.visible === undefined || item.visible))
                return item
            const list = item.data || item.children || []
            for (let i = 0; i < list.length; ++i) {
                const found = findByName(list[i], name)
                if (found) return found
            }
            for (const part of ["contentItem", "background"]) {
                if (item[part] && item[part] !== item && item[part].parent !== item) {
                    const found = findByName(item[part], name)
                    if (found) return found
                }
            }
            return null
        }
        function waitFor(item, name) {
            tryVerify(() => findByName(item, name) !== null, 5000, "no " + name)
            return findByName(item, name)
        }
        function currentPage(view) {
            tryCompare(view, "busy", false)
            tryVerify(() => findByName(view.currentItem, "routeLoader") && findByName(view.currentItem, "routeLoader").item)
            const page = findByName(view.currentItem, "routeLoader").item
            waitForRendering(page)
            return page
        }
        function openList(width) {
            root.width = width || 1000
            AppRouter.go("/assistants")
            const view = createTemporaryObject(routedViewComponent, root)
            return { view: view, page: currentPage(view) }
        }
        function click(item) {
            waitForItemPolished(item.parent)
            mouseClick(item)
        }

        function initTestCase() {
            TestSeams.loadFixtureContent()
            tryVerify(() => ContentCatalogNotifier.hasValue, 5000)
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
        }
        function cleanup() {
            root.width = 1000
        }

        function test_sectionsThenFlatListWithBadges() {
            const page = openList().page
            compare(findByName(page, "assistantSection_0").text, "Clinical Checklists")
            compare(findByName(page, "assistantSection_4").text, "Diagnostic Algorithms (Q&A)")
            const ecg = waitFor(page.list, "assistantCard_ekg_systematic")
            compare(findByName(ecg, "assistantCardTitle").text, "ECG interpretation")
            compare(findByName(ecg, "typeBadge"), null)

            click(waitFor(page, "assistantCategory_examination"))
            tryCompare(page.model, "selectedCategory", "examination")
            tryCompare(page.model, "count", 2)
            verify(findByName(page.list, "assistantCard_ekg_systematic") === null)
            waitFor(page.list, "assistantCard_abdominal_exam")
            compare(findByName(page, "assistantSection_0"), null)
            const wizard = waitFor(page.list, "assistantCard_syncope_evaluation")
            compare(findByName(wizard, "typeBadgeText").text, "Algorithm")

            // A search nothing matches: the no-content text alone, without the footer.
            const field = findByName(page, "searchField")
            field.forceActiveFocus()
            keySequence("z")
            keySequence("z")
            tryCompare(page.model, "showsNoContent", true)
            compare(findByName(page, "assistantNoContent").text, "No content found in this category.")
            compare(findByName(page, "assistantList"), null)

            click(findByName(page, "searchClearButton"))
            click(findByName(page, "assistantCategory_all"))
            tryCompare(page.model, "filterActive", false)
            verify(findByName(page, "assistantSection_0") !== null)
        }

        function test_cardsOpenTheirPagesAndComeBack() {
            const opened = openList()
            const page = opened.page
            click(waitFor(page, "assistantCategory_labs"))
            click(waitFor(page.list, "assistantCard_anemia_workup"))
            compare(AppRouter.location, "/assistants/wizard/anemia_workup")
            AppRouter.pop()
            const back = currentPage(opened.view)
            compare(back, page)
            compare(page.model.selectedCategory, "labs")

            click(waitFor(page, "assistantCategory_all"))
            click(waitFor(page.list, "assistantCard_chest_xray"))
            compare(AppRouter.location, "/assistants/checklist/chest_xray")
        }

        function test_keyboardWalksChipsAndCards() {
            const page = openList().page
            findByName(page, "searchField").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            verify(findByName(page, "assistantCategory_all").activeFocus)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
            tryCompare(page.model, "selectedCategory", "ekg")
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            verify(findByName(page.list, "assistantCard_ekg_systematic").activeFocus)
            keyClick(Qt.Key_Return)
            compare(AppRouter.location, "/assistants/checklist/ekg_systematic")
        }

        function test_bottomNavigationBelow800_data() {
            return [ { tag: "799", width: 799, nav: true }, { tag: "800", width: 800, nav: false } ]
        }
        function test_bottomNavigationBelow800(data) {
            const page = openList(data.width).page
            compare(page.width, data.width)
            compare(findByName(page, "bottomNav") !== null, data.nav)
        }
    }
}
