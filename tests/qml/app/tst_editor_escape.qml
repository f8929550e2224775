import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// Escape in a text field never leaves the page, through the real router and pages on the fixture
// content: with work on the page (answers and a typed report header, an edited pathological
// sentence, a search text, a chat draft) Escape stays in the field's hands; a search field clears
// its text first, every other field keeps its text and gives up the focus. Only an Escape that no
// field takes goes back.
Item {
    id: root
    width: 1000
    height: 900

    Component {
        id: routedViewComponent
        RoutedView { anchors.fill: parent }
    }

    TestCase {
        name: "EditorEscape"
        when: windowShown

        property var view: null

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name && (item.visible === undefined || item.visible)) return item
            const list = item.data || item.children || []
            for (let i = 0; i < list.length; ++i) {
                const found = findByName(list[i], name)
                if (found) return found
            }
            for (const part of ["contentItem", "background"]) {
                if (item[part] && item[part] !== item && item[part].parent !== item) {
                    const found = findByName(item[part], name)
                    if (found) return found
                }
            }
            return null
        }
        function waitFor(item, name) {
            tryVerify(() => findByName(item, name) !== null, 10000, "no " + name)
            return findByName(item, name)
        }
        function currentScreen() {
            const loader = findByName(view.currentItem, "routeLoader")
            return loader && loader.status === Loader.Ready ? loader.item : null
        }
        // `location` pushed over `below`, its page built and still.
        function openOver(below, location) {
            AppRouter.go(below)
            view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => currentScreen() !== null)
            AppRouter.push(location)
            tryCompare(view, "depth", 2)
            tryCompare(view, "busy", false)
            tryVerify(() => currentScreen() !== null)
            waitForRendering(currentScreen())
            return currentScreen()
        }
        function focusedItem() {
            return view.Window.activeFocusItem
        }
        function typeText(text) {
            for (const c of text)
                keyClick(c)
        }
        // Answers a finding of the checklist with the mouse, scrolled into view first.
        function answer(page, id, which) {
            const button = findByName(waitFor(page, "checklistItem_" + id), "answer_" + which)
            page.flick.contentY = Math.max(0, button.mapToItem(page.flick.contentItem, 0, 0).y - 100)
            waitForRendering(page)
            mouseClick(button)
        }
        function escapeStays(location) {
            keyClick(Qt.Key_Escape)
            wait(20)
            compare(AppRouter.location, location)
            compare(view.depth, 2)
        }

        function initTestCase() {
            verify(TestSeams.serveFixtureContent(true))
            tryVerify(() => ContentCatalogNotifier.hasValue, 20000)
            tryVerify(() => MarketProductsEnabledNotifier.hasValue && MarketProductsDownloadNotifier.hasValue, 5000)
            MarketProductsEnabledNotifier.setEnabled(true)
            tryVerify(() => MarketProductsEnabledNotifier.enabled)
            // A language-model provider with a key, so that the chat takes a draft.
            verify(TestSeams.startAiProvider(3000))
            TestSeams.setAiProvider("loopback", true)
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
        }

        // Two answers and a typed report header, then an edited pathological sentence: each Escape
        // in a field keeps the page, the answers and the typed text; the next one goes back.
        function test_checklistKeepsItsWork() {
            const location = "/assistants/checklist/ekg_systematic"
            const page = openOver("/assistants", location)
            tryCompare(page.model, "ready", true)
            answer(page, "rhythm", "normal")
            answer(page, "rate", "normal")
            compare(page.model.normalCount, 2)

            const header = waitFor(page, "checklistHeader_indication")
            header.forceActiveFocus(Qt.TabFocusReason)
            typeText("carpinti")
            escapeStays(location)
            compare(header.text, "carpinti")
            verify(!header.activeFocus)
            compare(page.model.normalCount, 2)

            // The sentence reached from the keyboard has its caret at the end: typing adds to it.
            answer(page, "qrs", "pathological")
            const sentence = waitFor(page, "qrs_patho")
            const written = sentence.text
            verify(written.length > 0)
            sentence.forceActiveFocus(Qt.TabFocusReason)
            compare(sentence.cursorPosition, written.length)
            typeText(" x")
            compare(sentence.text, written + " x")
            escapeStays(location)
            compare(sentence.text, written + " x")
            verify(!sentence.activeFocus)
            compare(header.text, "carpinti")
            compare(page.model.normalCount, 2)

            // No field has the focus: Escape asks before the answers go, and leaves once they may.
            keyClick(Qt.Key_Escape)
            compare(AppRouter.location, location)
            verify(AppRouter.leavePending)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
            tryCompare(AppRouter, "location", "/assistants")
        }

        // A search field clears its text, then gives up the focus; only the third Escape goes back.
        function test_searchFieldsClearThenLeave_data() {
            return [
                { tag: "market products", below: "/", location: "/market-products", text: "ibu" },
                { tag: "references", below: "/", location: "/references", text: "sepsis" },
                { tag: "assistants", below: "/", location: "/assistants", text: "ekg" },
                { tag: "global search", below: "/", location: "/search", text: "bmi" }
            ]
        }
        function test_searchFieldsClearThenLeave(data) {
            const page = openOver(data.below, data.location)
            const field = waitFor(page, "searchField")
            field.forceActiveFocus(Qt.TabFocusReason)
            typeText(data.text)
            compare(field.text, data.text)
            escapeStays(data.location)
            compare(field.text, "")
            // The list forgot the query too (the field's owner heard of the emptied field).
            const bar = field.parent.parent
            compare(bar.query, "")
            verify(field.activeFocus)
            escapeStays(data.location)
            verify(!field.activeFocus)
            keyClick(Qt.Key_Escape)
            tryCompare(AppRouter, "location", data.below)
        }

        // The chat's draft stays through Escape; the composer gives up the focus.
        function test_composerKeepsItsDraft() {
            const page = openOver("/", "/ai")
            const field = page.composer.field
            tryVerify(() => !field.readOnly)
            field.forceActiveFocus(Qt.TabFocusReason)
            typeText("chest pain")
            escapeStays("/ai")
            compare(page.composer.text, "chest pain")
            verify(!field.activeFocus)
            keyClick(Qt.Key_Escape)
            tryCompare(AppRouter, "location", "/")
        }

        // An open popup takes Escape before the field under it and before the page.
        function test_popupClosesFirst() {
            const page = openOver("/", "/references")
            const field = waitFor(page, "searchField")
            field.forceActiveFocus(Qt.TabFocusReason)
            typeText("sep")
            const popup = Qt.createQmlObject("import QtQuick.Controls; Popup { width: 50; height: 50; focus: true }", page)
            popup.open()
            tryCompare(popup, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(popup, "visible", false)
            compare(field.text, "sep")
            compare(AppRouter.location, "/references")
            popup.destroy()
        }
    }
}
