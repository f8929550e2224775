import QtQuick
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// Not a test: takes pictures of the AI chat page in its states, against the loopback provider,
// into the working directory, for looking at the page by hand: the consent dialog, an answer with
// its citations, the confirmation card of a proposed calculation and its result, an error with
// the content consulted, the chats sheet and its failed clear-all, and a stored chat whose
// citations stand in their three states (verified, not found, checked by an earlier version).
//   [SHOT_WIDTHS="420 1400"] [SHOT_THEMES="light dark"] [SHOT_LANG=en] [SHOT_HEIGHT=900]
//   clinova_qml_tests -input <source>/tests/support/tools/ai_chat_shots.qml
// Files are named ai-<state>-<lang>-<theme>-<width>.png.
Item {
    id: root
    width: 1400
    height: Number(TestSeams.environment("SHOT_HEIGHT") || 900)

    Component {
        id: routedViewComponent
        RoutedView { anchors.fill: parent }
    }

    TestCase {
        name: "AiChatShots"
        when: windowShown

        property string lang: TestSeams.environment("SHOT_LANG") || "en"

        function words(name, fallback) {
            const text = TestSeams.environment(name) || fallback
            return text.split(" ").filter(word => word.length > 0)
        }
        function find(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const list = item.data || item.children || []
            for (let i = 0; i < list.length; ++i) {
                const found = find(list[i], name)
                if (found)
                    return found
            }
            return item.contentItem && item.contentItem.parent !== item ? find(item.contentItem, name) : null
        }
        function shoot(state, theme, width) {
            wait(400)
            let done = false
            root.Window.window.contentItem.grabToImage(result => {
                result.saveToFile("ai-" + state + "-" + lang + "-" + theme + "-" + width + ".png")
                done = true
            })
            tryVerify(() => done, 5000)
        }
        function setDark(dark) {
            if (ThemeNotifier.dark !== dark)
                ThemeNotifier.toggle()
            tryCompare(ThemeNotifier, "dark", dark)
            wait(260)
        }
        function ask(page, text) {
            page.composer.text = text
            page.submit()
            if (page.consentDialog.opened)
                page.consentDialog.decide(true)
            tryVerify(() => !page.model.busy && page.composer.text === "", 15000)
        }

        // A chat stored with a citation in each state: verified by this version, not found, and
        // found by an earlier version (stored without a rule).
        readonly property string storedChat: "c1700000000000900"
        function storeChatWithEveryCitationState() {
            const citation = { i: "resp_pneumonia", ty: "flowchart", ti: "Community-acquired pneumonia" }
            verify(TestSeams.storeAiChatInSecondScope(JSON.stringify({
                id: storedChat, c: 1700000000000, u: 1700000000001,
                m: [{ r: "user", x: "CURB-65", t: 1700000000000 },
                    { r: "assistant", x: "Assess severity with CURB-65.", t: 1700000000001,
                      c: [Object.assign({ q: "Assess severity with CURB-65", v: true, sr: 2 }, citation),
                          Object.assign({ q: "Admit every patient", v: false, sr: 2 }, citation),
                          Object.assign({ q: "Chest X-ray for every patient", v: true }, citation)] }]
            })))
        }

        function initTestCase() {
            storeChatWithEveryCitationState()
            verify(TestSeams.startAiProvider(10000))
            TestSeams.loadFixtureContent()
            tryVerify(() => ContentCatalogNotifier.hasValue, 5000)
            tryVerify(() => ThemeNotifier.hasValue && LanguageNotifier.hasValue, 5000)
            LanguageNotifier.setLang(lang)
            TestSeams.setAiProvider("loopback", true)
        }

        function test_shots() {
            const question = { en: "community-acquired pneumonia treatment", tr: "toplum kökenli pnömoni tedavisi",
                               de: "ambulant erworbene Pneumonie Therapie" }[lang]
            const calculation = { en: "calculate bmi weight=70 height=175", tr: "bmi hesapla weight=70 height=175",
                                  de: "berechne bmi weight=70 height=175" }[lang]
            for (const theme of words("SHOT_THEMES", "light dark")) {
                setDark(theme === "dark")
                for (const width of words("SHOT_WIDTHS", "420 1400")) {
                    root.width = Number(width)
                    AppRouter.go("/ai")
                    const view = createTemporaryObject(routedViewComponent, root)
                    tryCompare(view, "busy", false)
                    const page = find(view.currentItem, "routeLoader").item
                    page.reset()
                    page.model.startNew()
                    shoot("empty", theme, width)

                    page.composer.text = question
                    page.submit()
                    tryVerify(() => page.consentDialog.opened)
                    shoot("consent", theme, width)
                    page.consentDialog.decide(true)
                    tryVerify(() => !page.model.busy && page.composer.text === "", 15000)
                    shoot("answer", theme, width)

                    ask(page, calculation)
                    page.messageView.contentY = Math.max(0, page.messageView.contentHeight - page.messageView.height)
                    shoot("confirmation", theme, width)
                    page.model.calculation.confirm()
                    tryVerify(() => !page.model.busy && page.model.calculation === null, 15000)
                    page.messageView.moveToEnd()
                    shoot("result", theme, width)

                    TestSeams.setAiProviderReply(429, "{}")
                    ask(page, question)
                    TestSeams.setAiProviderReply(0, "")
                    shoot("error", theme, width)

                    page.model.reloadConversations()
                    tryVerify(() => page.model.conversations.some(c => c.id === storedChat), 5000)
                    page.model.openConversation(storedChat)
                    page.messageView.moveToEnd()
                    shoot("citations", theme, width)

                    page.openConversations()
                    shoot("sheet", theme, width)

                    TestSeams.failPreferenceWrites(true)
                    page.model.clearAll()
                    tryVerify(() => page.model.sheetError !== "", 5000)
                    shoot("sheet-clear-failed", theme, width)
                    TestSeams.failPreferenceWrites(false)
                    page.model.dismissSheetError()
                    view.destroy()
                    wait(100)
                }
            }
        }
    }
}
