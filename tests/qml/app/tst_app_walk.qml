import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The whole application walked as a user walks it: the real window (Main) with its routed pages,
// app bars and bottom navigation, on the sample content served by a loopback content server.
// Every step clicks or types on what is shown and checks what the user then sees. Each row is one
// session in one language, theme and width, its legs run in order (the settings leg chooses the
// row's language and theme, the last leg removes the market products again); no leg may print a
// warning.
Item {
    id: root
    width: 400
    height: 300

    // Reads what the clipboard holds.
    TextEdit {
        id: clipboard
        visible: false
    }

    Component {
        id: mainComponent
        Main {}
    }

    TestCase {
        id: walk
        name: "AppWalk"
        when: windowShown

        property var window: null

        // ---- finding and acting on what is shown --------------------------------------------

        // A visible item named `name` below `item`: through children, owned objects (dialogs)
        // and the parts of controls and popups.
        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name && (item.visible === undefined || item.visible || item.opened !== undefined))
                return item
            const list = item.data || item.children || []
            for (let i = 0; i < list.length; ++i) {
                const found = findByName(list[i], name)
                if (found) return found
            }
            for (const part of ["contentItem", "header", "footer", "background"]) {
                if (item[part] && item[part] !== item && item[part].parent !== item) {
                    const found = findByName(item[part], name)
                    if (found) return found
                }
            }
            return null
        }
        function waitFor(item, name, timeout) {
            tryVerify(() => findByName(item, name) !== null, timeout || 5000, "nothing named " + name + " is shown")
            return findByName(item, name)
        }

        // A visible item named `name` anywhere in the window: on the page, in a popup, in the
        // snack bar.
        function waitForShown(name, timeout) {
            // The window's root item holds the content and the popups' overlay.
            const find = () => findByName(window.contentItem.parent, name)
            tryVerify(() => find() !== null, timeout || 5000, "nothing named " + name + " is shown")
            return find()
        }

        // Waits until nothing named `name` is shown in the window any more: a dialog that closes
        // still takes the clicks while it fades out.
        function waitUntilGone(name) {
            tryVerify(() => findByName(window.contentItem.parent, name) === null, 5000, name + " is still shown")
        }

        function routedView() {
            const loader = findByName(window.contentItem, "routedView")
            return loader ? loader.item : null
        }
        // The page the router shows.
        function screen() {
            const view = routedView()
            if (!view || !view.currentItem) return null
            const loader = findByName(view.currentItem, "routeLoader")
            return loader && loader.status === Loader.Ready ? loader.item : null
        }
        // Waits until the router shows `location` with its page built, placed and still.
        function landedOn(location) {
            tryCompare(AppRouter, "location", location, 5000)
            tryVerify(() => routedView() !== null && !routedView().busy && screen() !== null, 5000,
                      "no page for " + location)
            waitForItemPolished(screen())
            return screen()
        }

        // Scrolls every flickable above `item` so that it is in view.
        function bringIntoView(item) {
            for (let p = item.parent; p; p = p.parent) {
                if (p.contentY === undefined || p.contentItem === undefined || p.flickableDirection === undefined)
                    continue
                const top = item.mapToItem(p.contentItem, 0, 0).y
                const last = Math.max(0, p.contentHeight - p.height + (p.bottomMargin || 0))
                if (top < p.contentY || top + item.height > p.contentY + p.height) {
                    p.contentY = Math.max(-(p.topMargin || 0), Math.min(last, top - (p.height - item.height) / 2))
                    waitForItemPolished(p)
                }
            }
        }
        // Waits until `item` stands still where it is drawn, fully opaque and enabled: rows that
        // are still being placed, cards that still fade in and greyed-out buttons are not clicked.
        function waitUntilStill(item) {
            let last = null
            tryVerify(() => {
                const at = item.mapToItem(null, 0, 0)
                let opaque = true
                for (let p = item; p; p = p.parent)
                    opaque = opaque && p.opacity >= 1 && p.enabled
                const still = last !== null && at.x === last.x && at.y === last.y
                last = at
                return still && opaque
            }, 5000, (item.objectName || String(item)) + " does not stand still, drawn and enabled")
        }
        // Clicks `item` where the user sees it: scrolled into view, placed, inside the window.
        function click(item) {
            verify(item, "nothing to click")
            bringIntoView(item)
            if (item.parent)
                waitForItemPolished(item.parent)
            waitUntilStill(item)
            const centre = item.mapToItem(null, item.width / 2, item.height / 2)
            verify(centre.x >= 0 && centre.y >= 0 && centre.x < window.width && centre.y < window.height,
                   item.objectName + " is outside the window at " + centre.x + "," + centre.y)
            // Not cut off by a list or a page that clips what it holds.
            for (let p = item.parent; p; p = p.parent) {
                if (!p.clip) continue
                const inside = p.mapFromItem(null, centre.x, centre.y)
                verify(inside.x >= 0 && inside.y >= 0 && inside.x < p.width && inside.y < p.height,
                       item.objectName + " is cut off by " + (p.objectName || String(p)))
            }
            mouseClick(item)
        }
        // Clicks the item named `name`, found again once in view (a list may build its rows anew).
        function clickNamed(item, name) {
            bringIntoView(waitFor(item, name))
            click(waitFor(item, name))
        }
        // Clicks into a text field and types `text` in place of what it holds.
        function typeInto(field, text) {
            click(field)
            tryVerify(() => field.activeFocus, 2000, "the field takes no focus")
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_Backspace)
            for (const c of text) {
                if (c.charCodeAt(0) > 127)
                    field.insert(field.cursorPosition, c) // as an input method does: no key for it
                else if (c === " ")
                    keyClick(Qt.Key_Space)
                else if (c.toLowerCase() !== c.toUpperCase())
                    keyClick(c)
                else
                    keySequence(c)
            }
        }
        function t(key) {
            return TranslationNotifier.t(key, TranslationNotifier.lang)
        }
        // `text` with the decimal mark of the row's language.
        function number(text, row) {
            return row.lang === "en" ? text : text.replace(/\./g, ",")
        }
        // Whether a visible text below `item` reads `text`.
        function textShown(item, text) {
            return findText(item, text) !== null
        }
        function findText(item, text) {
            if (!item || item.visible === false) return null
            if (typeof item.text === "string" && item.text === text && item.opacity > 0) return item
            const list = item.data || item.children || []
            for (let i = 0; i < list.length; ++i) {
                const found = findText(list[i], text)
                if (found) return found
            }
            for (const part of ["contentItem", "header", "footer"]) {
                if (item[part] && item[part] !== item && item[part].parent !== item) {
                    const found = findText(item[part], text)
                    if (found) return found
                }
            }
            return null
        }
        // A visible item below `item` whose name matches `pattern`.
        function findMatching(item, pattern) {
            if (!item || item.visible === false) return null
            if (typeof item.objectName === "string" && pattern.test(item.objectName)) return item
            const list = item.data || item.children || []
            for (let i = 0; i < list.length; ++i) {
                const found = findMatching(list[i], pattern)
                if (found) return found
            }
            if (item.contentItem && item.contentItem !== item && item.contentItem.parent !== item)
                return findMatching(item.contentItem, pattern)
            return null
        }
        // Clicks the link `link` of a rich text where it is drawn.
        function clickLink(text, link) {
            bringIntoView(text)
            waitForItemPolished(text)
            for (let y = 2; y < text.height; y += 4) {
                for (let x = 2; x < text.width; x += 4) {
                    if (text.linkAt(x, y) === link) {
                        mouseClick(text, x, y)
                        return
                    }
                }
            }
            fail("no link " + link + " in " + text.text)
        }
        // The way back the page shows: the app bar's, or the page's own.
        function backButtonOf(page) {
            let button = null
            tryVerify(() => (button = findMatching(page, /^(backButton|[A-Za-z]+BackButton)$/)) !== null, 5000,
                      "no back button")
            return button
        }
        function titleOf(page) {
            const title = findByName(page, "appBarTitleText")
            return title ? title.text : ""
        }

        // ---- the session ----------------------------------------------------------------------

        function initTestCase() {
            // The sample content on a loopback content server, the market products with it; the
            // window's first content load downloads it.
            TestSeams.serveContent("2026.01.1")
            TestSeams.publishMarketContent(false)
            // A loopback language-model provider, chosen with a key, for the AI chat.
            verify(TestSeams.startAiProvider(3000))
            TestSeams.setAiProvider("loopback", true)
            // One window for the whole walk, as one session.
            window = mainComponent.createObject(root)
            verify(window)
            window.requestActivate()
            tryVerify(() => ContentCatalogNotifier.hasValue && !ContentCatalogNotifier.loading, 20000)
            tryVerify(() => routedView() !== null && screen() !== null, 5000)
            tryVerify(() => LanguageNotifier.hasValue && ThemeNotifier.hasValue && PatientProfileNotifier.hasValue
                      && MarketProductsEnabledNotifier.hasValue && MarketProductsDownloadNotifier.hasValue, 5000)
        }

        function cleanupTestCase() {
            if (!window)
                return
            // The window goes while the event loop still turns, before the engine does.
            window.destroy()
            tryVerify(() => window === null, 5000, "the window stays")
        }

        function init() {
            failOnWarning(/.?/)
        }

        // Each row is a session; each leg one step of it, in order, named `<leg>Leg` below.
        function walkRows() {
            return [
                { tag: "tr light narrow", lang: "tr", dark: false, width: 480, height: 900, newContent: false },
                { tag: "en dark wide", lang: "en", dark: true, width: 1280, height: 820, newContent: true }
            ]
        }
        function test_walk_data() {
            const legs = ["settings", "home", "calculator", "drugs", "marketProducts", "checklist", "wizard",
                          "flowchart", "search", "dosing", "references", "resize", "aiChat", "marketRemoval"]
            const rows = []
            for (const row of walkRows()) {
                for (const leg of legs) {
                    const entry = Object.assign({}, row)
                    entry.tag = row.tag + ": " + leg
                    entry.leg = leg
                    rows.push(entry)
                }
            }
            return rows
        }
        function test_walk(data) {
            window.width = data.width
            window.height = data.height
            tryVerify(() => routedView().width === data.width)
            walk[data.leg + "Leg"](data)
        }

        // ---- the legs ---------------------------------------------------------------------------

        // Home: where every leg starts.
        function home() {
            AppRouter.go("/")
            return landedOn("/")
        }
        // A main section from home through the navigation the window shows: the bottom
        // navigation on a narrow window, the home page's section buttons on a wide one.
        function openSection(path, row) {
            const page = home()
            if (row.width < 800)
                clickNamed(page, "navItem_" + path)
            else
                clickNamed(waitFor(page, "sectionNavRow"), "sectionButton_" + path)
            return landedOn(path)
        }

        // Settings from the app bar: the row's language and theme, a patient profile (renal
        // failure, which the drug leg meets again), a content check, the market products downloaded.
        function settingsLeg(row) {
            clickNamed(home(), "settingsButton")
            const page = landedOn("/settings")
            clickNamed(page, "languageButton_" + row.lang)
            tryCompare(TranslationNotifier, "lang", row.lang)
            compare(titleOf(page), t("ui.settings"))
            if (ThemeNotifier.dark !== row.dark)
                clickNamed(page, "themeSwitch")
            tryCompare(Theme, "dark", row.dark)
            tryCompare(waitFor(page, "themeSwitch"), "checked", row.dark)
            // The window itself is drawn in the theme.
            tryCompare(window, "color", Qt.color(row.dark ? "#0f1117" : "#f0f4f8"))

            // The patient profile: an eGFR of 45 entered in its dialog marks renal failure.
            const renal = waitFor(page, "conditionChip_renal")
            verify(!renal.selected)
            clickNamed(page, "enterRenalValueButton")
            typeInto(waitForShown("renalValueField"), "45")
            click(waitForShown("renalSave"))
            waitUntilGone("renalValueField")
            tryVerify(() => renal.selected)
            verify(waitFor(page, "renalValueButton").text.startsWith("eGFR 45"))
            compare(PatientProfileNotifier.profile.conditions, ["renal"])
            waitFor(page, "clearProfileButton")

            // A content check: in the second session the server has published newer content,
            // which the check installs and then closes its dialog by itself.
            if (row.newContent) {
                TestSeams.publishContent("2026.02.1", true)
                TestSeams.publishMarketContent(false)
            }
            clickNamed(page, "checkNowButton")
            const text = waitForShown("refreshDialogText")
            tryCompare(text, "text", t(row.newContent ? "ui.sync.dialog.updated" : "ui.sync.dialog.upToDate"), 20000)
            if (!row.newContent)
                click(waitForShown("refreshDialogClose"))
            waitUntilGone("refreshDialogText")
            const version = findByName(waitFor(page, "syncRow_tag_rounded"), "syncRowValue")
            compare(version.text, row.newContent ? "2026.02.1" : "2026.01.1")
            waitFor(page, "checkNowButton")

            verify(!MarketProductsDownloadNotifier.installed)
            clickNamed(page, "marketDownloadButton")
            waitFor(page, "marketInstalled", 20000)
            verify(MarketProductsDownloadNotifier.installed)
            waitFor(page, "marketRemoveButton")
            clickNamed(page, "settingsBackButton")
            landedOn("/")
        }

        // Every main section through the navigation, its title shown, and back home.
        function homeLeg(row) {
            const page = home()
            const narrow = row.width < 800
            compare(findByName(page, "bottomNav") !== null, narrow)
            waitFor(page, "calcTile_featured_bmi")
            const sections = NavDestinations.items(false, true, row.lang)
            compare(sections.map(section => section.path), ["/", "/drugs", "/market-products", "/flowcharts", "/assistants"])
            const titles = {
                "/drugs": t("ui.drugs"),
                "/market-products": TranslationNotifier.tFallback("ui.marketProducts", "Piyasa İlaçları", row.lang),
                "/flowcharts": t("ui.flowcharts"),
                "/assistants": TranslationNotifier.tFallback("ui.assistants", "Asistanlar", row.lang)
            }
            for (const section of sections.slice(1)) {
                const shown = openSection(section.path, row)
                verify(textShown(shown, titles[section.path]), "no title " + titles[section.path] + " on " + section.path)
                if (narrow) {
                    // The section's own item is the selected one; the first leads home.
                    const nav = waitFor(shown, "bottomNav")
                    verify(findByName(nav, "navItem_" + section.path).selected)
                    clickNamed(nav, "navItem_/")
                } else {
                    click(backButtonOf(shown))
                }
                landedOn("/")
            }
        }

        // A calculator from its home tile: values typed, Calculate pressed, the result in its
        // severity's colour; a result of another severity takes another colour.
        function calculatorLeg(row) {
            clickNamed(home(), "calcTile_featured_bmi")
            const page = landedOn("/calc/bmi")
            compare(titleOf(page), TranslationNotifier.calcShort("bmi", row.lang))
            typeInto(waitFor(page, "number_weight"), "70")
            typeInto(waitFor(page, "number_height"), "175")
            clickNamed(page, "calculateButton")
            const value = waitFor(page, "resultValue")
            tryCompare(value, "text", "22.9")
            compare(findByName(page, "resultUnit").text, "kg/m²")
            const normal = String(value.color)
            compare(normal, row.dark ? "#4ddc8f" : "#22613f")
            typeInto(findByName(page, "number_weight"), "100")
            clickNamed(page, "calculateButton")
            tryCompare(value, "text", "32.7")
            verify(!Qt.colorEqual(value.color, normal), "one colour for two severities")
            waitFor(page, "ruleBanner_rules.bmi30")
        }

        // A drug's page from its card in the list: its name, and the band of the patient profile
        // the settings leg chose.
        function drugsLeg(row) {
            let page = openSection("/drugs", row)
            // The app bar shows that a patient profile is set.
            waitFor(page, "profilePill")
            const card = waitFor(page, "drugCard_ibuprofen")
            const name = findByName(card, "drugName").text
            verify(name.length > 0)
            click(card)
            page = landedOn("/drugs/ibuprofen")
            verify(waitFor(page, "drugTitle").text.startsWith(name), findByName(page, "drugTitle").text)
            const band = waitFor(page, "profileBand_ibuprofen")
            compare(findByName(band, "bandTitle").text, t("profile.bandTitle"))
            verify(findByName(band, "bandFinding").text.length > 0)
            clickNamed(page, "drugBackButton")
            landedOn("/drugs")
        }

        // A market product's page from its row in the list, and the drug it names.
        function marketProductsLeg(row) {
            let page = openSection("/market-products", row)
            tryCompare(page.model, "count", 10)
            const card = waitFor(page, "marketProductCard_mp_parasemol-500-mg-tablet")
            const brand = card.Accessible.name
            verify(brand.length > 0)
            click(card)
            page = landedOn("/market-products/mp_parasemol-500-mg-tablet")
            compare(waitFor(page, "productBrandName").text, brand)
            clickNamed(page, "marketMonographCard")
            landedOn("/drugs/parasetamol")
            // Escape leads back to the product.
            keyClick(Qt.Key_Escape)
            landedOn("/market-products/mp_parasemol-500-mg-tablet")
        }

        // A checklist from the assistants to its report: every finding answered, the report
        // copied.
        function checklistLeg(row) {
            let page = openSection("/assistants", row)
            const card = waitFor(page, "assistantCard_chest_xray")
            const title = findByName(card, "assistantCardTitle").text
            click(card)
            page = landedOn("/assistants/checklist/chest_xray")
            tryCompare(page.model, "ready", true)
            compare(titleOf(page), title)
            for (const id of ["technique", "lungs", "pleura", "heart"])
                clickNamed(waitFor(page, "checklistItem_" + id), id === "lungs" ? "answer_pathological" : "answer_normal")
            compare(findByName(page, "counterText").text, "4 / 4")
            typeInto(waitFor(page, "checklistHeader_clinical_question"), "cough")
            clipboard.text = ""
            clipboard.selectAll()
            clipboard.copy()
            clickNamed(page, "copyEpicrisisButton")
            waitForShown("snackBar")
            clipboard.paste()
            const report = clipboard.text
            verify(report.startsWith(title), report)
            verify(report.indexOf("cough") > 0, report)
            verify(report.indexOf("[") < 0, "a finding reads as not assessed: " + report)

            // The way back asks before the answers go; discarding them leaves.
            clickNamed(page, "backButton")
            click(waitForShown("leaveDialogConfirm"))
            landedOn("/assistants")
            waitUntilGone("leaveDialogConfirm")
        }

        // A wizard from the assistants to its conclusion.
        function wizardLeg(row) {
            let page = openSection("/assistants", row)
            const card = waitFor(page, "assistantCard_syncope_evaluation")
            const title = findByName(card, "assistantCardTitle").text
            click(card)
            page = landedOn("/assistants/wizard/syncope_evaluation")
            compare(waitFor(page, "wizardTitle").text, title)
            for (const option of [0, 1, 0]) {
                const question = waitFor(page, "wizardQuestion").text
                clickNamed(page, "wizardOption_" + option)
                tryVerify(() => findByName(page, "wizardConclusion") !== null
                          || findByName(page, "wizardQuestion").text !== question)
            }
            verify(waitFor(page, "wizardConclusion").text.length > 0)
            compare(findByName(page, "wizardVerdict").text, row.lang === "tr" ? "Patolojik" : "Pathological")
        }

        // A flowchart from the list, and the calculator one of its lines links to.
        function flowchartLeg(row) {
            let page = openSection("/flowcharts", row)
            const card = waitFor(page, "flowchartCard_inf_sepsis")
            const title = findByName(card, "flowchartTitle").text
            click(card)
            page = landedOn("/flowcharts/inf_sepsis")
            compare(waitFor(page, "flowchartHeaderTitle").text, title)
            const line = waitFor(waitFor(page, "flowchartSection_0"), "flowchartLine_1")
            clickLink(waitFor(line, "linkedRichText"), "0")
            page = landedOn("/calc/qsofa")
            compare(titleOf(page), TranslationNotifier.calcShort("qsofa", row.lang))
            // Its summary opens over it: a dialog on a wide window, a sheet on a narrow one.
            tryVerify(() => page.linkedSummary !== null, 5000, "no linked summary is shown")
            compare(page.linkedSummary.objectName, row.width < 800 ? "linkedSummarySheet" : "linkedSummaryDialog")
            tryCompare(page.linkedSummary, "opened", true)
        }

        // The search from the home page's app bar, to one result of each kind.
        function searchLeg(row) {
            const kinds = [
                { query: "bmi", card: "calculator_bmi", location: "/calc/bmi", title: "appBarTitleText" },
                { query: "parasetamol", card: "drug_parasetamol", location: "/drugs/parasetamol", title: "drugTitle" },
                { query: "sepsis", card: "flowchart_inf_sepsis", location: "/flowcharts/inf_sepsis",
                  title: "flowchartHeaderTitle" },
                { query: "ekg", card: "checklist_ekg_systematic", location: "/assistants/checklist/ekg_systematic",
                  title: "appBarTitleText" },
                { query: row.lang === "tr" ? "senkop" : "syncope", card: "wizard_syncope_evaluation",
                  location: "/assistants/wizard/syncope_evaluation", title: "wizardTitle" },
                { query: "parasemol", card: "marketProduct_mp_parasemol-500-mg-tablet",
                  location: "/market-products/mp_parasemol-500-mg-tablet", title: "productBrandName" }
            ]
            let page = home()
            clickNamed(page, row.width < 800 ? "searchIconButton" : "homeSearchBar")
            page = landedOn("/search")
            for (const kind of kinds) {
                typeInto(waitFor(page, "searchField"), kind.query)
                const card = waitFor(page, "resultCard_" + kind.card)
                const title = findByName(card, "resultTitle").text
                click(card)
                const shown = landedOn(kind.location)
                const heading = waitFor(shown, kind.title).text
                verify(heading.length > 0 && (title.indexOf(heading) >= 0 || heading.indexOf(title) >= 0),
                       "the page of " + kind.card + " shows " + heading + " for " + title)
                click(backButtonOf(shown))
                page = landedOn("/search")
                compare(findByName(page, "searchField").text, kind.query)
            }
        }

        // The pediatric dose and the unit converter from their home tiles: one computation each.
        function dosingLeg(row) {
            openTile("ped_dose")
            let page = landedOn("/calc/ped_dose")
            typeInto(waitFor(page, "pedReferenceWeightField"), "20")
            clickNamed(page, "pedReferenceCalculateButton")
            compare(waitFor(page, "pedReferencePrimaryResult").text,
                    "200–300 mg/" + t("calcs.ped_dose.referenceDose.units.dose"))

            openTile("unit_converter")
            page = landedOn("/unit-converter")
            typeInto(waitFor(page, "unitConverterValueField"), "100")
            const mmol = waitFor(page, "unitConverterResult_mmoll")
            compare(findByName(mmol, "resultValue").text, number("5.551", row))
            compare(findByName(mmol, "resultUnit").text, "mmol/L")
        }
        // Scrolls the home page down to the tile of calculator `id` and clicks it.
        function openTile(id) {
            const page = home()
            const list = findByName(page, "homeList")
            const pattern = new RegExp("^calcTile_[A-Za-z]+_" + id + "$")
            let tile = null
            for (let i = 0; i < 200 && !tile; ++i) {
                // The rows near the view build their tiles.
                waitForItemPolished(list)
                wait(10)
                tile = findMatching(list.contentItem, pattern)
                if (!tile) {
                    verify(list.contentY < list.contentHeight - list.height, "no tile " + id + " on the home page")
                    list.contentY = Math.min(list.contentHeight - list.height, list.contentY + list.height / 2)
                }
            }
            click(tile)
        }

        // The references from the home page's app bar: a source found and opened.
        function referencesLeg(row) {
            TestSeams.recordOpenedLinks()
            clickNamed(home(), "referencesButton")
            const page = landedOn("/references")
            verify(textShown(page, t("ui.references")))
            typeInto(waitFor(page, "searchField"), "bmi")
            const entry = waitFor(page, "referenceEntry_bmi")
            verify(entry.sourceUrl.startsWith("https://"))
            clickNamed(entry, "referenceTile")
            compare(TestSeams.openedLinks(), [entry.sourceUrl])
        }

        // The AI chat, opened by its route as from the command line: a question asked after the
        // consent, a cited answer whose citation opens its flowchart and back, then a proposed
        // calculation confirmed and its result shown.
        function aiChatLeg(row) {
            AppRouter.go("/ai")
            const page = landedOn("/ai")
            clickNamed(page, "newChatButton")
            waitFor(page, "chatEmptyState")
            const question = row.lang === "tr" ? "toplum kökenli pnömoni" : "community-acquired pneumonia"
            typeInto(waitFor(page, "composerField"), question)
            keyClick(Qt.Key_Return)
            click(waitForShown("consentAccept"))
            tryVerify(() => !waitFor(page, "consentDialog").visible, 5000, "the consent dialog stays open")
            const citation = waitFor(page, "citationCard", 15000)
            verify(citation.citation.verified)
            click(citation)
            landedOn("/flowcharts/resp_pneumonia")
            click(backButtonOf(screen()))
            const chat = landedOn("/ai")
            waitFor(chat, "citationCard")

            // The consent holds for the rest of the visit: no dialog for the next question.
            typeInto(waitFor(chat, "composerField"),
                     (row.lang === "tr" ? "hesapla" : "calculate") + " bmi weight=70 height=175")
            click(waitFor(chat, "sendButton"))
            const card = waitFor(chat, "calculationCard", 15000)
            compare(findByName(findByName(card, "calculation-input-weight"), "fieldText").text, "70")
            clickNamed(card, "confirmCalculation")
            const result = waitFor(chat, "snapshotResult", 15000)
            verify(result.text.startsWith("22.9"), result.text) // calculators write a point in every language
            tryVerify(() => findByName(chat, "calculationCard") === null, 15000)
        }

        // The window resized between its narrow and wide forms on pages full of content, and
        // back: every page lays itself out again.
        function resizeLeg(row) {
            const other = row.width < 800 ? 1280 : 480
            const pages = [
                () => home(),
                () => openSection("/drugs", row),
                () => { clickNamed(openSection("/drugs", row), "drugCard_ibuprofen"); return landedOn("/drugs/ibuprofen") },
                () => { clickNamed(openSection("/flowcharts", row), "flowchartCard_inf_sepsis"); return landedOn("/flowcharts/inf_sepsis") },
                () => {
                    clickNamed(home(), row.width < 800 ? "searchIconButton" : "homeSearchBar")
                    const search = landedOn("/search")
                    typeInto(waitFor(search, "searchField"), "parasetamol")
                    waitFor(search, "resultCard_drug_parasetamol")
                    return search
                }
            ]
            for (const open of pages) {
                open()
                for (const width of [other, row.width]) {
                    window.width = width
                    tryVerify(() => screen() !== null && screen().width === width)
                    waitForItemPolished(screen())
                }
            }
        }

        // Back in the settings: the market products removed, the patient profile cleared.
        function marketRemovalLeg(row) {
            clickNamed(home(), "settingsButton")
            const page = landedOn("/settings")
            clickNamed(page, "marketRemoveButton")
            waitFor(page, "marketDownloadButton", 20000)
            verify(!MarketProductsDownloadNotifier.installed)
            // The eGFR value goes with the renal failure it marked.
            clickNamed(page, "clearProfileButton")
            waitFor(page, "enterRenalValueButton")
            tryVerify(() => PatientProfileNotifier.profile.conditions.length === 0)
            verify(!waitFor(page, "conditionChip_renal").selected)
        }
    }
}
