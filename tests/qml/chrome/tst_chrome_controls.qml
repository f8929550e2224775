import QtQuick
import QtTest
import Clinova
import Clinova.Core

// The shared controls: search bar, choice chip, chip row, page width, footer and logo; filled
// buttons and selected chips that read in both themes, and the modal dim that darkens the page.
Item {
    id: root
    width: 1400
    height: 600

    // Filled controls as every page shows them, each with where its text colour stands.
    Component { id: selectedChip; NovaChoiceChip { label: "Cardiology"; selected: true } }
    Component { id: selectedSearchChip; SearchFilterChip { label: "Drugs"; count: 3; countText: "3"; selected: true } }
    Component { id: selectedConverterChip; ConverterCategoryChip { label: "Lipids"; iconName: "science"; selected: true } }
    Component { id: highlightedButton; PlainTextButton { text: "Akzeptieren und fortfahren"; highlighted: true } }
    Component { id: filledIconButton; FilledIconButton { text: "Retry"; iconName: "refresh" } }
    Component { id: calcButton; CalcActionButton { text: "Calculate"; iconName: "calculate" } }
    Component { id: consentDialog; AiConsentDialog { lang: "en"; message: "Send?" } }
    Component { id: refreshDialog; ContentRefreshDialog { lang: "en" } }

    Component {
        id: searchComponent
        NovaSearchBar { width: 300; lang: "en" }
    }
    Component {
        id: chipComponent
        NovaChoiceChip { label: "Cardiology" }
    }
    Component {
        id: rowComponent
        ChipScrollRow {
            width: 400
            height: 48
            showArrows: true
            model: 12
            delegate: NovaChoiceChip {
                required property int index
                objectName: "chip" + index
                label: "Category " + index
            }
        }
    }
    Component {
        id: pageWidthComponent
        PageMaxWidth {
            width: 1400
            Rectangle { objectName: "pageChild"; width: parent.width; height: 30 }
        }
    }
    Component {
        id: footerComponent
        SiteFooter { width: 600; lang: "en" }
    }
    Component {
        id: logoComponent
        NovaLogoIcon { size: 22 }
    }

    TestCase {
        name: "ChromeControls"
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

        function channel(c) {
            return c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4)
        }
        function luminance(c) {
            return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
        }
        function contrast(a, b) {
            const la = luminance(a)
            const lb = luminance(b)
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
        }
        // `top` at its own alpha times `opacity`, over the opaque `below`.
        function over(top, below, opacity) {
            const a = top.a * opacity
            return Qt.rgba(top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1)
        }
        function useTheme(dark) {
            tryVerify(() => ThemeNotifier.hasValue)
            if (Theme.dark !== dark)
                ThemeNotifier.toggle()
            tryCompare(Theme, "darkness", dark ? 1 : 0)
        }
        function labelOf(control) {
            return findByName(control, "chipLabel") || (control.foreground !== undefined ? null : control.contentItem)
        }

        function test_filledControlsRead_data() {
            const rows = []
            for (const dark of [false, true])
                for (const [tag, component] of [["selected chip", selectedChip], ["selected search chip", selectedSearchChip],
                                                ["selected converter chip", selectedConverterChip],
                                                ["highlighted button", highlightedButton],
                                                ["filled icon button", filledIconButton], ["calculate button", calcButton]])
                    rows.push({ tag: tag + (dark ? " dark" : " light"), component: component, dark: dark })
            return rows
        }
        function test_filledControlsRead(data) {
            useTheme(data.dark)
            const control = createTemporaryObject(data.component, root)
            const label = labelOf(control)
            // After the colour animations.
            wait(300)
            const ink = label ? label.color : control.foreground
            const fill = control.background.color
            const ratio = contrast(ink, over(fill, Theme.page, 1))
            verify(ratio >= 4.5, ratio.toFixed(2) + " for " + ink + " on " + fill)
            useTheme(false)
        }

        function test_modalDimDarkensThePage_data() {
            const rows = []
            for (const dark of [false, true])
                for (const [tag, component] of [["consent", consentDialog], ["refresh", refreshDialog]])
                    rows.push({ tag: tag + (dark ? " dark" : " light"), component: component, dark: dark })
            return rows
        }
        function test_modalDimDarkensThePage(data) {
            useTheme(data.dark)
            const dialog = createTemporaryObject(data.component, root)
            dialog.open()
            tryCompare(dialog, "opened", true)
            // The dialogs stand in the window's overlay, with their dim.
            const dim = findByName(dialog.parent, "modalDim")
            verify(dim !== null)
            verify(dim.visible)
            tryCompare(dim, "opacity", 1)
            // What the page looks like under the dim: darker than the page itself.
            const shown = over(dim.color, Theme.page, dim.opacity)
            verify(luminance(shown) < luminance(Theme.page), shown + " over " + Theme.page)
            useTheme(false)
        }

        function test_searchBarTypesAndClears() {
            const bar = createTemporaryObject(searchComponent, root)
            const field = findByName(bar, "searchField")
            const clear = findByName(bar, "searchClearButton")
            compare(field.placeholder, "Search calculators...")
            compare(clear.visible, false)
            mouseClick(field)
            verify(bar.focused)
            keyClick(Qt.Key_Q)
            keyClick(Qt.Key_S)
            compare(bar.query, "qs")
            compare(clear.visible, true)
            mouseClick(clear)
            compare(bar.query, "")
            compare(field.text, "")
            compare(clear.visible, false)

            bar.hintKey = "ui.globalSearchPlaceholder"
            compare(field.placeholder, "Search all content...")
        }

        function test_searchBarButtonForm() {
            const bar = createTemporaryObject(searchComponent, root, { tapToOpen: true })
            const spy = createTemporaryObject(signalSpyComponent, root, { target: bar, signalName: "tapped" })
            mouseClick(bar)
            compare(spy.count, 1)
            bar.width = 30
            mouseClick(bar)
            compare(spy.count, 2)
        }

        function test_chipAsksForTheOppositeSelection() {
            const chip = createTemporaryObject(chipComponent, root, { selected: true })
            const spy = createTemporaryObject(signalSpyComponent, root, { target: chip, signalName: "selectRequested" })
            mouseClick(chip)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], false)
            compare(chip.selected, true)
            compare(chip.height, 38)
            chip.compact = true
            tryCompare(chip, "implicitWidth", 38)
        }

        function test_chipRowArrowsFollowTheScroll() {
            const row = createTemporaryObject(rowComponent, root)
            const list = findByName(row, "chipList")
            const left = findByName(row, "chipArrowLeft")
            const right = findByName(row, "chipArrowRight")
            compare(row.canScrollLeft, false)
            tryCompare(row, "canScrollRight", true)
            compare(findByName(row, "chip0").mapToItem(list.contentItem, 0, 0).x, 32)

            mouseClick(findByName(row, "chipArrowRightButton"))
            tryCompare(list, "contentX", 220)
            compare(row.canScrollLeft, true)
            tryCompare(left, "opacity", 1)

            list.contentX = 100
            mouseClick(findByName(row, "chipArrowLeftButton"))
            tryCompare(list, "contentX", 0)
            tryCompare(left, "visible", false)

            list.contentX = row.maxOffset - 0.5
            compare(row.canScrollRight, false)
            tryCompare(right, "visible", false)

            row.showArrows = false
            compare(findByName(row, "chip0").mapToItem(list.contentItem, 0, 0).x, 0)
            row.width = 4000
            compare(row.canScrollLeft, false)
            compare(row.canScrollRight, false)
        }

        function test_pageMaxWidthCentresTheContent() {
            const page = createTemporaryObject(pageWidthComponent, root)
            const column = findByName(page, "pageColumn")
            compare(column.x, 100)
            compare(column.width, 1200)
            compare(page.implicitHeight, 30)
            page.width = 1200
            compare(column.x, 0)
            page.width = 500
            compare(column.width, 500)
        }

        function test_footerTexts() {
            const footer = createTemporaryObject(footerComponent, root)
            verify(findByName(footer, "footerDisclaimer").text.length > 40)
            compare(findByName(footer, "footerCredit").text,
                    TranslationNotifier.t("ui.footerText", "en") + " " + TranslationNotifier.t("ui.footerSub", "en"))
            // No feedback address is set in this build: no mail link and no fallback line.
            compare(findByName(footer, "footerFeedback").visible, FeedbackLink.mailUri.length > 0)
            compare(findByName(footer, "footerFallback").visible, FeedbackLink.mailUri.length > 0)
            // Nor a privacy address: the privacy button is hidden rather than doing nothing.
            compare(LegalUrls.hasPrivacyPolicy, false)
            verify(!findByName(footer, "footerPrivacy").visible)
        }

        function test_logoGeometry() {
            const logo = createTemporaryObject(logoComponent, root)
            compare(logo.width, 22)
            compare(logo.cornerRadius, 5.5)
            compare(logo.strokeWidth, 1.71875)
        }

        Component {
            id: signalSpyComponent
            SignalSpy {}
        }
    }
}
