import QtQuick
import QtTest
import Clinova
import Clinova.Core

// The bottom navigation against the real router, market-product switch and translations.
Item {
    id: root
    width: 420
    height: 200

    Component {
        id: navComponent
        NovaBottomNav { width: root.width; lang: "en" }
    }

    TestCase {
        name: "ChromeBottomNav"
        when: windowShown

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name)
                if (found) return found
            }
            return null
        }

        function paths(nav) {
            return nav.items.map(item => item.path)
        }

        function init() {
            root.width = 420
            tryVerify(() => MarketProductsEnabledNotifier.hasValue)
        }

        function test_marketSwitchShowsOrHidesItsSection() {
            MarketProductsEnabledNotifier.setEnabled(true)
            tryCompare(MarketProductsEnabledNotifier, "enabled", true)
            const nav = createTemporaryObject(navComponent, root, { currentPath: "/market-products" })
            compare(paths(nav), ["/", "/drugs", "/market-products", "/flowcharts", "/assistants"])
            verify(findByName(nav, "navItem_/market-products").selected)

            MarketProductsEnabledNotifier.setEnabled(false)
            tryCompare(MarketProductsEnabledNotifier, "enabled", false)
            compare(paths(nav), ["/", "/drugs", "/flowcharts", "/assistants"])
            tryVerify(() => findByName(nav, "navItem_/market-products") === null)
            for (const path of paths(nav))
                verify(!findByName(nav, "navItem_" + path).selected)
            MarketProductsEnabledNotifier.setEnabled(true)
        }

        // With five sections no label is broken inside a word: each of its lines is one whole
        // word of the table, in every language. At 360 px (the narrowest window) the words fit;
        // on a bar narrower still a long word makes its label smaller instead of breaking.
        function test_labelsNeverBreakInsideAWord_data() {
            const rows = []
            for (const lang of ["tr", "en", "de"])
                for (const width of [420, 360, 300])
                    rows.push({ tag: lang + " " + width, lang: lang, width: width })
            return rows
        }
        function test_labelsNeverBreakInsideAWord(data) {
            MarketProductsEnabledNotifier.setEnabled(true)
            tryCompare(MarketProductsEnabledNotifier, "enabled", true)
            root.width = data.width
            const nav = createTemporaryObject(navComponent, root, { lang: data.lang, currentPath: "/" })
            compare(nav.width, data.width)
            compare(nav.items.length, 5)
            let shrunk = false
            for (const item of nav.items) {
                const label = findByName(findByName(nav, "navItem_" + item.path), "navLabel")
                const words = label.text.split("\n")
                compare(label.lineCount, words.length, label.text)
                verify(!label.truncated, label.text)
                verify(label.contentWidth <= label.width + 0.5, label.text + " " + label.contentWidth)
                verify(label.font.pixelSize >= 8)
                // Both lines stand inside the bar, clear of its bottom edge.
                verify(label.mapToItem(nav, 0, label.contentHeight).y <= nav.height - 4,
                       label.text + " " + label.contentHeight)
                shrunk = shrunk || label.font.pixelSize < 11
            }
            if (data.width < 360)
                verify(shrunk)
            root.width = 420
        }

        function test_labelsAndTooltips() {
            const nav = createTemporaryObject(navComponent, root, { currentPath: "/" })
            const drugs = findByName(nav, "navItem_/drugs")
            compare(findByName(drugs, "navLabel").text, "Drug\nReference")
            compare(drugs.tooltipText, "Drug Reference")
            nav.lang = "tr"
            tryVerify(() => {
                const label = findByName(findByName(nav, "navItem_/flowcharts"), "navLabel")
                return label && label.text === "Yaklaşım\nŞemaları"
            })
        }

        function test_tapGoesToOtherSectionsOnly() {
            AppRouter.go("/settings")
            AppRouter.push("/references")
            const nav = createTemporaryObject(navComponent, root, { currentPath: "/" })
            const home = findByName(nav, "navItem_/")
            verify(home.selected)
            mouseClick(home)
            compare(AppRouter.location, "/references")
            compare(AppRouter.depth, 2)

            mouseClick(findByName(nav, "navItem_/flowcharts"))
            compare(AppRouter.location, "/flowcharts")
            compare(AppRouter.depth, 1)
        }
    }
}
