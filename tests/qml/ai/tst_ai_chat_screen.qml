import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The AI chat page through the real router, notifiers and fixture content against a loopback
// provider, offscreen: consent asked per visit (declined keeps the text, blank text asks nothing),
// a cited answer whose citation opens its flowchart and back again, a proposed calculation edited
// and confirmed, the saved chats reopened, deleted and cleared (and each failure to delete in its
// own words), each provider error in words, the composer keeping the keyboard focus, and a
// proposal stored unanswered by an earlier run confirmed or cancelled on its card.
Item {
    id: root
    width: 1000
    height: 800

    Component {
        id: routedViewComponent
        RoutedView { anchors.fill: parent }
    }

    TestCase {
        name: "AiChatScreen"
        when: windowShown

        property var view: null

        function findAll(item, name, found) {
            if (!item)
                return found
            if (item.objectName === name && (item.visible === undefined || item.visible))
                found.push(item)
            const list = item.data || item.children || []
            for (let i = 0; i < list.length; ++i)
                findAll(list[i], name, found)
            for (const part of ["contentItem", "background", "footerItem"]) {
                if (item[part] && item[part] !== item && item[part].parent !== item)
                    findAll(item[part], name, found)
            }
            return found
        }
        function findByName(item, name) {
            const found = findAll(item, name, [])
            return found.length > 0 ? found[0] : null
        }
        function waitFor(item, name) {
            tryVerify(() => findByName(item, name) !== null, 10000, "no " + name)
            return findByName(item, name)
        }
        function currentScreen() {
            const loader = findByName(view.currentItem, "routeLoader")
            return loader ? loader.item : null
        }
        function openChat() {
            AppRouter.go("/ai")
            view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => currentScreen() !== null)
            const page = currentScreen()
            waitForRendering(page)
            return page
        }
        function type(page, text) {
            page.composer.text = text
            page.composer.field.forceActiveFocus()
            page.composer.field.cursorPosition = text.length
            keyClick(Qt.Key_Return)
        }
        // Asks `text` and accepts the consent dialog when it comes.
        function ask(page, text) {
            type(page, text)
            tryVerify(() => page.consentDialog.opened || page.model.busy || page.composer.text === "", 5000)
            if (page.consentDialog.opened)
                mouseClick(waitFor(page.consentDialog.contentItem, "consentAccept"))
            tryVerify(() => !page.model.busy && page.composer.text === "", 15000)
            wait(400) // the list's move to its end
        }
        function messages(page) {
            return page.model.messageList.rowCount()
        }
        function t(key) {
            return TranslationNotifier.t(key, "en")
        }

        function initTestCase() {
            verify(TestSeams.startAiProvider(3000))
            TestSeams.loadFixtureContent()
            tryVerify(() => ContentCatalogNotifier.hasValue, 5000)
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
            TestSeams.setAiProvider("loopback", true)
        }
        function init() {
            TestSeams.failPreferenceWrites(false)
            TestSeams.setAiProviderReply(0, "")
        }

        function test_1_consentThenACitedAnswerThatOpensItsSource() {
            const page = openChat()
            mouseClick(findByName(page, "newChatButton"))
            verify(findByName(page, "chatEmptyState") !== null)
            const requests = TestSeams.aiProviderRequests()

            // Blank text: the button is off, and nothing asks or goes out.
            type(page, "   ")
            verify(!findByName(page, "sendButton").enabled)
            wait(50)
            verify(!page.consentDialog.opened)
            compare(TestSeams.aiProviderRequests(), requests)

            // Shift+Enter breaks the line; declining keeps the text and asks again next time.
            page.composer.text = "community-acquired pneumonia"
            page.composer.field.forceActiveFocus()
            page.composer.field.cursorPosition = page.composer.text.length
            keyClick(Qt.Key_Return, Qt.ShiftModifier)
            compare(page.composer.text, "community-acquired pneumonia\n")
            verify(!page.consentDialog.opened)
            keyClick(Qt.Key_Return)
            tryVerify(() => page.consentDialog.opened)
            const consent = findByName(page.consentDialog.contentItem, "consentText").text
            verify(consent.startsWith("What you type"), consent)
            verify(/\(127\.0\.0\.1:\d+\)$/.test(consent), consent)
            mouseClick(findByName(page.consentDialog.contentItem, "consentCancel"))
            tryVerify(() => !page.consentDialog.visible)
            compare(page.composer.text, "community-acquired pneumonia\n")
            compare(messages(page), 0)
            compare(TestSeams.aiProviderRequests(), requests)

            mouseClick(findByName(page, "sendButton"))
            tryVerify(() => page.consentDialog.opened)
            mouseClick(findByName(page.consentDialog.contentItem, "consentAccept"))
            compare(page.composer.text, "")
            tryVerify(() => !page.model.busy && messages(page) === 2, 15000)
            verify(page.model.consentGiven)
            const citation = waitFor(page.messageView, "citationCard")
            compare(citation.citation.title, "Community-acquired pneumonia")
            verify(citation.citation.verified)
            verify(findByName(page.messageView, "unverifiedMark") === null)
            verify(findByName(page.messageView, "noCitationNotice") === null)

            // A second question of the visit goes without a dialog.
            type(page, "pneumonia severity")
            verify(!page.consentDialog.opened)
            tryVerify(() => !page.model.busy && messages(page) === 4, 15000)

            // The citation opens its flowchart; back shows the chat as it was, the composer with the
            // focus.
            const chatLocation = AppRouter.location
            wait(400)
            const cards = findAll(page.messageView, "citationCard", [])
            compare(cards[cards.length - 1].citation.route, "/flowcharts/resp_pneumonia")
            const last = cards[cards.length - 1]
            mouseClick(last)
            tryCompare(AppRouter, "location", "/flowcharts/resp_pneumonia")
            AppRouter.back()
            tryCompare(AppRouter, "location", chatLocation)
            tryVerify(() => currentScreen() === page)
            compare(messages(page), 4)
            tryVerify(() => page.composer.field.activeFocus, 2000, "the focus is on " + page.Window.activeFocusItem)
        }

        function test_2_aProposedCalculationIsEditedAndConfirmed() {
            const page = openChat()
            mouseClick(findByName(page, "newChatButton"))
            ask(page, "calculate bmi weight=70 height=175")
            const card = waitFor(page.messageView, "calculationCard")
            // The proposal asks to confirm values: no line that its answer lacks a verified quote.
            verify(findByName(page.messageView, "noCitationNotice") === null)
            const weight = findByName(card, "calculation-input-weight")
            const height = findByName(card, "calculation-input-height")
            compare(findByName(weight, "fieldText").text, "70")
            compare(findByName(height, "fieldText").text, "175")
            verify(weight.field.label.endsWith(" *"))
            compare(findByName(weight, "fieldUnit").text, "kg")

            // A weight with a thousands separator is refused on the card itself: the message quoting
            // it, with how to write the decimal, under the field, and no calculation on confirm.
            const field = findByName(weight, "fieldText")
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            for (const c of "1,500")
                keySequence(c)
            tryVerify(() => findByName(weight, "fieldError"))
            compare(findByName(weight, "fieldError").text,
                    "“1,500” reads as 1500 with a thousands separator, outside this field's range; for a decimal, write 1.5")
            verify(Qt.colorEqual(field.color, Theme.error))
            mouseClick(findByName(card, "confirmCalculation"))
            verify(!page.model.busy)
            verify(page.model.calculation !== null)

            // A weight read in English keeps its value in German, written as German reads it
            // (where "80.500" would group thousands), and stays so back in English.
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            for (const c of "80.500")
                keySequence(c)
            verify(!findByName(weight, "fieldError"))
            LanguageNotifier.setLang("de")
            tryCompare(TranslationNotifier, "lang", "de")
            tryCompare(field, "text", "80,5")
            verify(!findByName(weight, "fieldError"))
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
            compare(field.text, "80,5")
            verify(!findByName(weight, "fieldError"))

            // An edit goes into the confirmed values.
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            keySequence("8")
            keySequence("0")
            verify(!findByName(weight, "fieldError"))
            mouseClick(findByName(card, "confirmCalculation"))
            tryVerify(() => !page.model.busy && page.model.calculation === null && messages(page) === 4, 15000)
            const snapshot = waitFor(page.messageView, "snapshotCard")
            verify(snapshot.snapshot.lines.some((line) => line.text.indexOf(": 80") > 0), JSON.stringify(snapshot.snapshot))
            compare(findByName(snapshot, "snapshotResult").text, snapshot.snapshot.results[0])
            verify(snapshot.snapshot.results[0].startsWith("26.1"), snapshot.snapshot.results[0])
        }

        function test_3_savedChatsReopenDeleteAndClear() {
            const page = openChat()
            mouseClick(findByName(page, "newChatButton"))
            ask(page, "pulmonary embolism")
            const openTitle = "pulmonary embolism"
            mouseClick(findByName(page, "historyButton"))
            tryVerify(() => findByName(page, "conversationsSheet") !== null)
            const drawer = findByName(page, "conversationsSheet")
            tryVerify(() => drawer.opened)
            tryVerify(() => findAll(drawer.contentItem, "conversationTile", []).length >= 3)
            let tiles = findAll(drawer.contentItem, "conversationTile", [])
            compare(tiles[0].conversation.title, openTitle)
            compare(tiles[0].conversation.subtitle, "Today · 1 question")

            // Reopen the earlier chat of the calculation: the composer has the focus for the next
            // question.
            const calc = tiles.find((tile) => tile.conversation.title.startsWith("calculate bmi"))
            page.composer.text = "draft"
            mouseClick(calc)
            tryVerify(() => !drawer.visible)
            compare(page.composer.text, "")
            tryVerify(() => messages(page) === 4)
            tryVerify(() => page.composer.field.activeFocus, 2000, "the focus is on " + page.Window.activeFocusItem)

            // Deleting another chat leaves this one; deleting the open one empties the page.
            mouseClick(findByName(page, "historyButton"))
            tryVerify(() => drawer.opened)
            tiles = findAll(drawer.contentItem, "conversationTile", [])
            const count = tiles.length
            const other = tiles.find((tile) => !tile.conversation.open)
            mouseClick(findByName(other, "deleteConversation"))
            tryVerify(() => findAll(drawer.contentItem, "conversationTile", []).length === count - 1)
            compare(messages(page), 4)
            const open = findAll(drawer.contentItem, "conversationTile", []).find((tile) => tile.conversation.open)
            page.composer.text = "draft"
            mouseClick(findByName(open, "deleteConversation"))
            tryVerify(() => findAll(drawer.contentItem, "conversationTile", []).length === count - 2)
            verify(drawer.opened)
            compare(messages(page), 0)
            compare(page.composer.text, "")
            verify(page.model.empty)

            // Clearing all asks first; cancelling changes nothing; confirming empties the list,
            // closes the sheet and keeps the composer's text.
            page.composer.text = "kept"
            mouseClick(findByName(drawer.contentItem, "clearAllButton"))
            const dialog = findByName(drawer, "clearChatsDialog")
            tryVerify(() => dialog.opened)
            verify(!findByName(dialog.contentItem, "clearAllCancel").visualFocus)
            mouseClick(findByName(dialog.contentItem, "clearAllCancel"))
            tryVerify(() => !dialog.visible)
            verify(drawer.opened)
            // Asked from the keyboard, the question shows the ring on cancel; Tab moves it to the
            // delete button and Escape answers as cancel, after which the focus shows on the
            // button the question came from.
            const clearButton = findByName(drawer.contentItem, "clearAllButton")
            clearButton.focus = false
            clearButton.forceActiveFocus(Qt.TabFocusReason)
            verify(clearButton.visualFocus)
            keyClick(Qt.Key_Space)
            tryVerify(() => dialog.opened)
            tryVerify(() => findByName(dialog.contentItem, "clearAllCancel").visualFocus)
            keyClick(Qt.Key_Tab)
            verify(findByName(dialog.contentItem, "clearAllConfirm").visualFocus)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !dialog.visible)
            verify(drawer.opened)
            tryVerify(() => clearButton.activeFocus && clearButton.visualFocus, 2000,
                      "no focus ring on the button after cancel")
            keyClick(Qt.Key_Space)
            tryVerify(() => dialog.opened)
            keyClick(Qt.Key_Return)
            tryVerify(() => !dialog.visible)
            tryVerify(() => clearButton.activeFocus && clearButton.visualFocus, 2000,
                      "no focus ring on the button after cancel with Enter")
            compare(findAll(drawer.contentItem, "conversationTile", []).length, count - 2)
            // On a disk that takes no write, deleting all says so in words of all the chats and
            // the sheet stays with every chat; deleting one says so in words of that chat.
            TestSeams.failPreferenceWrites(true)
            mouseClick(findByName(drawer.contentItem, "clearAllButton"))
            tryVerify(() => dialog.opened)
            mouseClick(findByName(dialog.contentItem, "clearAllConfirm"))
            const failure = waitFor(drawer.contentItem, "sheetError")
            tryCompare(failure, "text", t("ai.chat.clearAllFailed"))
            tryVerify(() => !dialog.visible)
            verify(drawer.opened)
            compare(findAll(drawer.contentItem, "conversationTile", []).length, count - 2)
            mouseClick(findByName(findAll(drawer.contentItem, "conversationTile", [])[0], "deleteConversation"))
            tryCompare(failure, "text", t("ai.chat.deleteFailed"))
            compare(findAll(drawer.contentItem, "conversationTile", []).length, count - 2)
            TestSeams.failPreferenceWrites(false)
            mouseClick(findByName(drawer.contentItem, "clearAllButton"))
            tryVerify(() => dialog.opened)
            mouseClick(findByName(dialog.contentItem, "clearAllConfirm"))
            tryVerify(() => !drawer.visible)
            compare(page.model.conversations.length, 0)
            compare(page.composer.text, "kept")

            // Escape closes the sheet.
            mouseClick(findByName(page, "historyButton"))
            tryVerify(() => drawer.opened)
            verify(findByName(drawer.contentItem, "noConversations") !== null)
            verify(findByName(drawer.contentItem, "clearAllButton") === null)
            keyClick(Qt.Key_Escape)
            tryVerify(() => !drawer.visible)
            compare(AppRouter.location, "/ai")
        }

        // Another window clears the chats while this one shows one: the next question goes on in
        // a new chat, alone, and says under it that its chat was deleted in another window.
        function test_3b_aChatDeletedInAnotherWindowSaysSo() {
            const page = openChat()
            mouseClick(findByName(page, "newChatButton"))
            ask(page, "pulmonary embolism")
            compare(messages(page), 2)
            verify(findByName(page.messageView, "messageNote") === null)
            verify(TestSeams.clearAiChatsInSecondScope())

            ask(page, "pneumonia")
            tryVerify(() => messages(page) === 2, 15000)
            const note = waitFor(page.messageView, "messageNote")
            compare(note.text, t("ai.chat.questionMoved"))
            verify(note.text.length > 0 && !note.text.startsWith("ai."))
            compare(findAll(page.messageView, "messageNote", []).length, 1)
            compare(findAll(page.messageView, "userMessage", []).length, 1)
        }

        function test_4_keyboardReachesCitationsAndSends() {
            const page = openChat()
            mouseClick(findByName(page, "newChatButton"))
            ask(page, "community-acquired pneumonia")
            // From the composer, Tab goes round the page and reaches the citation; Enter opens it.
            page.composer.field.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(page.Window.activeFocusItem !== page.composer.field)
            for (let i = 0; i < 20 && page.Window.activeFocusItem.objectName !== "citationCard"; ++i)
                keyClick(Qt.Key_Tab)
            compare(page.Window.activeFocusItem.objectName, "citationCard")
            keyClick(Qt.Key_Return)
            tryCompare(AppRouter, "location", "/flowcharts/resp_pneumonia")
            AppRouter.back()
            tryCompare(AppRouter, "location", "/ai")
            // Back from the keyboard, the focus is on the citation again, with its ring.
            tryVerify(() => page.Window.activeFocusItem && page.Window.activeFocusItem.objectName === "citationCard"
                      && page.Window.activeFocusItem.visualFocus)
        }

        function test_5_providerErrorsInWords_data() {
            return [
                { tag: "unauthorized", code: "unauthorized", status: 401, config: "loopback", key: true },
                { tag: "no credit", code: "no_credit", status: 402, config: "loopback", key: true, detail: true },
                { tag: "rate limited", code: "rate_limited", status: 429, config: "loopback", key: true },
                { tag: "busy", code: "provider_busy", status: 503, config: "loopback", key: true, detail: true },
                { tag: "server error", code: "provider_error", status: 500, config: "loopback", key: true, detail: true },
                { tag: "unreadable reply", code: "unparsable_reply", status: 200, config: "loopback", key: true },
                { tag: "time-out", code: "timeout", status: -1, config: "loopback", key: true },
                { tag: "no key", code: "missing_key", status: 0, config: "loopback", key: false },
                { tag: "bad base URL", code: "bad_base_url", status: 0, config: "http://example.org/v1/", key: true },
                { tag: "proxy not entitled", code: "not_entitled", status: 0, config: "", key: false },
            ]
        }
        function test_5_providerErrorsInWords(data) {
            TestSeams.setAiProvider(data.config, data.key)
            TestSeams.setAiProviderReply(data.status, "not a model reply")
            const page = openChat()
            mouseClick(findByName(page, "newChatButton"))
            type(page, "community-acquired pneumonia")
            tryVerify(() => page.consentDialog.opened)
            const consent = findByName(page.consentDialog.contentItem, "consentText").text
            if (data.config === "")
                verify(consent.startsWith("The text you submit") && consent.endsWith("\n\n(Google Gemini / OpenRouter)"), consent)
            else
                verify(consent.startsWith("What you type"), consent)
            mouseClick(findByName(page.consentDialog.contentItem, "consentAccept"))
            tryVerify(() => !page.model.busy && page.model.errorLine !== "", 15000)
            const expected = t("ai.chatError." + data.code)
            verify(expected !== "ai.chatError." + data.code && expected !== t("ai.chatError.unknown"))
            compare(findByName(page, "errorLine").text, expected)
            // A provider's own words stand under it.
            compare(findByName(page, "errorDetail") !== null, data.detail === true)
            // The question stays, without a reply; the content found locally is listed.
            compare(messages(page), 1)
            verify(findByName(page, "consultedSources") !== null)
            verify(findByName(page, "consultedSource") !== null)
        }
        // After a question goes (from the composer, the send button or the consent dialog, by key
        // or by mouse), after a calculation is confirmed or cancelled, and after a failure, the
        // keyboard focus is in the composer, with its highlight: the next question is typed at once.
        function test_6_theComposerKeepsTheFocus() {
            const page = openChat()
            mouseClick(findByName(page, "newChatButton"))
            const field = page.composer.field
            const composerHasFocus = () => field.activeFocus && page.composer.focused
            // Typing goes into the composer.
            function typeNext(text) {
                verify(composerHasFocus(), "the focus is on " + page.Window.activeFocusItem)
                for (const c of text)
                    keySequence(c)
                compare(page.composer.text, text)
            }

            // Enter in the composer, then the consent accepted with the keyboard.
            type(page, "pneumonia")
            tryVerify(() => page.consentDialog.opened)
            const accept = findByName(page.consentDialog.contentItem, "consentAccept")
            tryVerify(() => accept.activeFocus)
            keyClick(Qt.Key_Space)
            verify(composerHasFocus())
            // The dialog closing hands the focus to nobody else.
            tryVerify(() => !page.consentDialog.visible)
            verify(composerHasFocus())
            tryVerify(() => !page.model.busy && messages(page) === 2, 15000)
            wait(400) // whatever the closing dialog or the list's move does meanwhile
            typeNext("pneumonia severity")

            // The send button, pressed from the keyboard (Tab from the composer) and clicked.
            keyClick(Qt.Key_Tab)
            const send = findByName(page, "sendButton")
            verify(send.activeFocus && send.visualFocus)
            keyClick(Qt.Key_Space)
            verify(composerHasFocus())
            compare(field.focusReason, Qt.TabFocusReason)
            tryVerify(() => !page.model.busy && messages(page) === 4, 15000)
            typeNext("pneumonia treatment")
            mouseClick(send)
            verify(composerHasFocus())
            tryVerify(() => !page.model.busy && messages(page) === 6, 15000)

            // A proposed calculation confirmed from the keyboard, then one cancelled with it, then
            // one cancelled with the mouse (each in a new chat).
            function proposeBmi() {
                mouseClick(findByName(page, "newChatButton"))
                field.forceActiveFocus()
                typeNext("calculate bmi weight=70 height=175")
                keyClick(Qt.Key_Return)
                tryVerify(() => page.model.calculation !== null && !page.model.busy, 15000)
                verify(composerHasFocus())
                wait(400) // the list's move to its end
                return findAll(page.messageView, "calculationCard", []).find((c) => c.card === page.model.calculation)
            }
            const confirm = findByName(proposeBmi(), "confirmCalculation")
            confirm.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            verify(composerHasFocus())
            compare(field.focusReason, Qt.TabFocusReason)
            tryVerify(() => !page.model.busy && page.model.calculation === null && messages(page) === 4, 15000)
            verify(composerHasFocus())
            for (const how of ["keyboard", "mouse"]) {
                const cancel = findByName(proposeBmi(), "cancelCalculation")
                if (how === "keyboard") {
                    cancel.forceActiveFocus(Qt.TabFocusReason)
                    keyClick(Qt.Key_Space)
                } else {
                    mouseClick(cancel)
                }
                compare(page.model.calculation, null)
                verify(composerHasFocus(), how)
            }

            // A failure: the error shows and the next question is typed at once.
            TestSeams.setAiProviderReply(500, "not a model reply")
            typeNext("pulmonary embolism")
            keyClick(Qt.Key_Return)
            tryVerify(() => !page.model.busy && page.model.errorLine !== "", 15000)
            typeNext("pulmonary embolism again")
        }

        // A proposal that an earlier run stored unanswered (the HbA1c conversion of 7 %) is back
        // with its card when its chat is opened from the history: the value with its own unit, and
        // the card confirms (the calculation and its explanation follow) or cancels (and stays
        // gone when the chat is opened again).
        function test_7_aProposalLeftUnansweredIsBackWithItsCard_data() {
            return [{ tag: "confirmed", confirm: true, id: "c1700000000000701" },
                    { tag: "cancelled", confirm: false, id: "c1700000000000702" }]
        }
        function test_7_aProposalLeftUnansweredIsBackWithItsCard(data) {
            const question = "HbA1c 7 in glucose (" + data.tag + ")"
            verify(TestSeams.storeAiChatInSecondScope(JSON.stringify({
                id: data.id, c: 1700000000000, u: 1700000000001,
                m: [{ r: "user", x: question, t: 1700000000000 },
                    { r: "assistant", x: "Shall I run the HbA1c conversion?", t: 1700000000001, p: true,
                      pc: { calculatorId: "hba1c", inputs: { mode: "hba1c_to_glucose", value: 7 } } }]
            })))
            const page = openChat()
            mouseClick(findByName(page, "newChatButton"))
            function openFromHistory() {
                mouseClick(findByName(page, "historyButton"))
                const drawer = waitFor(page, "conversationsSheet")
                tryVerify(() => drawer.opened)
                let tile = null
                tryVerify(() => (tile = findAll(drawer.contentItem, "conversationTile", [])
                                 .find((t) => t.conversation.title === question)) !== undefined, 5000)
                mouseClick(tile)
                tryVerify(() => !drawer.visible)
                tryVerify(() => messages(page) >= 2)
            }
            openFromHistory()
            const card = waitFor(page.messageView, "calculationCard")
            verify(card.card === page.model.calculation)
            const value = findByName(card, "calculation-input-value")
            compare(findByName(value, "fieldText").text, "7")
            compare(findByName(value, "fieldUnit").text, "%")
            verify(findByName(page.messageView, "noCitationNotice") === null)

            if (data.confirm) {
                mouseClick(findByName(card, "confirmCalculation"))
                tryVerify(() => !page.model.busy && page.model.calculation === null && messages(page) === 4, 15000)
                const snapshot = waitFor(page.messageView, "snapshotCard")
                verify(snapshot.snapshot.lines.some((line) => line.text.endsWith(": 7 %")),
                       JSON.stringify(snapshot.snapshot))
            } else {
                mouseClick(findByName(card, "cancelCalculation"))
                compare(page.model.calculation, null)
                compare(messages(page), 2)
            }
            // Opened again: answered, so no card.
            mouseClick(findByName(page, "newChatButton"))
            openFromHistory()
            wait(50)
            compare(page.model.calculation, null)
            verify(findByName(page.messageView, "calculationCard") === null)
        }

        function cleanup() {
            TestSeams.setAiProvider("loopback", true)
        }
    }
}
