import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The drug list against the real module, the stored patient profile and the fixture content:
// category chips, the tag filter panel, the profile filter with its notice and the renal quick
// filter, and opening a drug.
Item {
    id: root
    width: 1000
    height: 900

    Component {
        id: screenComponent
        DrugReferenceScreen {}
    }

    TestCase {
        name: "DrugReferenceScreen"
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
        function waitFor(item, name) {
            tryVerify(() => findByName(item, name) !== null, 5000, "no " + name)
            return findByName(item, name)
        }

        // Clicks an item once its row has placed it (chip rows are rebuilt as the filters change).
        function click(item) {
            waitForItemPolished(item.parent)
            mouseClick(item)
        }

        function initTestCase() {
            TestSeams.loadFixtureContent()
            tryVerify(() => ContentCatalogNotifier.hasValue, 5000)
            tryVerify(() => PatientProfileNotifier.hasValue && PatientProfileFiltersNotifier.hasValue, 5000)
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
        }
        function init() {
            AppRouter.go("/drugs")
            PatientProfileFiltersNotifier.setEnabled(false)
            PatientProfileNotifier.clearProfile()
            tryCompare(PatientProfileFiltersNotifier, "enabled", false)
            tryVerify(() => PatientProfileNotifier.profile.conditions.length === 0
                      && !PatientProfileNotifier.profile.hasRenalFunction)
        }

        function openScreen(width) {
            const screen = createTemporaryObject(screenComponent, root, { width: width || root.width, height: root.height })
            verify(screen)
            tryCompare(screen.model, "count", 20)
            return screen
        }

        function test_listsEveryDrugAndOpensOne() {
            const screen = openScreen()
            compare(findByName(screen, "drugStatCount").text, "20")
            const card = waitFor(screen.list, "drugCard_parasetamol")
            tryCompare(card, "opacity", 1)
            compare(findByName(card, "brandPill").visible, true)
            click(card)
            compare(AppRouter.location, "/drugs/parasetamol")
        }

        function test_searchBarOpensTheGlobalSearch() {
            const screen = openScreen()
            click(findByName(screen, "searchOpenButton"))
            compare(AppRouter.location, "/search")
        }

        function test_categoryChipNarrowsTheList() {
            const screen = openScreen()
            click(waitFor(screen, "drugCategory_antiplatelet"))
            tryCompare(screen.model, "count", 2)
            compare(screen.model.selectedCategory, "antiplatelet")
            waitFor(screen.list, "drugCard_aspirin")
            waitFor(screen.list, "drugCard_klopidogrel")
            compare(findByName(screen, "drugStatCount").text, "20")
            click(findByName(screen, "drugCategory_all"))
            tryCompare(screen.model, "count", 20)
        }

        function test_filterPanelTagsCombine() {
            const screen = openScreen()
            verify(!findByName(screen, "filterCountBadge").visible)
            verify(!findByName(screen, "clearFiltersButton").visible)
            click(findByName(screen, "filterToggleChip"))
            tryCompare(screen.model, "panelOpen", true)
            const panel = findByName(screen, "drugFilterPanel")
            const box = findByName(screen, "filterGroupBox")
            tryCompare(box, "height", panel.openHeight)

            // Two tags of one group are alternatives; a tag of another group must also be met.
            click(waitFor(box, "filterTag_hf_use"))
            click(waitFor(box, "filterTag_hf_contraind"))
            tryCompare(screen.model, "count", 4)
            click(waitFor(box, "filterTag_af_use"))
            tryCompare(screen.model, "count", 1)
            waitFor(screen.list, "drugCard_metoprolol")
            compare(findByName(screen, "filterCountText").text, "3")
            verify(findByName(screen, "activeFilter_af_use").visible)

            // Only the close icon of an active chip removes its tag.
            const active = findByName(screen, "activeFilter_hf_contraind")
            click(findByName(active, "activeFilterLabel"))
            compare(screen.model.selectedTags.length, 3)
            click(findByName(active, "activeFilterRemove"))
            tryCompare(screen.model, "count", 1)
            compare(screen.model.selectedTags, ["hf_use", "af_use"])

            // A filter no drug meets: the filtered empty text, then the clear button.
            click(waitFor(box, "filterTag_pregnancy_safe"))
            tryCompare(screen.model, "count", 0)
            const empty = findByName(screen, "drugEmptyView")
            tryVerify(() => empty.visible)
            compare(findByName(empty, "drugEmptyText").text, "No drugs match the selected filters.")
            click(findByName(screen, "clearFiltersButton"))
            tryCompare(screen.model, "count", 20)
            verify(!empty.visible)

            click(findByName(screen, "filterToggleChip"))
            tryCompare(screen.model, "panelOpen", false)
            tryCompare(box, "height", 0)
        }

        function test_profileFiltersTheListAndTheNoticeTurnsItOff() {
            PatientProfileNotifier.toggle("pregnancy")
            PatientProfileFiltersNotifier.setEnabled(true)
            const screen = openScreen()
            tryCompare(screen.model, "count", 7)
            compare(screen.model.selectedTags, ["pregnancy_contraind", "pregnancy_caution"])
            const notice = findByName(screen, "profileFilterNotice")
            tryVerify(() => notice.visible)
            compare(findByName(notice, "profileFilterNoticeText").text, "13 drugs hidden by the profile filter")

            click(findByName(notice, "profileFilterOffButton"))
            tryCompare(PatientProfileFiltersNotifier, "enabled", false)
            tryVerify(() => !notice.visible)
            // The tags the profile added stay selected.
            compare(screen.model.count, 7)
            compare(screen.model.selectedTags, ["pregnancy_contraind", "pregnancy_caution"])
        }

        // The drugs the list holds, in order.
        function listedIds(screen) {
            const ids = []
            for (let i = 0; i < screen.model.count; ++i)
                ids.push(screen.model.data(screen.model.index(i, 0), DrugListModel.DrugIdRole))
            return ids
        }

        // The quick filter lists every drug tagged for a renal dose adjustment or contraindication,
        // or as nephrotoxic; a tag chosen in the panel still narrows it.
        function test_renalQuickFilter_data() {
            return [
                { tag: "eGFR", value: 45, measure: "egfr",
                  label: "eGFR 45 mL/min/1.73 m² · G3a · needing dose adjustment" },
                { tag: "CrCl", value: 41, measure: "creatinineClearance",
                  label: "CrCl 41 mL/min · needing dose adjustment" },
            ]
        }
        function test_renalQuickFilter(data) {
            PatientProfileNotifier.setRenalFunction(data.value, data.measure)
            const screen = openScreen()
            const chip = findByName(screen, "renalQuickFilter")
            tryVerify(() => chip.visible)
            compare(findByName(chip, "renalQuickFilterLabel").text, data.label)
            click(chip)
            tryCompare(screen.model, "count", 10)
            compare(screen.model.renalQuickFilterOn, true)
            const renal = ["ibuprofen", "morfin", "tramadol", "metformin", "insulin_glarjin", "enoksaparin",
                           "rivaroksaban", "ramipril", "amoksisilin_klavulanat", "vankomisin"]
            compare(listedIds(screen), renal)
            // Every card of the list is there to scroll to.
            for (let i = 0; i < renal.length; ++i) {
                screen.list.positionViewAtIndex(i, ListView.Contain)
                tryCompare(waitFor(screen.list, "drugCard_" + renal[i]), "opacity", 1)
            }

            // A tag of another group narrows the quick filter's list; the chip stays on.
            click(findByName(screen, "filterToggleChip"))
            const box = findByName(screen, "filterGroupBox")
            tryCompare(box, "height", findByName(screen, "drugFilterPanel").openHeight)
            click(waitFor(box, "filterTag_pregnancy_contraind"))
            tryCompare(screen.model, "count", 3)
            compare(listedIds(screen), ["ibuprofen", "rivaroksaban", "ramipril"])
            compare(screen.model.renalQuickFilterOn, true)

            // Off: the three tags go, the panel's tag stays.
            click(chip)
            tryCompare(screen.model, "count", 5)
            compare(screen.model.selectedTags, ["pregnancy_contraind"])
            compare(screen.model.renalQuickFilterOn, false)
        }

        // Reached with Tab, the chip shows its focus ring; Space switches it on and off.
        function test_renalQuickFilterFromTheKeyboard() {
            PatientProfileNotifier.setRenalFunction(41, "creatinineClearance")
            const screen = openScreen()
            const chip = findByName(screen, "renalQuickFilter")
            tryVerify(() => chip.visible)
            findByName(screen, "filterToggleChip").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            compare(chip.activeFocus, true)
            verify(findByName(chip, "focusRing").visible)
            keyClick(Qt.Key_Space)
            tryCompare(screen.model, "count", 10)
            compare(screen.model.renalQuickFilterOn, true)
            keyClick(Qt.Key_Space)
            tryCompare(screen.model, "count", 20)
            verify(findByName(chip, "focusRing").visible)
        }

        function test_narrowWindowShowsTheBottomNavigation_data() {
            return [
                { tag: "narrow", width: 420, nav: true },
                { tag: "wide", width: 1000, nav: false },
            ]
        }
        function test_narrowWindowShowsTheBottomNavigation(data) {
            const screen = openScreen(data.width)
            compare(findByName(screen, "bottomNav").visible, data.nav)
        }

        function test_backArrowGoesHome() {
            AppRouter.push("/drugs")
            const screen = openScreen()
            click(findByName(screen, "drugsBackButton"))
            compare(AppRouter.location, "/")
            compare(AppRouter.depth, 1)
        }
    }
}
