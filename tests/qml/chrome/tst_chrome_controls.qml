import QtQuick
import QtTest
import Clinova
import Clinova.Core

// The shared controls: search bar, choice chip, chip row, page width, footer and logo.
Item {
    id: root
    width: 1400
    height: 600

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
