import QtQuick
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// One message bubble of the chat, built from a message in its stored form as the chat page's list
// gives it: the line that no verified source quote was given stands under an answer whose
// citations are none or all not found, never under an answer with one verified citation, an
// out-of-scope reply, the proposal of a calculation or the user's own question.
Item {
    id: root
    width: 800
    height: 600

    Component {
        id: bubbleComponent
        AiMessageBubble { width: root.width }
    }

    TestCase {
        name: "AiMessageBubble"
        when: windowShown

        function findAll(item, name, found) {
            if (!item)
                return found
            if (item.objectName === name && item.visible)
                found.push(item)
            const list = item.children || []
            for (let i = 0; i < list.length; ++i)
                findAll(list[i], name, found)
            return found
        }
        function bubbleOf(stored, lang) {
            const row = TestSeams.aiMessageRow(JSON.stringify(stored), lang)
            verify(row.text !== undefined, "the message does not read: " + JSON.stringify(stored))
            row.lang = lang
            const bubble = createTemporaryObject(bubbleComponent, root, row)
            verify(bubble)
            waitForRendering(bubble)
            return bubble
        }

        function citation(id, quote, verified) {
            return { i: id, ty: "flowchart", ti: "Acute coronary syndrome", q: quote, v: verified }
        }

        function test_noVerifiedCitationLine_data() {
            const dose = "Metoprolol 25–50 mg IV."
            return [
                { tag: "no citation", lang: "en", notice: true, cards: 0,
                  stored: { r: "assistant", x: dose, t: 1 } },
                { tag: "every citation not found", lang: "en", notice: true, cards: 2,
                  stored: { r: "assistant", x: dose, t: 1,
                            c: [citation("acs", "Metoprolol 25–50 mg IV", false), citation("af", "25 mg IV", false)] } },
                { tag: "every citation not found, German", lang: "de", notice: true, cards: 1,
                  stored: { r: "assistant", x: dose, t: 1, c: [citation("acs", "25–50 mg", false)] } },
                { tag: "every citation not found, Turkish", lang: "tr", notice: true, cards: 1,
                  stored: { r: "assistant", x: dose, t: 1, c: [citation("acs", "25–50 mg", false)] } },
                { tag: "one verified among them", lang: "en", notice: false, cards: 2,
                  stored: { r: "assistant", x: "Metoprolol 2.5–5 mg IV.", t: 1,
                            c: [citation("af", "25 mg IV", false), citation("acs", "Metoprolol 2.5–5 mg IV", true)] } },
                { tag: "out of scope", lang: "en", notice: false, cards: 0,
                  stored: { r: "assistant", x: "", t: 1, o: true } },
                { tag: "out of scope with a text", lang: "en", notice: false, cards: 0,
                  stored: { r: "assistant", x: "The app has nothing on this.", t: 1, o: true } },
                { tag: "proposal of a calculation", lang: "en", notice: false, cards: 0,
                  stored: { r: "assistant", x: "Shall I run Body Mass Index with these values?", t: 1, p: true } },
                { tag: "the user's question", lang: "en", notice: false, cards: 0,
                  stored: { r: "user", x: "Metoprolol dose?", t: 1 } },
            ]
        }
        function test_noVerifiedCitationLine(data) {
            const bubble = bubbleOf(data.stored, data.lang)
            const notices = findAll(bubble, "noCitationNotice", [])
            compare(notices.length, data.notice ? 1 : 0)
            if (data.notice) {
                const expected = TranslationNotifier.t("ai.chat.noVerifiedCitation", data.lang)
                verify(!expected.startsWith("ai."), expected)
                compare(notices[0].text, expected)
            }
            compare(findAll(bubble, "citationCard", []).length, data.cards)
            // The text stands above; an out-of-scope reply without one says so instead.
            const shown = data.stored.x !== "" ? data.stored.x : TranslationNotifier.t("ai.chat.outOfScope", data.lang)
            const texts = findAll(bubble, data.stored.r === "user" ? "messageText" : "assistantText", [])
            compare(texts.length, 1)
            compare(texts[0].text, shown)
        }
    }
}
