import QtQuick
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// One message bubble of the chat, built from a message in its stored form as the chat page's list
// gives it: the line that no verified source quote was given stands under an answer whose
// citations are none or all not found (or checked by an earlier version), never under an answer
// with one verified citation, an out-of-scope reply, the proposal of a calculation or the user's
// own question; a citation's card in each of its states.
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

        // A citation as this version stores it (with the rule its shown text was made by).
        function citation(id, quote, verified) {
            return { i: id, ty: "flowchart", ti: "Acute coronary syndrome", q: quote, v: verified, sr: 2 }
        }
        // A citation as an earlier version stored it: without a rule, or under the rule before.
        function earlierCitation(quote, verified, rule) {
            const stored = { i: "acs", ty: "flowchart", ti: "Acute coronary syndrome", q: quote, v: verified }
            if (rule !== undefined)
                stored.sr = rule
            return stored
        }

        // A citation's card in its three states, each drawn apart, with the quote as stored: verified
        // by this version (the primary colour, no mark), not found (the error colour and the mark
        // that says so) and checked by an earlier version (a neutral grey and the note that says so:
        // neither vouched for nor refused). One an earlier version did not find stays not found.
        function test_citationStates_data() {
            const quote = "Metoprolol 25–50 mg IV"
            return [
                { tag: "verified", lang: "en", state: "verified", stored: citation("acs", quote, true) },
                { tag: "not found", lang: "en", state: "notFound", stored: citation("acs", quote, false) },
                { tag: "checked earlier, stored without a rule", lang: "en", state: "checkedEarlier",
                  stored: earlierCitation(quote, true) },
                { tag: "checked earlier under the rule before, German", lang: "de", state: "checkedEarlier",
                  stored: earlierCitation(quote, true, 1) },
                { tag: "checked earlier, Turkish", lang: "tr", state: "checkedEarlier",
                  stored: earlierCitation(quote, true) },
                { tag: "not found by an earlier version", lang: "en", state: "notFound",
                  stored: earlierCitation(quote, false, 1) },
            ]
        }
        function test_citationStates(data) {
            const bubble = bubbleOf({ r: "assistant", x: "Metoprolol 25–50 mg IV.", t: 1, c: [data.stored] }, data.lang)
            const cards = findAll(bubble, "citationCard", [])
            compare(cards.length, 1)
            const card = cards[0]
            const accents = { verified: Theme.primary, notFound: Theme.error, checkedEarlier: Theme.textSecondary }
            for (const state in accents)
                compare(Qt.colorEqual(card.accent, accents[state]), state === data.state, state)
            compare(findAll(card, "citationQuote", [])[0].text, "\u201C" + data.stored.q + "\u201D")
            compare(findAll(card, "unverifiedMark", []).length, data.state === "notFound" ? 1 : 0)
            const notes = findAll(card, "checkedEarlierNote", [])
            compare(notes.length, data.state === "checkedEarlier" ? 1 : 0)
            if (notes.length > 0) {
                const expected = TranslationNotifier.t("ai.chat.checkedEarlier", data.lang)
                verify(!expected.startsWith("ai."), expected)
                compare(notes[0].text, expected)
            }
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
                { tag: "every citation checked by an earlier version", lang: "en", notice: true, cards: 1,
                  stored: { r: "assistant", x: dose, t: 1, c: [earlierCitation("25–50 mg", true)] } },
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

        // A question that carries a calculation shows its inputs as typed, in the snapshot's
        // language, as the calculator's own echoes do: "57 kg", never "57.0 kg", and a decimal in
        // the language's mark. The snapshot stores the values (57.0 as a real), the card writes them.
        function test_aCalculationShowsItsInputsAsTyped_data() {
            return [{ tag: "English", lang: "en", lines: ["Weight: 57 kg", "Height: 151 cm", "Creatinine: 1.25 mg/dL"],
                      result: "25 kg/m²" },
                    { tag: "German", lang: "de", lines: ["Weight: 57 kg", "Height: 151 cm", "Creatinine: 1,25 mg/dL"],
                      result: "25 kg/m²" },
                    { tag: "Turkish", lang: "tr", lines: ["Weight: 57 kg", "Height: 151 cm", "Creatinine: 1,25 mg/dL"],
                      result: "25 kg/m²" }]
        }
        function test_aCalculationShowsItsInputsAsTyped(data) {
            // Written by hand: JSON.stringify would write 57.0 as 57.
            const stored = '{"r":"user","x":"","t":1,"a":{"kind":"calculation","calculatorId":"bmi","title":"BMI",'
                + '"route":"/calc/bmi","inputs":[{"id":"weight","label":"Weight","value":57.0,"unit":"kg"},'
                + '{"id":"height","label":"Height","value":151.0,"unit":"cm"},'
                + '{"id":"creatinine","label":"Creatinine","value":1.25,"unit":"mg/dL"}],'
                + '"outputs":[{"id":"result","label":"Result","value":"25","unit":"kg/m²"}],"interpretation":"",'
                + '"language":"' + data.lang + '","appVersion":"1.0.0","catalogVersion":"","createdAt":1700000000000}}'
            const row = TestSeams.aiMessageRow(stored, data.lang)
            verify(row.text !== undefined, "the message does not read")
            row.lang = data.lang
            const bubble = createTemporaryObject(bubbleComponent, root, row)
            verify(bubble)
            waitForRendering(bubble)
            const lines = findAll(bubble, "snapshotLine", []).map((line) => line.text)
            compare(lines, data.lines)
            compare(findAll(bubble, "snapshotResult", [])[0].text, data.result)
        }
    }
}
