import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The checklist screen through the real router, model and fixture content, offscreen: findings
// assessed with the mouse and the keyboard, a pathological sentence edited and kept across
// answers until a reset, the report header typed, and the report copied through the dialog that
// asks about unassessed findings, read back from the clipboard; leaving a checklist that holds
// entries asks first on every way out, and so does its reset; pages opened over it keep its
// entries; a pathological sentence follows a change of language unless it was edited; after a
// question answered from the keyboard the focus shows where it came back.
Item {
    id: root
    width: 1000
    height: 900

    Component {
        id: routedViewComponent
        RoutedView { anchors.fill: parent }
    }

    // Reads the system clipboard back.
    TextEdit {
        id: clipboardProbe
        visible: false
        textFormat: TextEdit.PlainText
    }

    SignalSpy {
        id: snackSpy
        target: SnackBar
        signalName: "showRequested"
    }

    TestCase {
        id: testCase
        name: "ChecklistScreen"
        when: windowShown

        // The routed view of the page last opened.
        property var view: null

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name && (item.visible === undefined || item.visible || item.opened !== undefined))
                return item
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
            tryVerify(() => findByName(item, name) !== null, 5000, "no " + name)
            return findByName(item, name)
        }

        function openPage(location) {
            AppRouter.go("/assistants")
            const view = createTemporaryObject(routedViewComponent, root)
            testCase.view = view
            AppRouter.push(location)
            tryCompare(view, "depth", 2)
            tryCompare(view, "busy", false)
            tryVerify(() => findByName(view.currentItem, "routeLoader") && findByName(view.currentItem, "routeLoader").item)
            const page = findByName(view.currentItem, "routeLoader").item
            tryCompare(page.model, "ready", true)
            waitForRendering(page)
            return page
        }
        function item(page, id) {
            return waitFor(page, "checklistItem_" + id)
        }
        function answer(page, id, which) {
            const button = findByName(item(page, id), "answer_" + which)
            page.flick.contentY = Math.max(0, button.mapToItem(page.flick.contentItem, 0, 0).y - 100)
            waitForRendering(page)
            mouseClick(button)
        }
        function typeInto(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            for (let i = 0; i < text.length; ++i)
                keySequence(text[i])
        }
        function clipboardText() {
            clipboardProbe.text = ""
            clipboardProbe.paste()
            return clipboardProbe.text
        }

        function cleanup() {
            AppRouter.cancelLeave()
            if (TranslationNotifier.lang !== "en") {
                LanguageNotifier.setLang("en")
                tryCompare(TranslationNotifier, "lang", "en")
            }
        }

        function initTestCase() {
            TestSeams.loadFixtureContent()
            tryVerify(() => ContentCatalogNotifier.hasValue, 5000)
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
        }

        function test_assessEditAndCopyThroughTheDialog() {
            const page = openPage("/assistants/checklist/chest_xray")
            compare(findByName(page, "appBarTitleText").text, "Chest X-ray")
            compare(findByName(page, "counterText").text, "0 / 4")

            answer(page, "technique", "normal")
            compare(page.model.normalCount, 1)
            compare(findByName(item(page, "technique"), "normalSentence").text, "Adequate technique.")
            answer(page, "lungs", "pathological")
            const field = waitFor(item(page, "lungs"), "lungs_patho")
            compare(field.text, "Consolidation, infiltrate or mass.")
            typeInto(field, "right lower lobe consolidation.")
            compare(findByName(page, "counterText").text, "2 / 4")
            compare(findByName(page, "progressFill").color, Qt.color("#FF9800"))

            // The edited sentence survives another answer and comes back with the field.
            answer(page, "lungs", "normal")
            tryVerify(() => findByName(item(page, "lungs"), "lungs_patho") === null)
            compare(findByName(page, "progressFill").color, Qt.color("#4CAF50"))
            answer(page, "lungs", "pathological")
            compare(waitFor(item(page, "lungs"), "lungs_patho").text, "right lower lobe consolidation.")

            typeInto(waitFor(page, "checklistHeader_clinical_question"), "cough and fever")

            // Two findings unassessed: the dialog asks; cancelling copies nothing.
            clipboardProbe.text = "before"
            clipboardProbe.selectAll()
            clipboardProbe.copy()
            snackSpy.clear()
            mouseClick(findByName(page, "copyEpicrisisButton"))
            const dialog = page.dialog
            tryCompare(dialog, "opened", true)
            compare(findByName(dialog.contentItem, "unassessedDialogBody").text,
                    "2 items not assessed.\n\nThey will appear in the copied text as \"not assessed\". Copy anyway?")
            mouseClick(findByName(dialog.contentItem, "unassessedDialogCancel"))
            tryCompare(dialog, "visible", false)
            compare(clipboardText(), "before")
            compare(snackSpy.count, 0)

            // Escape dismisses it just as well; then confirm with the keyboard.
            mouseClick(findByName(page, "copyEpicrisisButton"))
            tryCompare(dialog, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(clipboardText(), "before")

            mouseClick(findByName(page, "copyEpicrisisButton"))
            tryCompare(dialog, "opened", true)
            keyClick(Qt.Key_Tab)
            verify(findByName(dialog.contentItem, "unassessedDialogConfirm").activeFocus)
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            tryCompare(snackSpy, "count", 1)
            compare(snackSpy.signalArguments[0][0], "2 items not assessed.")
            compare(clipboardText(),
                    "Chest X-ray Findings:\n\n"
                    + "Clinical question: cough and fever\nComparison film: —\n\n"
                    + "- Technique: Adequate technique.\n"
                    + "- Lung fields: right lower lobe consolidation.\n"
                    + "- Pleura: [Not Assessed]\n"
                    + "- Heart and mediastinum: [Not Assessed]\n")

            // A reset forgets everything typed.
            mouseClick(findByName(page, "resetButton"))
            tryCompare(page.resetDialog, "opened", true)
            mouseClick(findByName(page.resetDialog.contentItem, "resetDialogConfirm"))
            tryCompare(page.resetDialog, "visible", false)
            compare(findByName(page, "counterText").text, "0 / 4")
            compare(findByName(page, "checklistHeader_clinical_question").text, "")
            answer(page, "lungs", "pathological")
            compare(waitFor(item(page, "lungs"), "lungs_patho").text, "Consolidation, infiltrate or mass.")
        }

        // The way out of a checklist holding answers (or only a typed header value) asks first:
        // "stay" (or Escape on the question) keeps everything and gives the focus back where it
        // was; "discard" goes where the user asked, and the checklist opens anew.
        function test_leavingWithEntriesAsksFirst_data() {
            const rows = []
            for (const road of ["escape", "backArrow", "mouseBack", "backToAssistants"]) {
                for (const reply of ["stay", "discard"])
                    rows.push({ tag: road + " " + reply, road: road, reply: reply, entries: "answers" })
            }
            rows.push({ tag: "escape dismisses the question", road: "escape", reply: "dismiss", entries: "answers" })
            rows.push({ tag: "escape, stay with Enter", road: "escape", reply: "stayKey", entries: "answers" })
            rows.push({ tag: "header value only", road: "backArrow", reply: "stay", entries: "header" })
            return rows
        }
        function test_leavingWithEntriesAsksFirst(data) {
            const page = openPage("/assistants/checklist/chest_xray")
            const location = AppRouter.location
            if (data.entries === "answers") {
                answer(page, "technique", "normal")
                answer(page, "lungs", "pathological")
            } else {
                typeInto(waitFor(page, "checklistHeader_clinical_question"), "fever")
            }
            const counter = findByName(page, "counterText").text
            // Escape where the issue lay: an answer button has the keyboard focus.
            if (data.road === "escape")
                findByName(item(page, "technique"), "answer_normal").forceActiveFocus(Qt.TabFocusReason)
            const focused = root.Window.activeFocusItem

            if (data.road === "escape")
                keyClick(Qt.Key_Escape)
            else if (data.road === "backArrow")
                mouseClick(findByName(page, "backButton"))
            else if (data.road === "mouseBack")
                mouseClick(view, view.width / 2, view.height / 2, Qt.BackButton)
            else
                mouseClick(findByName(page, "backToAssistantsButton"))

            const dialog = findByName(view, "leaveDialog")
            tryCompare(dialog, "opened", true)
            compare(AppRouter.location, location)
            compare(findByName(dialog.contentItem, "leaveDialogTitle").text, "Discard the checklist entries?")
            const stay = findByName(dialog.contentItem, "leaveDialogCancel")
            compare(stay.text, "Stay")
            verify(stay.activeFocus)
            // Asked from the keyboard, the answer that has the focus shows it.
            if (data.road === "escape")
                tryVerify(() => stay.visualFocus)

            if (data.reply === "discard") {
                mouseClick(findByName(dialog.contentItem, "leaveDialogConfirm"))
                tryCompare(AppRouter, "location", "/assistants")
                compare(AppRouter.depth, 1)
                tryCompare(dialog, "visible", false)
                tryCompare(view, "busy", false)
                // The checklist opens anew, and nothing else asks.
                verify(view.currentItem.activeFocus)
                AppRouter.push("/assistants/checklist/chest_xray")
                tryCompare(view, "busy", false)
                const again = findByName(view.currentItem, "routeLoader").item
                tryCompare(again.model, "ready", true)
                compare(findByName(again, "counterText").text, "0 / 4")
                compare(findByName(again, "checklistHeader_clinical_question").text, "")
                return
            }

            if (data.reply === "stay")
                mouseClick(stay)
            else if (data.reply === "stayKey")
                keyClick(Qt.Key_Return)
            else
                keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(AppRouter.location, location)
            verify(!AppRouter.leavePending)
            compare(findByName(page, "counterText").text, counter)
            if (data.entries === "header")
                compare(findByName(page, "checklistHeader_clinical_question").text, "fever")
            tryVerify(() => root.Window.activeFocusItem === focused, 2000, "the focus did not come back")
            // Answered from the keyboard, the focus shows its ring where it came back.
            if (data.road === "escape")
                tryVerify(() => focused.visualFocus, 2000, "no focus ring after the question")
            // Asked again on the next try; after a reset the way out asks nothing.
            page.model.reset()
            verify(!page.model.holdsWork)
            mouseClick(findByName(page, "backToAssistantsButton"))
            tryCompare(AppRouter, "location", "/assistants")
            compare(dialog.visible, false)
        }

        // A page opened over the checklist (a link in a hint, the settings of the app bar) keeps
        // it below with its entries; back on it, nothing was lost and nothing asked.
        function test_pagesOpenedOverTheChecklistKeepItsEntries_data() {
            return [
                { tag: "link", road: "link", opened: "/calc/qtc" },
                { tag: "settings", road: "settings", opened: "/settings" }
            ]
        }
        function test_pagesOpenedOverTheChecklistKeepItsEntries(data) {
            const page = openPage("/assistants/checklist/ekg_systematic")
            answer(page, "rhythm", "normal")
            answer(page, "qt_interval", "pathological")
            if (data.road === "link")
                findByName(item(page, "qt_interval"), "itemHint").activate("0")
            else
                mouseClick(findByName(page, "settingsButton"))
            tryCompare(AppRouter, "location", data.opened)
            verify(!AppRouter.leavePending)
            tryCompare(view, "busy", false)
            mouseClick(view, view.width / 2, view.height / 2, Qt.BackButton)
            tryCompare(AppRouter, "location", "/assistants/checklist/ekg_systematic")
            verify(!AppRouter.leavePending)
            tryCompare(view, "busy", false)
            compare(findByName(view.currentItem, "routeLoader").item, page)
            compare(page.model.normalCount, 1)
            compare(page.model.pathologicalCount, 1)
        }

        // The reset of the app bar clears at once while nothing is entered; with entries it asks
        // first: cancel (a click or Escape) keeps every entry, the reset answer clears them all.
        function test_resetAsksWhileEntriesAreHeld_data() {
            return [
                { tag: "nothing entered", entries: false, reply: "" },
                { tag: "cancel", entries: true, reply: "cancel" },
                { tag: "escape", entries: true, reply: "escape" },
                { tag: "reset", entries: true, reply: "reset" }
            ]
        }
        function test_resetAsksWhileEntriesAreHeld(data) {
            const page = openPage("/assistants/checklist/chest_xray")
            const dialog = page.resetDialog
            if (data.entries) {
                answer(page, "technique", "normal")
                answer(page, "lungs", "pathological")
                typeInto(waitFor(item(page, "lungs"), "lungs_patho"), "mass.")
                typeInto(waitFor(page, "checklistHeader_clinical_question"), "fever")
            }
            mouseClick(findByName(page, "resetButton"))
            if (!data.entries) {
                wait(50)
                verify(!dialog.visible)
                compare(findByName(page, "counterText").text, "0 / 4")
                return
            }
            tryCompare(dialog, "opened", true)
            compare(findByName(dialog.contentItem, "resetDialogTitle").text, "Reset all entries?")
            compare(findByName(dialog.contentItem, "resetDialogCancel").text, "Cancel")
            const confirm = findByName(dialog.contentItem, "resetDialogConfirm")
            compare(confirm.text, "Reset")
            if (data.reply === "cancel")
                mouseClick(findByName(dialog.contentItem, "resetDialogCancel"))
            else if (data.reply === "escape")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(confirm)
            tryCompare(dialog, "visible", false)
            const header = findByName(page, "checklistHeader_clinical_question")
            if (data.reply === "reset") {
                compare(findByName(page, "counterText").text, "0 / 4")
                compare(header.text, "")
                verify(!page.model.holdsWork)
                answer(page, "lungs", "pathological")
                compare(waitFor(item(page, "lungs"), "lungs_patho").text, "Consolidation, infiltrate or mass.")
            } else {
                compare(findByName(page, "counterText").text, "2 / 4")
                compare(header.text, "fever")
                compare(waitFor(item(page, "lungs"), "lungs_patho").text, "mass.")
                verify(page.model.holdsWork)
                page.model.reset()
            }
        }

        // The reset question answered "cancel" from the keyboard (Enter on it, or Escape) gives the
        // focus back to the reset button, which shows its ring.
        function test_resetCancelledFromTheKeyboardShowsTheFocus_data() {
            return [
                { tag: "Enter on cancel", key: Qt.Key_Return },
                { tag: "Escape", key: Qt.Key_Escape }
            ]
        }
        function test_resetCancelledFromTheKeyboardShowsTheFocus(data) {
            const page = openPage("/assistants/checklist/chest_xray")
            answer(page, "technique", "normal")
            const reset = findByName(page, "resetButton")
            reset.forceActiveFocus(Qt.TabFocusReason)
            verify(reset.visualFocus)
            keyClick(Qt.Key_Space)
            const dialog = page.resetDialog
            tryCompare(dialog, "opened", true)
            tryVerify(() => findByName(dialog.contentItem, "resetDialogCancel").visualFocus, 2000,
                      "no focus ring on the question")
            keyClick(data.key)
            tryCompare(dialog, "visible", false)
            tryVerify(() => reset.activeFocus, 2000, "the focus did not come back")
            tryVerify(() => reset.visualFocus, 2000, "no focus ring where the focus came back")
            compare(page.model.normalCount, 1)
            page.model.reset()
        }

        // An unedited pathological sentence follows a change of language, an edited one stays as
        // typed; the report copied then holds what the fields show.
        function test_sentenceFollowsTheLanguageUnlessEdited() {
            const page = openPage("/assistants/checklist/chest_xray")
            answer(page, "technique", "normal")
            answer(page, "lungs", "pathological")
            answer(page, "pleura", "pathological")
            answer(page, "heart", "normal")
            const lungs = waitFor(item(page, "lungs"), "lungs_patho")
            const pleura = waitFor(item(page, "pleura"), "pleura_patho")
            typeInto(pleura, "small left effusion.")

            LanguageNotifier.setLang("de")
            tryCompare(TranslationNotifier, "lang", "de")
            tryCompare(lungs, "text", "Konsolidierung, Infiltrat oder Raumforderung.")
            compare(pleura.text, "small left effusion.")
            snackSpy.clear()
            mouseClick(findByName(page, "copyEpicrisisButton"))
            tryCompare(snackSpy, "count", 1)
            const report = clipboardText()
            compare(report,
                    "Röntgen-Thorax Befunde:\n\n"
                    + "Klinische Fragestellung: —\nVoraufnahme: —\n\n"
                    + "- Technik: Aufnahmetechnik ausreichend.\n"
                    + "- Lungenfelder: " + lungs.text + "\n"
                    + "- Pleura: " + pleura.text + "\n"
                    + "- Herz und Mediastinum: Normaler Herz-Thorax-Quotient, Mediastinum nicht verbreitert.\n")

            // Still unedited, the sentence follows the next change too; hidden and shown again,
            // a field starts from the same sentence.
            LanguageNotifier.setLang("tr")
            tryCompare(lungs, "text", "Konsolidasyon, infiltrasyon veya kitle.")
            answer(page, "lungs", "normal")
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
            answer(page, "lungs", "pathological")
            compare(waitFor(item(page, "lungs"), "lungs_patho").text, "Consolidation, infiltrate or mass.")
            compare(waitFor(item(page, "pleura"), "pleura_patho").text, "small left effusion.")
            page.model.reset()
        }

        function test_keyboardReachesEveryAnswer() {
            const page = openPage("/assistants/checklist/ekg_systematic")
            const first = findByName(item(page, "rhythm"), "answer_unassessed")
            first.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Right)
            verify(findByName(item(page, "rhythm"), "answer_normal").activeFocus)
            keyClick(Qt.Key_Space)
            compare(page.model.normalCount, 1)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Return)
            compare(page.model.pathologicalCount, 1)
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Enter)
            compare(page.model.unassessedCount, 6)
            // Tab goes on to the next finding's current answer.
            keyClick(Qt.Key_Tab)
            verify(findByName(item(page, "rate"), "answer_unassessed").activeFocus)
            // Escape goes back to the page below.
            keyClick(Qt.Key_Escape)
            tryCompare(AppRouter, "location", "/assistants")
        }

        function test_withoutCatalogueOnlyTheProgressIndicator() {
            TestSeams.failContentLoads("offline")
            tryVerify(() => !ContentCatalogNotifier.hasValue)
            AppRouter.go("/assistants/checklist/chest_xray")
            const view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => findByName(view.currentItem, "routeLoader") && findByName(view.currentItem, "routeLoader").item)
            const page = findByName(view.currentItem, "routeLoader").item
            verify(findByName(page, "checklistProgress") !== null)
            verify(!page.appBar.visible)
            verify(!findByName(page, "copyEpicrisisButton"))
            // Content arriving later leaves the page as it is.
            TestSeams.failContentLoads("")
            TestSeams.loadFixtureContent()
            tryVerify(() => ContentCatalogNotifier.hasValue, 5000)
            verify(!page.model.ready)
        }

        function test_referenceCardOnlyWithAnAddress() {
            const page = openPage("/assistants/checklist/ekg_systematic")
            verify(page.model.reference.length > 0)
            compare(findByName(page, "referenceCard"), null)
            compare(findByName(page, "checklistImageBox"), null)
            // Hints with a link show the link's label.
            verify(findByName(item(page, "qt_interval"), "itemHint") !== null)
        }
    }
}
