import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The global search screen against the real module, search state and fixture content: typing
// shows grouped results, the chips filter, the keyboard opens and moves, Escape clears.
Item {
    id: root
    width: 1000
    height: 800

    Component {
        id: screenComponent
        GlobalSearchScreen {}
    }
    // What the routed view puts round every page: Escape taken by the focused text field.
    Component {
        id: editorEscapeComponent
        EditorEscape {}
    }

    TestCase {
        name: "GlobalSearchScreen"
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
            TestSeams.loadFixtureContent()
            tryVerify(() => ContentCatalogNotifier.hasValue, 5000)
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
        }
        function init() {
            AppRouter.go("/")
            TestSeams.forcePlatformGate(false)
        }
        function cleanup() {
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
        }

        function openScreen(width) {
            AppRouter.push("/search")
            const screen = createTemporaryObject(screenComponent, root, { width: width || root.width, height: root.height })
            verify(screen)
            screen.searchBar.forceFieldFocus()
            tryVerify(() => screen.searchBar.focused)
            return screen
        }
        // Clicks an item once its row or list has placed it (chips and cards are rebuilt as the
        // results change).
        function click(item) {
            waitForItemPolished(item.parent)
            mouseClick(item)
        }
        function type(text) {
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_typingShowsGroupedResultsAndATapOpensOne() {
            const screen = openScreen()
            verify(findByName(screen, "searchEmptyPrompt").visible)
            type("sepsis")
            compare(screen.searchBar.text, "sepsis")
            tryCompare(screen.model, "view", "results")
            const group = waitFor(screen, "resultGroup_flowchart")
            compare(findByName(group, "groupTitle").text, "Flowcharts")
            const card = waitFor(screen, "resultCard_flowchart_inf_sepsis")
            verify(card.visible)
            compare(findByName(card, "resultBadge").children[0].text, "Flowcharts")
            verify(findByName(screen, "searchChip_flowchart").count >= 1)

            mouseClick(card)
            compare(AppRouter.location, "/flowcharts/inf_sepsis")
            compare(AppRouter.depth, 3)
            // Back on the search, the query is still there.
            compare(screen.searchBar.text, "sepsis")
            compare(screen.model.query, "sepsis")
            compare(screen.model.view, "results")
        }

        function test_chipNarrowsToOneKind() {
            const screen = openScreen()
            type("af")
            tryCompare(screen.model, "view", "results")
            const drugChip = waitFor(screen, "searchChip_drug")
            verify(drugChip.count > 0)
            click(drugChip)
            tryCompare(screen.model, "filter", "drug")
            tryVerify(() => findByName(screen, "searchChip_drug").selected)
            verify(!findByName(screen, "searchChip_all").selected)
            tryVerify(() => findByName(screen, "resultGroup_flowchart") === null)
            verify(findByName(screen, "resultGroup_drug") !== null)
            click(waitFor(screen, "searchChip_all"))
            tryCompare(screen.model, "filter", "")
            waitFor(screen, "resultGroup_flowchart")
        }

        function test_noResultsShowsTheTypedText() {
            const screen = openScreen()
            type("a")
            tryCompare(screen.model, "view", "noResults")
            const view = findByName(screen, "searchNoResults")
            verify(view.visible)
            compare(findByName(view, "hintDetail").text, "\"a\"")
            compare(findByName(view, "hintTitle").text, "No results found")
            compare(findByName(screen, "searchChip_calculator").count, 0)
        }

        function test_keyboardEnterOpensTheFirstResultAndArrowsMove() {
            const screen = openScreen()
            type("sepsis")
            tryCompare(screen.model, "view", "results")
            verify(screen.model.resultCount > 1)
            compare(screen.highlightedIndex, 0)
            keyClick(Qt.Key_Down)
            compare(screen.highlightedIndex, 1)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            compare(screen.highlightedIndex, 0)
            keyClick(Qt.Key_Return)
            compare(AppRouter.location, screen.model.routeAt(0))
        }

        // Enter (and the highlight) goes to the best match whatever its group, while the groups
        // keep their order: flowcharts first.
        function test_enterOpensTheBestMatch_data() {
            return [
                { tag: "English: the calculator named, not a flowchart listed first", lang: "en",
                  query: "Pediatric Dose", card: "calculator_ped_dose", route: "/calc/ped_dose", listedFirst: false },
                { tag: "Turkish: title prefix after folding", lang: "tr", query: "pediatrik doz",
                  card: "calculator_ped_dose", route: "/calc/ped_dose", listedFirst: false },
                { tag: "German: the drug, not a flowchart that mentions it", lang: "de", query: "Amoxi",
                  card: "drug_amoksisilin_klavulanat", route: "/drugs/amoksisilin_klavulanat", listedFirst: false },
                { tag: "a flowchart", lang: "en", query: "Pulmonary embolism", card: "flowchart_cv_pe",
                  route: "/flowcharts/cv_pe", listedFirst: true },
            ]
        }
        function test_enterOpensTheBestMatch(data) {
            LanguageNotifier.setLang(data.lang)
            tryCompare(TranslationNotifier, "lang", data.lang)
            const screen = openScreen()
            type(data.query)
            tryCompare(screen.model, "view", "results")
            compare(screen.model.groups[0].kind, "flowchart")
            compare(screen.model.routeAt(0) === data.route, data.listedFirst)
            compare(screen.highlightedIndex, screen.model.bestIndex)
            compare(screen.model.routeAt(screen.highlightedIndex), data.route)
            tryVerify(() => findByName(screen, "resultCard_" + data.card) !== null)
            const card = findByName(screen, "resultCard_" + data.card)
            verify(card.highlighted)
            keyClick(Qt.Key_Return)
            compare(AppRouter.location, data.route)
        }

        function test_keyboardArrowThenEnterOpensTheHighlightedResult() {
            const screen = openScreen()
            type("sepsis")
            tryCompare(screen.model, "view", "results")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Enter)
            compare(AppRouter.location, screen.model.routeAt(1))
        }

        function test_escapeClears() {
            const screen = openScreen()
            createTemporaryObject(editorEscapeComponent, screen)
            type("sepsis")
            tryCompare(screen.model, "view", "results")
            keyClick(Qt.Key_Escape)
            compare(screen.searchBar.text, "")
            compare(screen.model.query, "")
            tryCompare(screen.model, "view", "empty")
            verify(findByName(screen, "searchEmptyPrompt").visible)
            compare(AppRouter.location, "/search")
        }

        function test_moreLinkSelectsTheGroup() {
            const screen = openScreen()
            type("score")
            tryCompare(screen.model, "view", "results")
            waitForItemPolished(findByName(screen, "searchResults"))
            const group = waitFor(screen, "resultGroup_calculator")
            waitForItemPolished(group)
            const more = findByName(group, "moreLink")
            verify(more.visible)
            verify(more.text.startsWith("+"))
            const list = findByName(screen, "searchResults")
            list.contentY = more.mapToItem(list.contentItem, 0, 0).y - list.height / 2
            waitForItemPolished(list)
            mouseClick(more)
            tryCompare(screen.model, "filter", "calculator")
            tryVerify(() => findByName(screen, "searchChip_calculator").selected)
            tryVerify(() => !findByName(findByName(screen, "resultGroup_calculator"), "moreLink").visible)
        }

        function test_narrowCardPutsTheBadgeUnderTheTitle() {
            const screen = openScreen(420)
            type("sepsis")
            tryCompare(screen.model, "view", "results")
            const card = waitFor(screen, "resultCard_flowchart_inf_sepsis")
            verify(card.compact)
            const badge = findByName(card, "resultBadge")
            verify(badge.y > 0)
            compare(badge.x, 0)
        }

        // The title beside the badge takes its natural width, cut short only where the room ends;
        // a card that changes between the narrow and the wide form lays its title out again
        // without a loop (nothing in the log).
        function test_titleFollowsTheCardsWidth() {
            failOnWarning(/.?/)
            const screen = openScreen(420)
            type("parasetamol")
            tryCompare(screen.model, "view", "results")
            const card = waitFor(screen, "resultCard_drug_parasetamol")
            verify(card.compact)
            for (const width of [1000, 420, 1000]) {
                screen.width = width
                waitForItemPolished(card)
                compare(card.compact, width < 500)
                const title = findByName(card, "resultTitle")
                const badge = findByName(card, "resultBadge")
                verify(!title.truncated)
                if (!card.compact) {
                    fuzzyCompare(title.width, title.implicitWidth, 1)
                    compare(badge.x, title.width + 8)
                }
            }
        }

        function test_secondVisitStartsEmpty() {
            let screen = openScreen()
            type("sepsis")
            tryCompare(screen.model, "view", "results")
            click(waitFor(screen, "searchChip_flowchart"))
            tryCompare(screen.model, "filter", "flowchart")
            screen.destroy()
            AppRouter.go("/")
            screen = openScreen()
            compare(screen.searchBar.text, "")
            compare(screen.model.filter, "")
            compare(screen.model.view, "empty")
            verify(findByName(screen, "searchChip_all").selected)
        }

        function test_gateKeepsOnlyFlowcharts() {
            const screen = openScreen()
            type("af")
            tryCompare(screen.model, "view", "results")
            click(waitFor(screen, "searchChip_drug"))
            tryCompare(screen.model, "filter", "drug")
            TestSeams.forcePlatformGate(true)
            tryCompare(screen.model, "filter", "")
            tryVerify(() => findByName(screen, "searchChip_drug") === null)
            verify(findByName(screen, "searchChip_flowchart") !== null)
            tryVerify(() => findByName(screen, "resultGroup_drug") === null)
            verify(findByName(screen, "resultGroup_flowchart") !== null)
        }
    }
}
