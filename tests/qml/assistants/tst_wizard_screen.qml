import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The wizard page through the real router against the fixture content: a walk to a conclusion and
// back with the keyboard and the mouse, the progress strip's texts, and the pages without a wizard.
Item {
    id: root
    width: 1000
    height: 900

    Component {
        id: routedViewComponent
        RoutedView { anchors.fill: parent }
    }
    Component {
        id: screenComponent
        AssistantWizardScreen { anchors.fill: parent }
    }

    TestCase {
        name: "WizardScreen"
        when: windowShown

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name && (item.visible === undefined || item.visible)) return item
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
        function currentScreen(view) {
            const loader = findByName(view.currentItem, "routeLoader")
            return loader ? loader.item : null
        }
        function openWizard(id) {
            AppRouter.go("/assistants")
            AppRouter.push("/assistants/wizard/" + id)
            const view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => currentScreen(view) !== null && currentScreen(view).walk !== undefined)
            const page = currentScreen(view)
            waitForRendering(page)
            return page
        }
        // Clicks an item once its column has placed it (the answer cards are rebuilt at every step).
        function click(item) {
            waitForItemPolished(item.parent)
            mouseClick(item)
        }
        // The item with the keyboard focus when its focus ring shows, else null.
        function shownFocus(page) {
            const focused = page.Window.activeFocusItem
            if (!focused)
                return null
            for (let i = 0; i < focused.children.length; ++i) {
                const child = focused.children[i]
                if (child.objectName === "focusRing" && child.visible)
                    return focused
            }
            return null
        }
        function texts(page) {
            return [findByName(page, "wizardStepBadge").text, findByName(page, "wizardStepCounter").text]
        }

        function initTestCase() {
            TestSeams.loadFixtureContent()
            tryVerify(() => ContentCatalogNotifier.hasValue, 5000)
            tryVerify(() => LanguageNotifier.hasValue)
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
        }

        function test_walkToAConclusionAndBack() {
            const page = openWizard("syncope_evaluation")
            compare(findByName(page, "wizardTitle").text, "Syncope evaluation")
            compare(findByName(page, "wizardQuestion").text,
                    "Was the loss of consciousness brief, complete and spontaneously resolving?")
            compare(texts(page), ["Step 1", "1 / ~3"])
            compare(page.walk.canGoBack, false)
            compare(findByName(page, "wizardRestartAction"), null)
            verify(findByName(page, "wizardSourceStrip") !== null)

            // The question card has the focus, with its ring; Down moves to the first answer, which
            // Enter chooses.
            tryVerify(() => findByName(page, "wizardQuestionCard").activeFocus)
            keyClick(Qt.Key_Down)
            verify(shownFocus(page) === findByName(page, "wizardOption_0"))
            keyClick(Qt.Key_Return)
            tryCompare(findByName(page, "wizardQuestion"), "text", "Is there any high-risk feature?")
            compare(texts(page), ["Step 2", "2 / ~3"])
            verify(findByName(page, "wizardRestartLink") !== null)
            tryCompare(findByName(page, "wizardProgressBar"), "width", findByName(page, "wizardProgressTrack").width / 2)

            // The information's link shows as a link, not as its markup.
            const info = findByName(page, "wizardInfo")
            verify(findByName(info, "linkedRichText") !== null, "the information is not shown as linked text")
            verify(findByName(info, "linkedRichText").text.indexOf("](") < 0)
            verify(findByName(info, "linkedRichText").text.indexOf("ECG checklist") > 0
                   || findByName(info, "linkedRichText").text.indexOf("EKG") > 0)

            // Down moves to the second answer, which leads on; the mouse chooses the end.
            tryVerify(() => findByName(page, "wizardQuestionCard").activeFocus)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            verify(shownFocus(page) === findByName(page, "wizardOption_1"))
            keyClick(Qt.Key_Space)
            tryCompare(findByName(page, "wizardQuestion"), "text",
                       "Does systolic blood pressure fall by 20 mmHg or more on standing?")
            compare(findByName(findByName(page, "wizardOption_0"), "wizardOptionCaption").text, "Assessed")
            click(findByName(page, "wizardOption_0"))

            const conclusion = waitFor(page, "wizardConclusion")
            compare(conclusion.text, "Syncope due to orthostatic hypotension: look for hypovolaemia and review drugs"
                    + " (diuretics, antihypertensives).")
            compare(findByName(page, "wizardVerdict").text, "Pathological")
            compare(texts(page), ["Assessed", "Assessed"])
            compare(findByName(page, "wizardRestartLink"), null)
            tryCompare(findByName(page, "wizardProgressBar"), "width", findByName(page, "wizardProgressTrack").width)
            compare(findByName(findByName(page, "wizardPathRow_0"), "wizardPathQuestion").text,
                    "Was the loss of consciousness brief, complete and spontaneously resolving?")
            compare(findByName(findByName(page, "wizardPathRow_1"), "wizardPathQuestion").text,
                    "Is there any high-risk feature?")
            compare(findByName(page, "wizardPathRow_2"), null)

            // Backspace returns to the question of the conclusion; Alt+Left one node further.
            keyClick(Qt.Key_Backspace)
            tryCompare(findByName(page, "wizardQuestion"), "text",
                       "Does systolic blood pressure fall by 20 mmHg or more on standing?")
            compare(texts(page), ["Step 3", "3 / ~3"])
            keyClick(Qt.Key_Left, Qt.AltModifier)
            tryCompare(findByName(page, "wizardQuestion"), "text", "Is there any high-risk feature?")
            compare(AppRouter.location, "/assistants/wizard/syncope_evaluation")

            click(findByName(page, "wizardRestartAction"))
            compare(texts(page), ["Step 1", "1 / ~3"])
            compare(page.walk.canGoBack, false)
        }

        // Enter never takes an answer whose focus the user cannot see: from a fresh page, and at
        // every new question and conclusion, the focus stands where its ring shows.
        function test_enterTakesNoUnseenAnswer() {
            const page = openWizard("syncope_evaluation")
            for (let i = 0; i < 2; ++i) {
                verify(shownFocus(page) !== null, "the focus shows nowhere")
                const focused = page.Window.activeFocusItem
                verify(focused.objectName.indexOf("wizardOption_") !== 0 || focused.visualFocus,
                       "an answer has the focus without its ring")
                keyClick(Qt.Key_Return)
                wait(20)
                compare(page.walk.view, "question")
                compare(page.walk.currentNodeId, "loss_of_consciousness")
            }
            // After an answer from the keyboard the next question takes the focus on its card.
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Space)
            tryCompare(page.walk, "currentNodeId", "red_flags")
            tryVerify(() => shownFocus(page) === findByName(page, "wizardQuestionCard"))
            keyClick(Qt.Key_Enter)
            keyClick(Qt.Key_Enter)
            wait(20)
            compare(page.walk.currentNodeId, "red_flags")
            compare(page.walk.view, "question")
            // A conclusion takes the focus on its verdict card; Enter there goes nowhere.
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            waitFor(page, "wizardConclusion")
            tryVerify(() => shownFocus(page) === findByName(page, "wizardVerdictCard"))
            keyClick(Qt.Key_Return)
            wait(20)
            compare(page.walk.view, "conclusion")
        }

        function test_endAtTheStartNode() {
            const page = openWizard("syncope_evaluation")
            tryVerify(() => findByName(page, "wizardQuestionCard").activeFocus)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Enter)
            waitFor(page, "wizardConclusion")
            compare(findByName(page, "wizardPath"), null)
            verify(findByName(page, "wizardRestartAction") !== null)

            click(findByName(page, "wizardBackButton"))
            waitFor(page, "wizardQuestion")
            compare(page.walk.canGoBack, false)
            compare(findByName(page, "wizardRestartAction"), null)
            // At the start Alt+Left is the router's again: it leaves the page.
            keyClick(Qt.Key_Left, Qt.AltModifier)
            tryCompare(AppRouter, "location", "/assistants")
        }

        function test_unknownIdWalksTheFirstWizard() {
            const page = openWizard("nope")
            compare(page.walk.currentNodeId, "loss_of_consciousness")
            compare(findByName(page, "wizardTitle").text, "Syncope evaluation")
        }

        function test_platformGateShowsTheHomeScreen() {
            TestSeams.forcePlatformGate(true)
            AppRouter.go("/assistants/wizard/syncope_evaluation")
            const view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => currentScreen(view) !== null)
            compare(currentScreen(view).walk, undefined)
            verify(String(currentScreen(view)).indexOf("HomeScreen") === 0)
            TestSeams.forcePlatformGate(false)
        }

        function test_withoutWizardsOnlyAProgressIndicator() {
            TestSeams.failContentLoads("offline")
            tryVerify(() => !ContentCatalogNotifier.hasValue)
            const page = createTemporaryObject(screenComponent, root, { itemId: "syncope_evaluation" })
            verify(findByName(page, "wizardProgressIndicator") !== null)
            compare(page.appBar.visible, false)
            compare(findByName(page, "wizardBody"), null)
            TestSeams.failContentLoads("")
            TestSeams.loadFixtureContent()
            tryVerify(() => ContentCatalogNotifier.hasValue, 5000)
            // The page took its wizard once; a later catalogue does not change it.
            verify(findByName(page, "wizardProgressIndicator") !== null)
        }
    }
}
