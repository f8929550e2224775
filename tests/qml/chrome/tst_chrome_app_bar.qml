import QtQuick
import QtTest
import Clinova
import Clinova.Core

// The app bar, its common actions, the language selector and the refresh button against the
// real router, language, theme and content providers.
Item {
    id: root
    width: 1400
    height: 400

    Component {
        id: barComponent
        NovaAppBar { width: root.width; title: "Title" }
    }
    Component {
        id: actionsComponent
        CommonAppBarActions {
            lang: "en"
            AccentIconButton { objectName: "extraOne"; iconName: "star"; compact: true }
            AccentIconButton { objectName: "extraTwo"; iconName: "share"; compact: true }
        }
    }
    Component {
        id: selectorComponent
        LangSelector { compact: true }
    }
    Component {
        id: refreshComponent
        ContentRefreshButton { lang: "en" }
    }
    Component {
        id: themeComponent
        ThemeToggleButton { lang: "en" }
    }

    SignalSpy {
        id: snackSpy
        target: SnackBar
        signalName: "showRequested"
    }

    TestCase {
        name: "ChromeAppBar"
        when: windowShown

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name)
                if (found) return found
            }
            return null
        }

        function init() {
            AppRouter.go("/")
            tryVerify(() => LanguageNotifier.hasValue)
        }

        function test_wideBarLinesUpWithThePageColumn() {
            const bar = createTemporaryObject(barComponent, root)
            compare(bar.height, 56)
            const title = findByName(bar, "appBarTitle")
            const actions = findByName(bar, "appBarActions")
            compare(title.x, 100)
            compare(findByName(bar, "appBarLeading").visible, false)
            AppRouter.push("/settings")
            tryCompare(title, "x", 156)
            const leading = findByName(bar, "appBarLeading")
            compare(leading.width, 156)
            const back = findByName(bar, "backButton")
            verify(back)
            mouseClick(back)
            compare(AppRouter.depth, 1)
            tryCompare(title, "x", 100)

            bar.width = 900
            compare(title.x, 16)
            compare(actions.x + actions.width, 900)
        }

        function test_bottomRowAddsItsHeight() {
            const bar = createTemporaryObject(barComponent, root)
            const bottom = Qt.createQmlObject("import QtQuick; Item { implicitHeight: 48 }", root)
            bar.bottomItem = bottom
            compare(bar.implicitHeight, 104)
            bottom.destroy()
        }

        function test_commonActionsOrder() {
            const actions = createTemporaryObject(actionsComponent, root)
            const extra = findByName(actions, "extraActions")
            compare(extra.children.length, 2)
            compare(extra.children[0].objectName, "extraOne")
            compare(extra.children[1].objectName, "extraTwo")
            const common = findByName(actions, "commonActions").children
            const names = []
            for (let i = 0; i < common.length; ++i)
                names.push(common[i].objectName)
            compare(names.slice(0, 5), ["patientProfileIndicator", "contentRefreshButton", "themeToggle",
                                        "settingsButton", "langSelector"])
            // The menu that holds them on narrow windows, hidden on wide ones, then the gap.
            compare(common[5].objectName, "commonActionsMenu")
            compare(common[5].visible, false)
            compare(common.length, 7)
            compare(common[6].width, 4)

            mouseClick(findByName(actions, "settingsButton"))
            compare(AppRouter.location, "/settings")
        }

        function test_themeButtonFollowsTheTheme() {
            tryVerify(() => ThemeNotifier.hasValue)
            const button = createTemporaryObject(themeComponent, root)
            const wasDark = Theme.dark
            compare(button.tooltip, wasDark ? "Light mode" : "Dark mode")
            compare(button.iconName, wasDark ? "light_mode_rounded" : "dark_mode_rounded")
            mouseClick(button)
            tryCompare(Theme, "dark", !wasDark)
            compare(button.tooltip, wasDark ? "Dark mode" : "Light mode")
            mouseClick(button)
            tryCompare(Theme, "dark", wasDark)
        }

        function test_langSelectorOpensAndSwitchesLanguage() {
            LanguageNotifier.setLang("tr")
            tryCompare(LanguageNotifier, "lang", "tr")
            const selector = createTemporaryObject(selectorComponent, root)
            compare(selector.lang, "tr")
            compare(selector.expanded, false)
            const toggle = findByName(selector, "langToggle")
            const section = findByName(selector, "langSection")
            mouseClick(toggle)
            compare(selector.expanded, true)
            tryCompare(section, "factor", 1)

            const en = findByName(selector, "langButton_en")
            mouseClick(en)
            tryCompare(LanguageNotifier, "lang", "en")
            compare(selector.lang, "en")
            verify(en.current)
            compare(en.label, "EN")
            compare(findByName(selector, "langButton_de").label, "DE")
            // A choice closes the pill: it no longer covers the bar's other buttons.
            compare(selector.expanded, false)
            tryCompare(section, "factor", 0)

            mouseClick(toggle)
            compare(selector.expanded, true)
            mouseClick(toggle)
            compare(selector.expanded, false)
            LanguageNotifier.setLang("tr")
            tryCompare(LanguageNotifier, "lang", "tr")
        }

        function test_langSelectorOpensOverTheBarWithoutMovingTheIcon() {
            LanguageNotifier.setLang("tr")
            tryCompare(LanguageNotifier, "lang", "tr")
            // Room on the left, where the buttons open.
            const selector = createTemporaryObject(selectorComponent, root, { x: 200, y: 20 })
            const toggle = findByName(selector, "langToggle")
            const section = findByName(selector, "langSection")
            const closedWidth = selector.implicitWidth
            const iconAt = toggle.mapToItem(root, 0, 0)

            // The pointer over the icon opens the buttons; the icon stays where it was, the
            // selector keeps its width (nothing beside it moves), and the language stays.
            mouseMove(toggle, toggle.width / 2, toggle.height / 2)
            tryCompare(section, "factor", 1)
            compare(selector.implicitWidth, closedWidth)
            compare(toggle.mapToItem(root, 0, 0).x, iconAt.x)
            compare(toggle.mapToItem(root, 0, 0).y, iconAt.y)
            // Over each button in turn: still no change of language.
            for (const code of ["de", "en", "tr"]) {
                const button = findByName(selector, "langButton_" + code)
                mouseMove(button, button.width / 2, button.height / 2)
            }
            compare(LanguageNotifier.lang, "tr")
            mouseMove(root, 1, root.height - 1)
            tryCompare(section, "factor", 0)
        }

        function test_langSelectorIsReachedWithTab() {
            LanguageNotifier.setLang("tr")
            tryCompare(LanguageNotifier, "lang", "tr")
            const selector = createTemporaryObject(selectorComponent, root)
            const toggle = findByName(selector, "langToggle")
            toggle.forceActiveFocus(Qt.TabFocusReason)
            // Focus alone shows the ring but does not open the pill over its neighbours.
            verify(findByName(toggle, "focusRing").visible)
            wait(300)
            compare(selector.open, false)
            compare(findByName(selector, "langSection").width, 0)
            // Enter opens it with the current language focused; Tab and the arrows walk the
            // buttons, Enter or Space picks one and the keyboard is back on the icon.
            keyClick(Qt.Key_Return)
            compare(selector.open, true)
            compare(root.Window.activeFocusItem.objectName, "langButton_tr")
            keyClick(Qt.Key_Tab)
            compare(root.Window.activeFocusItem.objectName, "langButton_en")
            keyClick(Qt.Key_Return)
            tryCompare(LanguageNotifier, "lang", "en")
            compare(selector.open, false)
            compare(root.Window.activeFocusItem, toggle)
            keyClick(Qt.Key_Space)
            compare(root.Window.activeFocusItem.objectName, "langButton_en")
            keyClick(Qt.Key_Right)
            compare(root.Window.activeFocusItem.objectName, "langButton_de")
            keyClick(Qt.Key_Space)
            tryCompare(LanguageNotifier, "lang", "de")
            LanguageNotifier.setLang("tr")
            tryCompare(LanguageNotifier, "lang", "tr")
        }

        function test_langSelectorIsOneTabStopInTheBar() {
            const actions = createTemporaryObject(actionsComponent, root, { x: 600, y: 10 })
            const toggle = findByName(actions, "langToggle")
            const selector = findByName(actions, "langSelector")
            toggle.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            // The next stop lies outside the selector: its closed buttons take no Tab stop.
            verify(root.Window.activeFocusItem !== toggle)
            verify(root.Window.activeFocusItem.objectName.indexOf("langButton_") !== 0)
            compare(selector.open, false)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            compare(root.Window.activeFocusItem, toggle)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(root.Window.activeFocusItem.objectName.indexOf("langButton_") !== 0)
            compare(selector.open, false)
        }

        function test_refreshShowsSpinnerThenTheOutcome() {
            tryVerify(() => ContentCatalogNotifier.hasValue)
            const button = createTemporaryObject(refreshComponent, root)
            const accent = findByName(button, "refreshButton")
            compare(accent.tooltip, "Refresh content")
            snackSpy.clear()
            mouseClick(accent)
            compare(button.refreshing, true)
            verify(findByName(button, "refreshSpinner").visible)
            tryCompare(snackSpy, "count", 1)
            compare(snackSpy.signalArguments[0][0], "Content is already up to date.")
            compare(button.refreshing, false)
            button.lang = "tr"
            compare(accent.tooltip, "İçeriği Yenile")
        }
    }
}
