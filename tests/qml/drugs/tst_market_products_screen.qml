import QtQuick
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The market products list and product page against the real module and a loopback content
// server: the screen's own download (once, and after a failure only by Retry), the drug and
// component filters from the route, the search, a product page with its equivalents, and the
// route guard with the switch off.
Item {
    id: root
    width: 1000
    height: 900

    Component {
        id: listComponent
        MarketProductsScreen {}
    }
    Component {
        id: detailComponent
        MarketProductDetailScreen {}
    }
    Component {
        id: routeComponent
        RoutePage {}
    }

    TestCase {
        name: "MarketProductsScreen"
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
        function waitFor(item, name) {
            tryVerify(() => findByName(item, name) !== null, 5000, "no " + name)
            return findByName(item, name)
        }
        function openList(properties) {
            const props = properties || {}
            props.width = props.width || root.width
            props.height = root.height
            const screen = createTemporaryObject(listComponent, root, props)
            verify(screen)
            return screen
        }

        function initTestCase() {
            // The required content only: the market index is not on the server yet.
            verify(TestSeams.serveFixtureContent(false))
            tryVerify(() => ContentCatalogNotifier.hasValue, 20000)
            tryVerify(() => MarketProductsEnabledNotifier.hasValue && MarketProductsDownloadNotifier.hasValue, 5000)
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
        }

        // Runs first (test functions run in name order): nothing is installed yet.
        function test_a_downloadsOnceByItselfAndAfterAFailureOnlyByRetry() {
            const screen = openList()
            tryVerify(() => screen.model.downloadsStarted === 1)
            tryVerify(() => !screen.model.downloadRunning && screen.model.downloadFailed, 10000)
            const view = findByName(screen, "marketNotInstalled")
            verify(view.visible)
            compare(findByName(view, "marketNotInstalledText").text,
                    "Market products could not be downloaded. Check your connection and try again.")
            verify(!findByName(screen, "marketSearchBar").visible)
            const requests = TestSeams.marketIndexRequests()
            verify(requests >= 1)
            wait(300)
            compare(screen.model.downloadsStarted, 1)
            compare(TestSeams.marketIndexRequests(), requests)

            TestSeams.publishMarketContent()
            mouseClick(findByName(screen, "marketRetry"))
            compare(screen.model.downloadsStarted, 2)
            tryVerify(() => screen.model.hasProducts, 20000)
            tryCompare(screen.model, "count", 10)
            verify(findByName(screen, "marketSearchBar").visible)
            compare(findByName(screen, "marketCount").text, "10 products")
            compare(screen.model.downloadsStarted, 2)
        }

        function test_b_installedContentIsNotDownloadedAgain() {
            const screen = openList()
            tryCompare(screen.model, "count", 10)
            wait(200)
            compare(screen.model.downloadsStarted, 0)
        }

        function test_c_filtersFromTheRoute_data() {
            return [
                { tag: "drug", props: { drug: "parasetamol" }, count: 2,
                  banner: "Parasetamol · 2", ids: ["mp_parasemol-500-mg-tablet", "mp_termodol-500-mg-tablet"] },
                { tag: "component", props: { component: "parasetamol" }, count: 1,
                  banner: "Parasetamol – products containing it · 1", ids: ["mp_duoflam-200-500-mg-tablet"] },
                { tag: "drug and component", props: { drug: "ibuprofen", component: "parasetamol" }, count: 0,
                  banner: "İbuprofen · 0", ids: [] },
                { tag: "unknown component", props: { component: "nodrug" }, count: 0,
                  banner: "nodrug – products containing it · 0", ids: [] },
            ]
        }
        function test_c_filtersFromTheRoute(data) {
            const screen = openList(data.props)
            tryVerify(() => screen.model.hasProducts)
            compare(screen.model.count, data.count)
            compare(screen.model.productIds(), data.ids)
            const banner = findByName(screen, "marketFilterBanner")
            verify(banner.visible)
            compare(findByName(banner, "marketFilterText").text, data.banner)
            compare(findByName(screen, "marketEmptyText").visible, data.count === 0)
        }

        function test_d_searchGroupAndClosingTheBanner() {
            const screen = openList({ drug: "parasetamol" })
            tryVerify(() => screen.model.hasProducts)
            screen.model.searchText = "termo"
            compare(screen.model.productIds(), ["mp_termodol-500-mg-tablet"])
            mouseClick(findByName(screen, "marketFilterClear"))
            verify(!findByName(screen, "marketFilterBanner").visible)
            compare(screen.model.searchText, "termo")
            compare(screen.model.productIds(), ["mp_termodol-500-mg-tablet"])
            screen.model.searchText = "!!"
            compare(screen.model.count, 10)
            // By the alias: the linked drug's name.
            screen.model.searchText = "varfarin"
            compare(screen.model.productIds(), ["mp_kumadex-5-mg-tablet"])
            screen.model.searchText = ""
            mouseClick(waitFor(screen, "marketGroup_B"))
            compare(screen.model.count, 4)
            const card = waitFor(screen.list, "marketProductCard_mp_enoksa-6000-iu-enjektor")
            mouseClick(card)
            compare(AppRouter.location, "/market-products/mp_enoksa-6000-iu-enjektor")
        }

        function test_e_productShowsItsEquivalents() {
            const screen = createTemporaryObject(detailComponent, root,
                                                 { itemId: "mp_parasemol-500-mg-tablet", width: 900, height: 900 })
            tryVerify(() => screen.model.found)
            const group = waitFor(screen, "productGroup_marketEquivalents")
            compare(findByName(group, "groupTitle").text, "Equivalents (1)")
            const other = waitFor(group, "groupProduct_mp_termodol-500-mg-tablet")
            verify(findByName(screen, "marketMonographCard").visible)
            verify(findByName(screen, "marketSafetyCard").visible)
            mouseClick(other)
            compare(AppRouter.location, "/market-products/mp_termodol-500-mg-tablet")
        }

        function test_e_keyboardWalksTheProductPage() {
            AppRouter.go("/market-products")
            AppRouter.push("/market-products/mp_parasemol-500-mg-tablet")
            const screen = createTemporaryObject(detailComponent, root,
                                                 { itemId: "mp_parasemol-500-mg-tablet", width: 900, height: 900 })
            tryVerify(() => screen.model.found)
            screen.scroller.forceActiveFocus()
            const items = []
            const names = []
            for (let i = 0; i < 40; ++i) {
                keyClick(Qt.Key_Tab)
                const item = screen.Window.activeFocusItem
                if (!item || items.indexOf(item) >= 0)
                    break
                items.push(item)
                names.push(item.objectName)
            }
            for (const name of ["marketMonographCard", "safetyToggle", "groupProduct_mp_termodol-500-mg-tablet"])
                verify(names.indexOf(name) >= 0, name + " not reached: " + names.join(","))
            // The side effects open from the keyboard.
            const toggle = items[names.indexOf("safetyToggle")]
            verify(!toggle.parent.open)
            toggle.forceActiveFocus()
            keyClick(Qt.Key_Return)
            verify(toggle.parent.open)
            items[names.indexOf("marketMonographCard")].forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(AppRouter.location, "/drugs/parasetamol")
            AppRouter.pop()
            screen.scroller.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            compare(AppRouter.location, "/market-products")
        }

        // At 420 px, in German, the product's title stands whole (on two lines if need be).
        function test_e_narrowWindowShowsTheWholeBrandName() {
            LanguageNotifier.setLang("de")
            tryCompare(TranslationNotifier, "lang", "de")
            const screen = createTemporaryObject(detailComponent, root,
                                                 { itemId: "mp_kardiospin-100-mg-tablet", width: 420, height: 900 })
            tryVerify(() => screen.model.found)
            const title = findByName(screen.appBar, "appBarTitleText")
            compare(title.text, "Kardiospin 100 mg Enterik Kaplı Tablet")
            waitForRendering(screen)
            compare(title.truncated, false)
            verify(title.lineCount <= 2)
            verify(findByName(screen.appBar, "overflowButton").visible)
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
        }

        function test_f_unknownProductShowsNotFound() {
            const screen = createTemporaryObject(detailComponent, root, { itemId: "mp_nothing", width: 900, height: 900 })
            verify(findByName(screen, "productNotFound").visible)
            verify(!screen.scroller.visible)
            mouseClick(findByName(screen, "productBackButton"))
            compare(AppRouter.location, "/market-products")
        }

        function test_g_switchOffTheGuardShowsHome() {
            AppRouter.go("/market-products?drug=parasetamol")
            const shown = createTemporaryObject(routeComponent, root, { entry: AppRouter.entryAt(0), width: 1000, height: 900 })
            const loader = findByName(shown, "routeLoader")
            tryVerify(() => String(loader.item).indexOf("MarketProductsScreen") >= 0)
            compare(loader.item.drug, "parasetamol")

            MarketProductsEnabledNotifier.setEnabled(false)
            tryCompare(MarketProductsEnabledNotifier, "enabled", false)
            tryVerify(() => String(loader.item).indexOf("HomeScreen") >= 0)
            compare(AppRouter.location, "/market-products?drug=parasetamol")
            MarketProductsEnabledNotifier.setEnabled(true)
            tryCompare(MarketProductsEnabledNotifier, "enabled", true)
        }
    }
}
