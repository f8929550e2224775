import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The drug page against the real module and content downloaded from a loopback content server:
// the profile band in its two colours, drug and calculator links opened from the keyboard, the Tab
// order through links, rows and buttons, the market sections that appear once the market content
// is downloaded, Escape, and an unknown drug.
Item {
    id: root
    width: 1000
    height: 900

    Component {
        id: screenComponent
        DrugDetailScreen {}
    }

    TestCase {
        name: "DrugDetailScreen"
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

        function initTestCase() {
            verify(TestSeams.serveFixtureContent(true))
            // The first start downloads the required content from the server.
            tryVerify(() => ContentCatalogNotifier.hasValue, 20000)
            tryVerify(() => PatientProfileNotifier.hasValue && MarketProductsEnabledNotifier.hasValue
                      && MarketProductsDownloadNotifier.hasValue, 5000)
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
        }
        function init() {
            AppRouter.go("/drugs")
            PatientProfileNotifier.clearProfile()
            tryVerify(() => PatientProfileNotifier.profile.conditions.length === 0)
        }

        function openDrug(id, width) {
            AppRouter.push("/drugs/" + id)
            const screen = createTemporaryObject(screenComponent, root,
                                                 { itemId: id, width: width || root.width, height: root.height })
            verify(screen)
            tryVerify(() => screen.model.found)
            return screen
        }

        function test_profileBand_data() {
            return [
                { tag: "red: contraindicated in pregnancy", conditions: ["pregnancy", "renal"], red: true,
                  findings: 3, first: "Pregnancy: Contraindicated" },
                { tag: "orange: renal dose adjustment", conditions: ["renal"], red: false,
                  findings: 2, first: "Renal Failure: Dose adjustment required" },
            ]
        }
        function test_profileBand(data) {
            for (const condition of data.conditions)
                PatientProfileNotifier.toggle(condition)
            tryVerify(() => PatientProfileNotifier.profile.conditions.length === data.conditions.length)
            const screen = openDrug("ibuprofen")
            const band = waitFor(screen, "profileBand_ibuprofen")
            verify(band.visible)
            compare(screen.model.band.contraindicated, data.red)
            compare(String(band.base), data.red ? "#c53030" : "#c05621")
            compare(findByName(band, "bandTitle").text, "For this patient")
            let lines = 0
            for (const condition of screen.model.band.conditions)
                lines += condition.findings.length
            compare(lines, data.findings)
            compare(screen.model.band.conditions[0].findings[0].text, data.first)
            verify(screen.model.band.conditions[0].excerpts.length >= 1)

            PatientProfileNotifier.clearProfile()
            tryVerify(() => !band.visible)
            compare(band.height, 0)
        }

        function test_keyboardOpensADrugLink() {
            const screen = openDrug("parasetamol")
            const section = waitFor(screen, "section_interactions")
            const key = waitFor(section, "linkKey_0")
            key.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(AppRouter.location, "/drugs/varfarin")
        }

        function test_keyboardOpensACalculatorLink() {
            const screen = openDrug("parasetamol")
            const section = waitFor(screen, "section_monitoring")
            const key = waitFor(section, "linkKey_0")
            key.forceActiveFocus()
            keyClick(Qt.Key_Enter)
            compare(AppRouter.location, "/calc/rumack_matthew")
        }

        // The labels of the tooltips on screen.
        function shownTooltips() {
            const shown = []
            const items = root.Overlay.overlay.children
            for (let i = 0; i < items.length; ++i) {
                if (items[i].visible && items[i].contentItem)
                    shown.push(items[i].contentItem.text)
            }
            return shown
        }

        // Tab walks the page round, links, rows and the app bar: after each step only the focused
        // link's tooltip is on screen, none once the focus has gone on past a link, also where
        // the page scrolls on and takes the link up under the app bar.
        function test_linkTooltipGoesWithTheFocus_data() {
            return [{ tag: "420", width: 420 }, { tag: "1400", width: 1400 }]
        }
        function test_linkTooltipGoesWithTheFocus(data) {
            const screen = openDrug("parasetamol", data.width)
            waitFor(waitFor(screen, "section_interactions"), "linkKey_0")
            waitForRendering(screen)
            screen.scroller.forceActiveFocus()
            let links = 0
            for (let i = 0; i < 24; ++i) {
                keyClick(Qt.Key_Tab)
                const item = screen.Window.activeFocusItem
                const onLink = item.objectName.startsWith("linkKey_")
                if (onLink)
                    ++links
                compare(shownTooltips(), onLink ? [item.Accessible.name] : [], "Tab " + i + " to " + item.objectName)
            }
            verify(links >= 5, links + " links reached")
        }

        function test_zMarketSectionsAppearAfterTheDownload() {
            const screen = openDrug("ibuprofen")
            const market = findByName(screen, "section_market")
            const combinations = findByName(screen, "section_combinations")
            verify(!market.visible)
            verify(!combinations.visible)
            verify(!MarketProductsDownloadNotifier.installed)

            MarketProductsDownloadNotifier.startDownload()
            tryVerify(() => MarketProductsDownloadNotifier.installed, 20000)
            tryVerify(() => market.visible, 10000)
            waitFor(market, "marketRow_mp_ibufen-400-mg-tablet")
            compare(findByName(market, "marketSeeAll").text, "See all (1)  →")
            verify(combinations.visible)
            waitFor(combinations, "marketRow_mp_duoflam-200-500-mg-tablet")
            verify(!findByName(combinations, "marketSeeAll").visible)

            // Tab walks through the link pills, the product rows, "see all" and the source card.
            screen.scroller.forceActiveFocus()
            const seen = []
            const items = []
            for (let i = 0; i < 60; ++i) {
                keyClick(Qt.Key_Tab)
                const item = screen.Window.activeFocusItem
                if (!item || items.indexOf(item) >= 0)
                    break
                items.push(item)
                seen.push(item.objectName)
            }
            for (const name of ["linkKey_0", "marketRow_mp_ibufen-400-mg-tablet", "marketSeeAll",
                                "marketRow_mp_duoflam-200-500-mg-tablet", "section_source"])
                verify(seen.indexOf(name) >= 0, name + " not reached: " + seen.join(","))

            const row = findByName(market, "marketRow_mp_ibufen-400-mg-tablet")
            row.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(AppRouter.location, "/market-products/mp_ibufen-400-mg-tablet")
        }

        // At 420 px, in German, the title shows the drug's whole name (on two lines if need be)
        // beside the back arrow and the actions; the common actions stand in the bar's menu.
        function test_narrowWindowShowsTheWholeName_data() {
            return [{ tag: "420", width: 420, menu: true }, { tag: "1400", width: 1400, menu: false }]
        }
        function test_narrowWindowShowsTheWholeName(data) {
            LanguageNotifier.setLang("de")
            tryCompare(TranslationNotifier, "lang", "de")
            const screen = openDrug("amoksisilin_klavulanat", data.width)
            const title = findByName(screen, "drugTitle")
            compare(title.text, "Amoxicillin/Clavulansäure (Klavumoks)")
            waitForRendering(screen)
            compare(title.truncated, false)
            verify(title.lineCount <= 2)
            compare(title.wraps, data.menu)
            const bar = screen.appBar
            const actions = findByName(bar, "appBarActions")
            const titleEnd = title.mapToItem(bar, Math.min(title.width, title.contentWidth), 0).x
            verify(titleEnd <= actions.mapToItem(bar, 0, 0).x, titleEnd)
            verify(title.mapToItem(bar, 0, 0).y >= 0)
            verify(findByName(screen, "drugSubtitle").mapToItem(bar, 0, findByName(screen, "drugSubtitle").height).y <= 56)

            const menuButton = findByName(bar, "overflowButton")
            compare(menuButton.visible, data.menu)
            compare(findByName(bar, "settingsButton").visible, !data.menu)
            compare(findByName(bar, "langSelector").visible, !data.menu)
            if (data.menu) {
                // Every common action is in the menu; one of them taken from the keyboard.
                const menu = findByName(bar, "commonActionsMenu").menu
                menuButton.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Return)
                tryCompare(menu, "opened", true)
                const names = []
                for (let i = 0; i < menu.count; ++i)
                    names.push(menu.itemAt(i).objectName)
                for (const name of ["overflowRefresh", "overflowTheme", "overflowSettings", "overflowLang_tr",
                                    "overflowLang_en", "overflowLang_de"])
                    verify(names.indexOf(name) >= 0, name + " not in " + names.join(","))
                compare(menu.itemAt(names.indexOf("overflowSettings")).text, "Einstellungen")
                verify(menu.itemAt(names.indexOf("overflowLang_de")).current)
                menu.itemAt(names.indexOf("overflowLang_en")).triggered()
                tryCompare(TranslationNotifier, "lang", "en")
                tryCompare(menu, "visible", false)
            }
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
        }

        function test_escapeGoesBack() {
            const screen = openDrug("metformin")
            compare(AppRouter.depth, 2)
            screen.scroller.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            compare(AppRouter.location, "/drugs")
        }

        function test_unknownDrugShowsProgressThenHome() {
            AppRouter.push("/drugs/nope")
            const screen = createTemporaryObject(screenComponent, root, { itemId: "nope", width: root.width, height: root.height })
            verify(findByName(screen, "drugProgress").visible)
            verify(!screen.scroller.visible)
            tryCompare(AppRouter, "location", "/")
        }
    }
}
