import QtQuick
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// With the calculators alone (no content downloaded yet) the drug, flowchart and assistant lists,
// the search and home say so and offer to try again instead of showing an empty list or a bare
// "nothing found"; with content the notice is gone.
Item {
    id: root
    width: 1000
    height: 800

    Component {
        id: routedViewComponent
        RoutedView { anchors.fill: parent }
    }

    TestCase {
        name: "ContentMissingNotice"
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

        function screenAt(location) {
            AppRouter.go(location)
            const view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => findByName(view.currentItem, "routeLoader") !== null
                      && findByName(view.currentItem, "routeLoader").item !== null)
            return findByName(view.currentItem, "routeLoader").item
        }

        function cleanupTestCase() {
            TestSeams.failContentLoads("")
            TestSeams.loadFixtureContent()
        }

        function test_notice_data() {
            return [{ tag: "drugs", location: "/drugs" }, { tag: "search", location: "/search" },
                    { tag: "home", location: "/" }, { tag: "flowcharts", location: "/flowcharts" },
                    { tag: "assistants", location: "/assistants" }]
        }
        function test_notice(data) {
            TestSeams.loadBuiltInContentOnly()
            tryCompare(ContentCatalogNotifier, "hasValue", true)
            tryCompare(ContentCatalogNotifier, "hasContent", false)
            const screen = screenAt(data.location)
            const notice = findByName(screen, "contentMissingNotice")
            verify(notice !== null)
            tryCompare(notice, "visible", true)
            verify(findByName(notice, "contentMissingRetry").visible)
            if (data.location === "/drugs")
                compare(findByName(screen, "drugEmptyView").visible, false)
            if (data.location === "/flowcharts")
                compare(findByName(screen, "flowchartEmptyView").visible, false)

            TestSeams.loadFixtureContent()
            tryCompare(ContentCatalogNotifier, "hasContent", true)
            tryCompare(notice, "visible", false)
        }
    }
}
