import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The references page against the real module and the fixture content: the count, the kind
// chips, the search with its empty state, opening a source by mouse and keyboard, inert entries,
// and the platform gate.
Item {
    id: root
    width: 900
    height: 900

    Component {
        id: screenComponent
        ReferencesScreen {}
    }

    TestCase {
        name: "ReferencesScreen"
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

        // Clicks an item once its row has placed it.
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
        function init() {
            TestSeams.forcePlatformGate(false)
            TestSeams.recordOpenedLinks()
        }

        function openScreen() {
            const screen = createTemporaryObject(screenComponent, root, { width: root.width, height: root.height })
            verify(screen)
            tryVerify(() => screen.model.matchCount > 0)
            return screen
        }
        function search(screen, text) {
            const field = findByName(screen, "searchField")
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            for (const ch of text)
                keyClick(ch)
            tryCompare(screen.model, "query", text)
        }

        function test_chipsNarrowTheKindsAndTheCountFollows() {
            const screen = openScreen()
            const all = screen.model.matchCount
            compare(findByName(screen, "referenceCount").text, all + " entries")
            click(waitFor(screen, "referenceFilter_assistant"))
            tryCompare(screen.model, "filter", "assistant")
            // Three checklists and two wizards; one kind heading.
            tryCompare(screen.model, "matchCount", 5)
            compare(findByName(screen, "referenceCount").text, "5 entries")
            compare(findByName(screen.list, "referenceTypeHeader").children[0].text, "ASSISTANTS")
            click(findByName(screen, "referenceFilter_all"))
            tryCompare(screen.model, "matchCount", all)
        }

        function test_searchWithoutMatchShowsTheEmptyState() {
            const screen = openScreen()
            search(screen, "  no such source anywhere ")
            tryCompare(screen.model, "matchCount", 0)
            compare(findByName(screen, "referenceCount").text, "0 entries")
            verify(findByName(screen.list, "noReferencesTitle").visible)
            compare(findByName(screen.list, "noReferencesTitle").text, "No references found")
            // The clear button empties the field and the query.
            mouseClick(findByName(screen, "searchClearButton"))
            tryCompare(screen.model, "query", "")
            verify(screen.model.matchCount > 0)
            verify(!findByName(screen.list, "noReferencesTitle").visible)
        }

        function test_sourceOpensByClickAndKeyboard() {
            const screen = openScreen()
            search(screen, "bmi")
            const entry = waitFor(screen.list, "referenceEntry_bmi")
            verify(entry.sourceUrl.startsWith("https://pubmed.ncbi.nlm.nih.gov/"))
            verify(findByName(entry, "openSourceIcon").visible)
            verify(findByName(entry, "referenceText").font.underline)
            mouseClick(findByName(entry, "referenceTile"))
            compare(TestSeams.openedLinks().length, 1)
            compare(TestSeams.openedLinks()[0], entry.sourceUrl)

            // Tab from the search field passes its clear button and the five chips and reaches the
            // tile; Enter and Space open it.
            const tile = findByName(entry, "referenceTile")
            findByName(screen, "searchField").forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(findByName(screen, "searchClearButton").activeFocus)
            for (let i = 0; i < 5; ++i) {
                keyClick(Qt.Key_Tab)
                verify(findByName(screen, "referenceFilterChips").itemAt(i).activeFocus)
            }
            keyClick(Qt.Key_Tab)
            verify(tile.activeFocus)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Space)
            compare(TestSeams.openedLinks().length, 3)
        }

        // Typing narrows the list key by key, each key while the list may still be building the
        // rows beyond the view for the key before: nothing in the log.
        function test_typingWhileTheListBuildsLogsNothing() {
            failOnWarning(/.?/)
            const screen = openScreen()
            const field = findByName(screen, "searchField")
            field.forceActiveFocus()
            for (const ch of "unit conv") {
                keyClick(ch)
                waitForRendering(screen.list)
            }
            tryCompare(screen.model, "query", "unit conv")
            waitFor(screen.list, "referenceEntry_unit_converter")
            wait(100)
        }

        function test_entryWithoutAddressIsInert() {
            const screen = openScreen()
            search(screen, "unit conv")
            const entry = waitFor(screen.list, "referenceEntry_unit_converter")
            compare(entry.sourceUrl, "")
            verify(!findByName(entry, "openSourceIcon").visible)
            verify(!findByName(entry, "referenceText").visible)
            verify(findByName(entry, "standardFormulaBadge").visible)
            const tile = findByName(entry, "referenceTile")
            mouseClick(tile)
            compare(TestSeams.openedLinks().length, 0)
            compare(tile.focusPolicy, Qt.NoFocus)
        }

        function test_gateLeavesAssistantsAlone() {
            const screen = openScreen()
            click(waitFor(screen, "referenceFilter_drug"))
            tryCompare(screen.model, "filter", "drug")
            TestSeams.forcePlatformGate(true)
            tryCompare(screen.model, "filter", "all")
            tryCompare(screen.model, "matchCount", 5)
            verify(findByName(screen, "referenceFilter_assistant") !== null)
            tryVerify(() => findByName(screen, "referenceFilter_drug") === null)
        }
    }
}
