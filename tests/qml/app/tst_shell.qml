import QtQuick
import QtTest
import Clinova
import Clinova.Core

// The routed shell against the real router, guards and theme.
Item {
    id: root
    width: 900
    height: 700

    Component {
        id: routedViewComponent
        RoutedView { anchors.fill: parent }
    }

    TestCase {
        name: "Shell"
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

        function currentScreen(view) {
            const loader = findByName(view.currentItem, "routeLoader")
            return loader ? loader.item : null
        }

        function test_routesBuildTheirPages() {
            AppRouter.go("/")
            const view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => currentScreen(view) !== null)
            AppRouter.push("/calc/qsofa", { showLinkedSummary: true })
            tryCompare(view, "depth", 2)
            tryVerify(() => currentScreen(view) && currentScreen(view).itemId === "qsofa")
            compare(currentScreen(view).showLinkedSummary, true)
            AppRouter.pop()
            tryCompare(view, "depth", 1)
            AppRouter.go("/calc/unit_converter")
            compare(AppRouter.location, "/unit-converter")
        }

        // A pushed page's own focused item gets the keyboard: typing after opening search from
        // the home page goes into the search field.
        function test_pushedSearchPageTakesTheKeyboard() {
            AppRouter.go("/")
            const view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => currentScreen(view) !== null)
            view.forceActiveFocus()
            AppRouter.push("/search")
            tryCompare(view, "depth", 2)
            tryCompare(view, "busy", false)
            // The route's loader may still be building the page.
            tryVerify(() => findByName(currentScreen(view), "searchField") !== null)
            const field = findByName(currentScreen(view), "searchField")
            tryCompare(field, "activeFocus", true)
            keyClick(Qt.Key_A)
            compare(field.text, "a")
            field.clear()
        }

        function test_notFoundNamesTheLocationAndLeadsHome() {
            AppRouter.go("/no/such/page")
            const view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => currentScreen(view) !== null)
            const label = findByName(currentScreen(view), "notFoundLocation")
            verify(label.text.indexOf("/no/such/page") >= 0)
            mouseClick(findByName(currentScreen(view), "notFoundHome"))
            compare(AppRouter.location, "/")
        }

        function test_themeToggleFromTheAppBar() {
            AppRouter.go("/")
            const view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => currentScreen(view) !== null)
            tryVerify(() => ThemeNotifier.hasValue)
            const wasDark = Theme.dark
            mouseClick(findByName(currentScreen(view), "themeToggle"))
            tryCompare(Theme, "dark", !wasDark)
            tryCompare(Theme, "darkness", wasDark ? 0 : 1)
            compare(Theme.page, wasDark ? "#f0f4f8" : "#0f1117")
            mouseClick(findByName(currentScreen(view), "themeToggle"))
            tryCompare(Theme, "dark", wasDark)
        }
    }
}
