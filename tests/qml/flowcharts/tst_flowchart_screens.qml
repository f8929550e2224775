import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The flowchart list and the flowchart page through the real router against the fixture content:
// the category chips, opening a flowchart, the collapsible sections and the jump menu, the
// keyboard path through them, a calculator link that opens with its linked summary, and an id
// that names no flowchart.
Item {
    id: root
    width: 1000
    height: 800

    Component {
        id: routedViewComponent
        RoutedView { anchors.fill: parent }
    }

    TestCase {
        name: "FlowchartScreens"
        when: windowShown

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name && (item.visible === undefined || item.visible || item.opened !== undefined))
                return item
            const lists = [item.data || item.children || []]
            for (const list of lists) {
                for (let i = 0; i < list.length; ++i) {
                    const found = findByName(list[i], name)
                    if (found) return found
                }
            }
            for (const part of ["contentItem", "footer", "background"]) {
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
        function click(item) {
            waitForItemPolished(item.parent)
            mouseClick(item)
        }
        function currentScreen(view) {
            const loader = findByName(view.currentItem, "routeLoader")
            return loader ? loader.item : null
        }
        function open(location) {
            AppRouter.go(location)
            const view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => currentScreen(view) !== null)
            const page = currentScreen(view)
            waitForRendering(page)
            return { view: view, page: page }
        }

        function initTestCase() {
            TestSeams.loadFixtureContent()
            tryVerify(() => ContentCatalogNotifier.hasValue, 5000)
            tryVerify(() => LanguageNotifier.hasValue)
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
        }
        function init() {
            root.width = 1000
        }
        function cleanup() {
            TestSeams.forcePlatformGate(false)
        }

        function test_listNarrowsByCategoryAndOpensAFlowchart() {
            const shown = open("/flowcharts")
            const page = shown.page
            compare(page.model.count, 5)
            compare(waitFor(page, "flowchartStatCount").text, "5")
            compare(findByName(page, "bottomNav"), null) // wide: no bottom navigation
            click(waitFor(page, "flowchartCategory_cardiovascular"))
            tryCompare(page.model, "count", 2)
            compare(findByName(page, "flowchartStatCount").text, "5")
            const card = waitFor(page.list, "flowchartCard_cv_afib")
            tryCompare(card, "opacity", 1)
            click(card)
            tryCompare(AppRouter, "location", "/flowcharts/cv_afib")
            compare(AppRouter.depth, 2)

            // The back arrow pops to the list, where the cards open with Enter as well.
            tryCompare(shown.view, "busy", false)
            click(findByName(currentScreen(shown.view), "flowchartBackButton"))
            tryCompare(AppRouter, "location", "/flowcharts")
            const again = waitFor(page.list, "flowchartCard_cv_pe")
            again.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryCompare(AppRouter, "location", "/flowcharts/cv_pe")
        }

        function test_narrowListHasTheBottomNavigation() {
            root.width = 420
            const page = open("/flowcharts").page
            waitFor(page, "bottomNav")
            click(findByName(page, "flowchartSearchBar"))
            tryCompare(AppRouter, "location", "/search")
        }

        function test_sectionsToggleAndJump() {
            const page = open("/flowcharts/inf_sepsis").page
            const detail = page.detail
            compare(detail.expandedFlags, [true, true, true, true, true, true])
            for (const position of [0, 1, 2, 3, 4, 5])
                verify(findByName(page, "flowchartSection_" + position) !== null, "section " + position)

            // A header tap closes its section, the arrow turned down.
            const header = findByName(page, "sectionHeader_1")
            click(header)
            tryCompare(findByName(findByName(page, "flowchartSection_1"), "sectionArrow"), "rotation", 180)
            compare(detail.expandedFlags[1], false)

            // The jump menu lists every section, the closed one without its check mark.
            const jump = findByName(page, "flowchartJumpButton")
            click(jump)
            tryCompare(jump.menu, "opened", true)
            const entry = waitFor(jump.menu.contentItem, "jumpEntry_1")
            compare(findByName(entry, "jumpCheck").opacity, 0)
            compare(findByName(waitFor(jump.menu.contentItem, "jumpEntry_5"), "jumpCheck").opacity, 1)
            click(findByName(jump.menu.contentItem, "jumpEntry_4"))
            tryCompare(jump.menu, "visible", false)
            tryVerify(() => page.body.contentY > 0, 2000, "scrolled to key pearls")
            tryVerify(() => findByName(page, "sectionHeader_4").activeFocus)

            // Reopening through the menu: the flag is set again.
            detail.toggle(4)
            compare(detail.expandedFlags[4], false)
            page.jumpTo(4)
            compare(detail.expandedFlags[4], true)
        }

        function test_tabReachesTheJumpMenuAndEveryHeader() {
            const page = open("/flowcharts/inf_sepsis").page
            const wanted = ["flowchartJumpButton", "sectionHeader_0", "sectionHeader_1", "sectionHeader_2",
                            "sectionHeader_3", "sectionHeader_4", "sectionHeader_5"]
            const reached = {}
            findByName(page, "flowchartBackButton").forceActiveFocus(Qt.TabFocusReason)
            for (let i = 0; i < 60; ++i) {
                keyClick(Qt.Key_Tab)
                const item = page.Window.activeFocusItem
                if (item && wanted.indexOf(item.objectName) >= 0)
                    reached[item.objectName] = true
            }
            for (const name of wanted)
                verify(reached[name], name + " reached with Tab")

            // Enter on a header toggles it.
            findByName(page, "sectionHeader_2").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            compare(page.detail.expandedFlags[2], false)
        }

        function test_calculatorLinkOpensWithTheLinkedSummary() {
            const shown = open("/flowcharts/inf_sepsis")
            // The second line of the initial assessment links qSOFA and SOFA; the first pill is qSOFA.
            const line = findByName(findByName(shown.page, "flowchartSection_0"), "flowchartLine_1")
            const pill = findByName(line, "linkedRichText")
            verify(pill.text.indexOf("qSOFA") >= 0)
            pill.linkActivated("0")
            tryCompare(AppRouter, "location", "/calc/qsofa")
            compare(AppRouter.depth, 2)
            tryVerify(() => currentScreen(shown.view) !== null && currentScreen(shown.view).showLinkedSummary === true,
                      5000)
            tryVerify(() => currentScreen(shown.view).linkedSummary !== null)
            compare(currentScreen(shown.view).linkedSummary.objectName, "linkedSummaryDialog")
            tryCompare(currentScreen(shown.view).linkedSummary, "opened", true)
        }

        // The routes have no guard: with the gate on the list has no bottom navigation and the page
        // opens, its calculator links plain labels.
        function test_platformGate() {
            TestSeams.forcePlatformGate(true)
            root.width = 420
            const list = open("/flowcharts").page
            compare(list.model.count, 5)
            compare(findByName(list, "bottomNav"), null)
            const page = open("/flowcharts/inf_sepsis").page
            const line = findByName(findByName(page, "flowchartSection_0"), "flowchartLine_1")
            const shown = findByName(line, "linkedRichText") || findByName(line, "linkedPlainText")
            verify(shown.text.indexOf("qSOFA") >= 0)
            verify(shown.text.indexOf("<a ") < 0, "no link pill")
            TestSeams.forcePlatformGate(false)
        }

        function test_unknownIdLandsOnHome() {
            open("/flowcharts/nope")
            tryCompare(AppRouter, "location", "/")
        }
    }
}
