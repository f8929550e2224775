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
            compare(texts(page), ["Adım 1", "1 / ~3"])
            compare(page.walk.canGoBack, false)
            compare(findByName(page, "wizardRestartAction"), null)
            verify(findByName(page, "wizardSourceStrip") !== null)

            // The first answer has the focus: Enter chooses it.
            tryVerify(() => findByName(page, "wizardOption_0").activeFocus)
            keyClick(Qt.Key_Return)
            tryCompare(findByName(page, "wizardQuestion"), "text", "Is there any high-risk feature?")
            compare(texts(page), ["Adım 2", "2 / ~3"])
            verify(findByName(page, "wizardRestartLink") !== null)
            tryCompare(findByName(page, "wizardProgressBar"), "width", findByName(page, "wizardProgressTrack").width / 2)

            // Down moves to the second answer, which leads on; the mouse chooses the end.
            tryVerify(() => findByName(page, "wizardOption_0").activeFocus)
            keyClick(Qt.Key_Down)
            verify(findByName(page, "wizardOption_1").activeFocus)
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
            compare(texts(page), ["Adım 3", "3 / ~3"])
            keyClick(Qt.Key_Left, Qt.AltModifier)
            tryCompare(findByName(page, "wizardQuestion"), "text", "Is there any high-risk feature?")
            compare(AppRouter.location, "/assistants/wizard/syncope_evaluation")

            click(findByName(page, "wizardRestartAction"))
            compare(texts(page), ["Adım 1", "1 / ~3"])
            compare(page.walk.canGoBack, false)
        }

        function test_endAtTheStartNode() {
            const page = openWizard("syncope_evaluation")
            tryVerify(() => findByName(page, "wizardOption_0").activeFocus)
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
