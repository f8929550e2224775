import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The gate landing page: shown by the home page while the platform gate is on, with its insets,
// navigation cards, theme controls, and the new-content prompt over it.
Item {
    id: root
    width: 900
    height: 800

    Component {
        id: homeComponent
        HomeScreen {}
    }
    Component {
        id: gateComponent
        IosCalculatorUnsupportedScaffold {}
    }

    TestCase {
        name: "GateLanding"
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
        function setDark(dark) {
            tryVerify(() => ThemeNotifier.hasValue)
            if (ThemeNotifier.dark !== dark)
                ThemeNotifier.toggle()
            tryCompare(Theme, "dark", dark)
        }

        function init() {
            AppRouter.go("/")
            NewContentAvailableProvider.value = false
        }
        function cleanup() {
            TestSeams.forcePlatformGate(false)
            setDark(false)
        }

        function test_sideInsets_data() {
            return [ { tag: "430", width: 430, inset: 22 }, { tag: "429", width: 429, inset: 14 } ]
        }
        function test_sideInsets(data) {
            const page = createTemporaryObject(gateComponent, root, { width: data.width, height: 700 })
            waitForRendering(page)
            compare(findByName(page, "iosGateColumn").x, data.inset)
        }

        function test_twoNavigationCardsSideBySide() {
            // A hero card 658 px wide has an inner width of 610 px.
            const page = createTemporaryObject(gateComponent, root, { width: 658 + 44, height: 900 })
            waitForRendering(page)
            const flowcharts = findByName(page, "iosGateNav_/flowcharts")
            const settings = findByName(page, "iosGateNav_/settings")
            compare(findByName(page, "iosGateHeroCard").width, 658)
            compare(flowcharts.width, 300)
            compare(settings.width, 300)
            compare(settings.y, flowcharts.y)
            compare(settings.x - flowcharts.x, 310)
            mouseClick(settings)
            compare(AppRouter.location, "/settings")
            AppRouter.push("/drugs")
            mouseClick(flowcharts)
            compare(AppRouter.location, "/flowcharts")
            compare(AppRouter.depth, 1)
        }

        function test_bothThemeControlsFollowTheTheme() {
            setDark(false)
            const page = createTemporaryObject(gateComponent, root, { width: 900, height: 800 })
            const barButton = findByName(page.header, "iosGateAppBarTheme")
            const panelButton = findByName(page, "iosGateThemeMode")
            compare(barButton.tooltip, TranslationNotifier.t("ui.darkMode", page.lang))
            compare(panelButton.text, TranslationNotifier.t("ui.darkMode", page.lang))
            mouseClick(panelButton)
            tryCompare(Theme, "dark", true)
            compare(barButton.tooltip, TranslationNotifier.t("ui.lightMode", page.lang))
            compare(panelButton.text, TranslationNotifier.t("ui.lightMode", page.lang))
        }

        function test_centredOnATallBodyAndScrollingOnAShortOne() {
            const tall = createTemporaryObject(gateComponent, root, { width: 900, height: 2400 })
            waitForRendering(tall)
            const body = findByName(tall, "iosGateBody")
            compare(findByName(tall, "iosGateColumn").height, body.height - 52)
            compare(body.contentHeight <= body.height, true)
            const small = createTemporaryObject(gateComponent, root, { width: 420, height: 500 })
            waitForRendering(small)
            const shortBody = findByName(small, "iosGateBody")
            verify(shortBody.contentHeight > shortBody.height)
        }

        function test_homeShowsTheLandingPageAndThePromptOverIt() {
            const home = createTemporaryObject(homeComponent, root, { width: 900, height: 800 })
            tryVerify(() => home.page !== null && home.page.objectName === "homePage")
            TestSeams.forcePlatformGate(true)
            tryCompare(home.page, "objectName", "iosGatePage")
            compare(findByName(home.page, "iosGateTitle").text, TranslationNotifier.t("iosGate.title", home.lang))
            NewContentAvailableProvider.value = true
            tryCompare(home.newContentPrompt, "opened", true)
            mouseClick(findByName(home.newContentPrompt.contentItem, "newContentLater"))
            tryCompare(home.newContentPrompt, "visible", false)
            TestSeams.forcePlatformGate(false)
            tryCompare(home.page, "objectName", "homePage")
        }
    }
}
