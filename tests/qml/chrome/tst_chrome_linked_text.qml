import QtQuick
import QtTest
import Clinova
import Clinova.Core

// The linked text and the assistant text against the real router, registry and markup.
Item {
    id: root
    width: 600
    height: 400

    Component {
        id: linkedComponent
        LinkedText { width: 500 }
    }
    Component {
        id: assistantComponent
        AssistantText { width: 500 }
    }

    TestCase {
        name: "ChromeLinkedText"
        when: windowShown

        function findAll(item, name, found) {
            found = found || []
            if (!item) return found
            if (item.objectName === name) found.push(item)
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i)
                findAll(kids[i], name, found)
            return found
        }

        // The centre of the first pixel run that carries `anchor` as its link.
        function linkPoint(textItem, anchor) {
            for (let y = 2; y < textItem.height; y += 3) {
                for (let x = 1; x < textItem.width; x += 2) {
                    if (textItem.linkAt(x, y) === anchor)
                        return Qt.point(x + 4, y)
                }
            }
            return null
        }

        function init() {
            AppRouter.go("/")
        }

        function test_plainEmphasisAndLinkForms() {
            const plain = createTemporaryObject(linkedComponent, root, { text: "No markup here\nsecond line" })
            compare(findAll(plain, "linkedPlainText").length, 1)
            compare(findAll(plain, "linkedPlainText")[0].text, "No markup here\nsecond line")

            const bold = createTemporaryObject(linkedComponent, root, { text: "**bold** <i>raw</i>" })
            const rich = findAll(bold, "linkedRichText")
            compare(rich.length, 1)
            verify(rich[0].text.indexOf("&lt;i&gt;raw&lt;/i&gt;") >= 0)
            compare(bold.content.targets.length, 0)
        }

        function test_tapOnCalculatorPillPushesItsPage() {
            const linked = createTemporaryObject(linkedComponent, root, { text: "Score: [qSOFA](calc:qsofa) now" })
            const rich = findAll(linked, "linkedRichText")[0]
            waitForRendering(rich)
            const point = linkPoint(rich, "0")
            verify(point !== null)
            mouseClick(rich, point.x, point.y)
            compare(AppRouter.location, "/calc/qsofa")
            compare(AppRouter.depth, 2)
            compare(AppRouter.entryAt(1).properties.showLinkedSummary, false)
        }

        function test_flowchartPagesAskForTheLinkedSummary() {
            const linked = createTemporaryObject(linkedComponent, root,
                                                 { text: "[qSOFA](calc:qsofa)", fromFlowchart: true })
            const rich = findAll(linked, "linkedRichText")[0]
            waitForRendering(rich)
            mouseClick(rich, linkPoint(rich, "0").x, linkPoint(rich, "0").y)
            compare(AppRouter.location, "/calc/qsofa")
            compare(AppRouter.entryAt(1).properties.showLinkedSummary, true)
        }

        function test_pillsThatLeadNowhere() {
            const linked = createTemporaryObject(linkedComponent, root,
                                                 { text: "[Bad](calc:QSOFA) [Web](https://example.org) [x](foo:bar)" })
            compare(linked.content.targets, ["calc:QSOFA", "https://example.org", "foo:bar"])
            for (let i = 0; i < 3; ++i)
                linked.activate(String(i))
            compare(AppRouter.location, "/")
            compare(AppRouter.depth, 1)
        }

        function test_bulletTextIsAColumnWithPillsInRows() {
            const linked = createTemporaryObject(linkedComponent, root,
                                                 { text: "Intro\n- [Amox](drug:amoxicillin)\n  - sub\n\nEnd" })
            compare(linked.content.form, "column")
            compare(linked.content.entries.length, 5)
            const rich = findAll(linked, "linkedRichText").filter(r => r.visible)
            compare(rich.length, 4)
            waitForRendering(rich[1])
            const point = linkPoint(rich[1], "0")
            verify(point !== null)
            mouseClick(rich[1], point.x, point.y)
            compare(AppRouter.location, "/drugs/amoxicillin")
        }

        // Tab walks the pills: the ring goes round the focused pill alone, the tooltip names it
        // and is never empty, also between two pills.
        function test_focusRingGoesRoundTheFocusedPill() {
            const linked = createTemporaryObject(linkedComponent, root, {
                text: "First [qSOFA](calc:qsofa) then a longer stretch of words and [Sepsis](flowchart:inf_sepsis) last",
                keyboardLinks: true
            })
            const rich = findAll(linked, "linkedRichText").filter(r => r.visible)[0]
            waitForRendering(rich)
            const box = findAll(linked, "focusedLinkBox")[0]
            verify(findAll(box, "focusRing").every(ring => !ring.visible))
            const keys = [findAll(linked, "linkKey_0")[0], findAll(linked, "linkKey_1")[0]]
            let emptyShown = false
            let tip = null
            for (let i = 0; i < box.data.length; ++i) {
                if (box.data[i].delay !== undefined)
                    tip = box.data[i]
            }
            verify(tip !== null, "no tooltip")
            const watch = () => { emptyShown = emptyShown || (tip.visible && tip.text === "") }
            tip.visibleChanged.connect(watch)
            tip.textChanged.connect(watch)
            keys[0].forceActiveFocus(Qt.TabFocusReason)
            let rings = findAll(box, "focusRing")
            compare(rings.length, 1)
            verify(rings[0].visible)
            const first = Qt.rect(box.x, box.y, box.width, box.height)
            verify(first.width > 10 && first.width < linked.width / 2, "the ring is " + first.width + " wide")
            const qsofa = linkPoint(rich, "0")
            verify(qsofa.x >= first.x && qsofa.x <= first.x + first.width)
            watch()
            keyClick(Qt.Key_Tab)
            verify(keys[1].activeFocus)
            watch()
            rings = findAll(box, "focusRing")
            compare(rings.length, 1)
            verify(rings[0].visible)
            verify(box.x > first.x + first.width, "the ring stays round the first pill")
            const sepsis = linkPoint(rich, "1")
            verify(sepsis.x >= box.x && sepsis.x <= box.x + box.width)
            verify(!emptyShown, "an empty tooltip showed")
            compare(linked.focusedLinkLabel, "Sepsis")
        }

        // A pill that wraps onto the next line gets one ring per line, not one round both lines.
        function test_wrappedPillGetsARingPerLine() {
            const linked = createTemporaryObject(linkedComponent, root, {
                width: 240,
                text: "Words that fill the first line up to [a long linked label here](flowchart:inf_sepsis) end",
                keyboardLinks: true
            })
            const rich = findAll(linked, "linkedRichText").filter(r => r.visible)[0]
            waitForRendering(rich)
            findAll(linked, "linkKey_0")[0].forceActiveFocus(Qt.TabFocusReason)
            const box = findAll(linked, "focusedLinkBox")[0]
            const rings = findAll(box, "focusRing").filter(ring => ring.visible)
            compare(rings.length, 2)
            for (const ring of rings)
                verify(ring.height < rich.font.pixelSize * 2.5, "a ring spans " + ring.height + " px")
        }

        // The ring's pieces frame the focused pill as the text lays it out, one per line it runs
        // over: every point of a piece lies on the pill, and every point of the pill lies in a
        // piece (give or take the spacing between lines).
        function test_ringFramesTheFocusedPill_data() {
            const two = "First [qSOFA](calc:qsofa) then a longer stretch of words and [Sepsis](flowchart:inf_sepsis) last"
            const wraps = "Words that fill the first line up to [a long linked label here](flowchart:inf_sepsis) end"
            return [
                { tag: "first of two", text: two, width: 500, lineHeight: 1.0, link: 0, lines: 1 },
                { tag: "second of two", text: two, width: 500, lineHeight: 1.0, link: 1, lines: 1 },
                { tag: "wrapped", text: wraps, width: 240, lineHeight: 1.0, link: 0, lines: 2 },
                { tag: "wrapped, spaced lines", text: wraps, width: 240, lineHeight: 1.25, link: 0, lines: 2 },
                { tag: "in a bold run", text: "**Bold [Amox](drug:amoxicillin) bold** plain", width: 500,
                  lineHeight: 1.0, link: 0, lines: 1 },
                { tag: "bullet row", text: "Intro\n- see [Amox](drug:amoxicillin) now\n  - sub", width: 500,
                  lineHeight: 1.0, link: 0, lines: 1 },
            ]
        }
        function test_ringFramesTheFocusedPill(data) {
            const linked = createTemporaryObject(linkedComponent, root, {
                width: data.width, text: data.text, lineHeight: data.lineHeight, keyboardLinks: true
            })
            const anchor = String(data.link)
            const rich = findAll(linked, "linkedRichText").filter(r => r.visible && linkPoint(r, anchor) !== null)
            compare(rich.length, 1)
            const view = rich[0]
            waitForRendering(view)
            findAll(linked, "linkKey_" + data.link)[0].forceActiveFocus(Qt.TabFocusReason)
            const box = findAll(linked, "focusedLinkBox")[0]
            const pieces = findAll(box, "focusRing").filter(ring => ring.visible).map(ring => {
                const at = ring.target.mapToItem(view, 0, 0)
                return Qt.rect(at.x, at.y, ring.target.width, ring.target.height)
            })
            compare(pieces.length, data.lines)
            for (const piece of pieces) {
                for (let y = piece.y + 2; y < piece.y + piece.height - 1; y += 2) {
                    for (let x = piece.x + 1; x < piece.x + piece.width - 1; x += 2)
                        compare(view.linkAt(x, y), anchor, "(" + x + ", " + y + ") of " + piece + " is off the pill")
                }
            }
            const slack = (data.lineHeight - 1) * view.font.pixelSize + 1
            for (let y = 0; y < view.height; y += 2) {
                for (let x = 0; x < view.width; x += 2) {
                    if (view.linkAt(x, y) !== anchor)
                        continue
                    verify(pieces.some(piece => x >= piece.x - 1 && x <= piece.x + piece.width + 1
                                       && y >= piece.y - slack && y <= piece.y + piece.height + slack),
                           "(" + x + ", " + y + ") of the pill is outside the ring")
                }
            }
        }

        function test_assistantTextKeepsLinkSyntaxAndIsSelectable() {
            const assistant = createTemporaryObject(assistantComponent, root,
                                                    { text: "See [a](calc:b)\nwrapped\n\n- **point**\n  - sub" })
            const blocks = findAll(assistant, "assistantBlockText")
            compare(blocks.length, 3)
            compare(blocks[0].getText(0, blocks[0].length), "See [a](calc:b) wrapped")
            compare(blocks[1].getText(0, blocks[1].length), "point")
            verify(blocks[0].selectByMouse)
            verify(blocks[0].readOnly)
        }
    }
}
