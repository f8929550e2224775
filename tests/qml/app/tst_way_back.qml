import QtQuick
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// Every route has a way back on a wide window, where no bottom navigation is shown: the back
// control, Escape and Alt+Left, whether the page was pushed or opened with `go` (then they lead
// home). The focus goes with the page shown: to the page the actions menu opened, and back to the
// menu's button on the way back.
Item {
    id: root
    width: 1400
    height: 900

    Component {
        id: routedViewComponent
        RoutedView { anchors.fill: parent }
    }
    // A narrow window, where the common actions stand in a menu.
    Component {
        id: narrowViewComponent
        RoutedView { width: 500; height: parent.height }
    }

    TestCase {
        name: "WayBack"
        when: windowShown

        function initTestCase() {
            TestSeams.loadFixtureContent()
            tryCompare(ContentCatalogNotifier, "hasValue", true)
        }

        // A visible item named `name`, or ending in "BackButton" for the back control: some
        // screens bring their own.
        function findByName(item, name) {
            if (!item) return null
            const named = item.objectName === name
                    || (name === "backButton" && item.objectName.endsWith("BackButton"))
            if (named && item.visible) return item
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

        function currentScreen(view) {
            const loader = findByName(view.currentItem, "routeLoader")
            return loader ? loader.item : null
        }

        function openedView(location) {
            AppRouter.go(location)
            const view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => currentScreen(view) !== null)
            tryCompare(view, "busy", false)
            return view
        }

        function init() {
            AppRouter.go("/")
        }

        function test_routes_data() {
            const locations = [
                "/assistants", "/assistants/checklist/ekg_systematic", "/assistants/wizard/syncope_evaluation",
                "/unit-converter", "/calc/bmi", "/calc/ped_dose", "/settings", "/references",
                "/combined-assessment", "/drugs", "/drugs/parasetamol", "/market-products",
                "/market-products/mp_parasemol-500-mg-tablet", "/flowcharts", "/flowcharts/inf_sepsis",
                "/search", "/ai", "/no/such/page"
            ]
            // Where a screen's own way back leads when nothing is below the page (else home): a
            // flowchart, a drug and a market product go back to their list.
            const ownTargets = {
                "/flowcharts/inf_sepsis": { backButton: "/flowcharts" },
                "/drugs/parasetamol": { backButton: "/drugs", escape: "/drugs" },
                "/market-products/mp_parasemol-500-mg-tablet": { backButton: "/market-products", escape: "/market-products" }
            }
            // The search opens with the focus in its empty field, which takes the first Escape.
            const escapes = { "/search": 2 }
            const rows = []
            for (const location of locations) {
                for (const way of ["backButton", "escape", "altLeft"]) {
                    const own = ownTargets[location] || {}
                    rows.push({ tag: location + " " + way, location: location, way: way, target: own[way] || "/",
                                escapes: escapes[location] || 1 })
                }
            }
            return rows
        }

        function leave(view, way, escapes) {
            if (way === "backButton") {
                const button = findByName(currentScreen(view), "backButton")
                verify(button !== null, "no visible back button")
                // Reached from the keyboard it shows the application's focus ring.
                button.forceActiveFocus(Qt.TabFocusReason)
                verify(findByName(button, "focusRing") !== null, "the back control shows no focus ring")
                mouseClick(button)
            } else {
                view.forceActiveFocus()
                for (let i = 1; way === "escape" && i < (escapes || 1); ++i) {
                    keyClick(Qt.Key_Escape)
                    compare(AppRouter.depth, 1)
                }
                keyClick(way === "escape" ? Qt.Key_Escape : Qt.Key_Left,
                         way === "escape" ? Qt.NoModifier : Qt.AltModifier)
            }
        }

        // Opened with `go`: nothing below the page, the way back leads home (or to the list a
        // screen's own back control names).
        function test_routes(data) {
            const view = openedView(data.location)
            verify(AppRouter.canGoBack)
            leave(view, data.way, data.escapes)
            tryCompare(AppRouter, "location", data.target)
            compare(AppRouter.depth, 1)
        }

        // Pushed over home: the way back returns to the page below.
        function test_pushedPageGoesBackToThePageBelow() {
            const view = openedView("/")
            verify(findByName(currentScreen(view), "backButton") === null)
            AppRouter.push("/drugs")
            tryCompare(view, "depth", 2)
            tryCompare(view, "busy", false)
            leave(view, "backButton")
            tryCompare(view, "depth", 1)
            compare(AppRouter.location, "/")
        }

        // In the search field Escape first clears the query, then leaves the field, then goes back.
        function test_escapeInTheSearchFieldClearsThenGoesBack() {
            const view = openedView("/")
            view.forceActiveFocus()
            AppRouter.push("/search")
            tryCompare(view, "busy", false)
            tryVerify(() => findByName(currentScreen(view), "searchField") !== null)
            const field = findByName(currentScreen(view), "searchField")
            tryCompare(field, "activeFocus", true)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Escape)
            compare(field.text, "")
            compare(AppRouter.location, "/search")
            keyClick(Qt.Key_Escape)
            verify(!field.activeFocus)
            compare(AppRouter.location, "/search")
            keyClick(Qt.Key_Escape)
            tryCompare(AppRouter, "location", "/")
        }

        // Back from a page opened from a list, the focus returns to the card it was opened from,
        // with its ring.
        function test_backReturnsTheFocusToTheCardLeft_data() {
            return [
                { tag: "drugs", list: "/drugs", card: "drugCard_ibuprofen", opened: "/drugs/ibuprofen" },
                { tag: "flowcharts", list: "/flowcharts", card: "flowchartCard_inf_sepsis", opened: "/flowcharts/inf_sepsis" },
                { tag: "assistants", list: "/assistants", card: "assistantCard_chest_xray",
                  opened: "/assistants/checklist/chest_xray" }
            ]
        }
        function test_backReturnsTheFocusToTheCardLeft(data) {
            const view = openedView(data.list)
            tryVerify(() => findByName(currentScreen(view), data.card) !== null, 5000, "no " + data.card)
            const card = findByName(currentScreen(view), data.card)
            card.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryCompare(AppRouter, "location", data.opened)
            tryCompare(view, "busy", false)
            keyClick(Qt.Key_Escape)
            tryCompare(AppRouter, "location", data.list)
            tryCompare(view, "busy", false)
            tryVerify(() => card.activeFocus, 2000, "the focus did not return to " + data.card)
            verify(card.visualFocus === undefined || card.visualFocus)
        }

        // At 500 px, the actions menu opened with Enter: choosing Settings hands the keyboard to
        // the settings page (Enter there opens nothing of the page below), the way back returns
        // it to the menu's button, and a menu closed without navigating gives it back at once.
        function test_actionsMenuHandsTheFocusToThePageItOpens() {
            AppRouter.go("/assistants")
            const view = createTemporaryObject(narrowViewComponent, root)
            tryVerify(() => findByName(currentScreen(view), "overflowButton") !== null)
            tryCompare(view, "busy", false)
            const below = currentScreen(view)
            const button = findByName(below, "overflowButton")
            const menu = findByName(below, "commonActionsMenu").menu
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryCompare(menu, "opened", true)
            for (let i = 0; i < menu.count && (menu.currentIndex < 0
                     || menu.itemAt(menu.currentIndex).objectName !== "overflowSettings"); ++i)
                keyClick(Qt.Key_Down)
            compare(menu.itemAt(menu.currentIndex).objectName, "overflowSettings")
            keyClick(Qt.Key_Return)
            tryCompare(AppRouter, "location", "/settings")
            tryCompare(menu, "visible", false)
            tryCompare(view, "busy", false)
            verify(view.currentItem.activeFocus, "the settings page does not hold the focus")
            verify(!button.activeFocus)
            keyClick(Qt.Key_Return)
            compare(menu.visible, false)
            compare(AppRouter.location, "/settings")

            keyClick(Qt.Key_Escape)
            tryCompare(AppRouter, "location", "/assistants")
            tryCompare(view, "busy", false)
            tryVerify(() => button.activeFocus, 2000, "the focus did not return to the menu's button")
            verify(button.visualFocus)

            keyClick(Qt.Key_Return)
            tryCompare(menu, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false)
            tryVerify(() => button.activeFocus)
            verify(button.visualFocus, "the menu's button lost its focus ring")
            compare(AppRouter.location, "/assistants")
        }

        // On a lone home page the keys do nothing.
        function test_homeStaysHome() {
            const view = openedView("/")
            leave(view, "escape")
            compare(AppRouter.location, "/")
            compare(AppRouter.depth, 1)
        }
    }
}
