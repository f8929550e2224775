import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The settings page against the real module and a preferences file of its own: language, theme
// and patient profile (read back by a second scope over the same file), the profile rules as the
// page shows them, the references card, the version card and the way back, by mouse and keyboard.
Item {
    id: root
    width: 900
    height: 1400

    // Where the dialogs show.
    readonly property Item overlay: Overlay.overlay

    Component {
        id: screenComponent
        SettingsScreen {}
    }

    TestCase {
        name: "SettingsScreen"
        when: windowShown

        // Searches visual children, resources (dialogs) and the content and footer of popups.
        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            const kids = item.data || item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name)
                if (found) return found
            }
            for (const part of ["contentItem", "footer"]) {
                if (item[part] && item[part] !== item) {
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
        function chip(screen, name) {
            return findByName(screen, "conditionChip_" + name)
        }
        function profile() {
            return PatientProfileNotifier.profile
        }

        function initTestCase() {
            tryVerify(() => LanguageNotifier.hasValue && ThemeNotifier.hasValue && PatientProfileNotifier.hasValue
                      && PatientProfileFiltersNotifier.hasValue, 5000)
        }
        function init() {
            LanguageNotifier.setLang("en")
            if (ThemeNotifier.dark)
                ThemeNotifier.toggle()
            PatientProfileNotifier.clearProfile()
            PatientProfileFiltersNotifier.setEnabled(false)
            tryCompare(TranslationNotifier, "lang", "en")
            tryVerify(() => !ThemeNotifier.dark && profile().conditions.length === 0 && !profile().hasRenalFunction)
            AppRouter.go("/")
        }
        function openScreen() {
            const screen = createTemporaryObject(screenComponent, root, { width: root.width, height: root.height })
            verify(screen)
            return screen
        }

        function test_changesReadBackInASecondScope() {
            const screen = openScreen()
            mouseClick(findByName(screen, "languageButton_de"))
            tryCompare(LanguageNotifier, "lang", "de")
            compare(screen.title, "Einstellungen")
            mouseClick(findByName(screen, "themeSwitch"))
            tryCompare(ThemeNotifier, "dark", true)
            verify(findByName(screen, "themeSwitch").checked)
            compare(findByName(screen, "themeLabel").text, "Dunkelmodus")

            mouseClick(chip(screen, "pregnancy"))
            tryVerify(() => chip(screen, "pregnancy").selected)
            mouseClick(findByName(screen, "enterRenalValueButton"))
            const field = waitFor(root.overlay, "renalValueField")
            tryVerify(() => field.activeFocus)
            keyClick(Qt.Key_4)
            keyClick(Qt.Key_5)
            keyClick(Qt.Key_Return)
            // A value below 60 selects the renal chip; the row shows the value.
            tryVerify(() => chip(screen, "renal").selected)
            tryVerify(() => findByName(screen, "renalValueButton").visible)
            verify(!findByName(screen, "enterRenalValueButton").visible)
            verify(findByName(screen, "renalValueButton").text.startsWith("eGFR 45"))

            let read = ({})
            tryVerify(() => {
                read = TestSeams.readBackInSecondScope()
                return read.lang === "de" && read.dark === true && read.renalValue === 45
            }, 5000, "not stored: " + JSON.stringify(read))
            compare(read.conditions, ["pregnancy", "renal"])
            compare(read.renalMeasure, "egfr")
        }

        function test_emptyProfileAndClearing() {
            const screen = openScreen()
            verify(!findByName(screen, "clearProfileButton").visible)
            verify(!findByName(screen, "filterListsRow").visible)
            for (const name of SettingsScreenTexts.conditionNames)
                verify(!chip(screen, name).selected)
            compare(SettingsScreenTexts.conditionNames.length, 6)
            verify(findByName(screen, "enterRenalValueButton").visible)
            for (const cls of ["a", "b", "c"])
                verify(!findByName(screen, "childPughChip_" + cls).selected)

            mouseClick(chip(screen, "elderly"))
            tryVerify(() => findByName(screen, "clearProfileButton").visible)
            verify(findByName(screen, "filterListsRow").visible)
            mouseClick(findByName(screen, "filterListsSwitch"))
            tryCompare(PatientProfileFiltersNotifier, "enabled", true)

            // Clearing hides the button and the switch at once; the stored switch stays on.
            mouseClick(findByName(screen, "clearProfileButton"))
            tryVerify(() => !findByName(screen, "clearProfileButton").visible)
            verify(!findByName(screen, "filterListsRow").visible)
            verify(!chip(screen, "elderly").selected)
            compare(PatientProfileFiltersNotifier.enabled, true)
        }

        function test_renalValueRow() {
            const screen = openScreen()
            // A value of 60 or more selects no chip but is shown.
            PatientProfileNotifier.setRenalFunction(75, "egfr")
            tryVerify(() => findByName(screen, "renalValueButton").visible)
            verify(!chip(screen, "renal").selected)
            PatientProfileNotifier.setRenalFunction(30, "egfr")
            tryVerify(() => chip(screen, "renal").selected)
            // Pressing the value clears it; the renal condition stays.
            mouseClick(findByName(screen, "renalValueButton"))
            tryVerify(() => findByName(screen, "enterRenalValueButton").visible)
            verify(chip(screen, "renal").selected)
            // Unselecting the renal chip drops a value as well.
            PatientProfileNotifier.setRenalFunction(30, "egfr")
            tryVerify(() => findByName(screen, "renalValueButton").visible)
            mouseClick(chip(screen, "renal"))
            tryVerify(() => !chip(screen, "renal").selected && !profile().hasRenalFunction)
            verify(findByName(screen, "enterRenalValueButton").visible)
        }

        function test_narrowWindowKeepsTheRenalStageAndTheChipWidths() {
            LanguageNotifier.setLang("de")
            tryCompare(TranslationNotifier, "lang", "de")
            const screen = createTemporaryObject(screenComponent, root, { width: 420, height: root.height })
            PatientProfileNotifier.setRenalFunction(42.5, "egfr")
            const value = findByName(screen, "renalValueButton")
            tryVerify(() => value.visible)
            // The whole value with its stage, uncut, under the label when both do not fit a line.
            verify(value.text.endsWith("G3b"), value.text)
            waitForRendering(screen)
            compare(value.contentItem.truncated, false)
            verify(value.width >= value.implicitWidth - 0.5)

            // A condition chip keeps its width when selected (the check mark) and unselected.
            for (const name of ["pregnancy", "elderly", "qtRisk"]) {
                const c = chip(screen, name)
                const width = c.width
                mouseClick(c)
                tryVerify(() => c.selected)
                compare(c.width, width)
                mouseClick(c)
                tryVerify(() => !c.selected)
                compare(c.width, width)
            }
        }

        function test_childPughChips() {
            const screen = openScreen()
            const b = findByName(screen, "childPughChip_b")
            mouseClick(b)
            tryVerify(() => b.selected && chip(screen, "hepatic").selected)
            compare(profile().childPugh, "b")
            mouseClick(b)
            tryVerify(() => !b.selected)
            verify(chip(screen, "hepatic").selected)
            compare(profile().childPugh, "")
            mouseClick(findByName(screen, "childPughChip_c"))
            tryCompare(profile(), "childPugh", "c")
            mouseClick(chip(screen, "hepatic"))
            tryVerify(() => !chip(screen, "hepatic").selected && profile().childPugh === "")
        }

        function test_fixedTextsInGerman() {
            LanguageNotifier.setLang("de")
            tryCompare(TranslationNotifier, "lang", "de")
            const screen = openScreen()
            compare(findByName(findByName(screen, "languageCard"), "cardTitle").text, "Dil / Language")
            compare(findByName(findByName(screen, "languageButton_tr"), "languageLabel").text, "Türkçe")
            compare(findByName(findByName(screen, "languageButton_en"), "languageLabel").text, "English")
            compare(findByName(findByName(screen, "languageButton_de"), "languageLabel").text, "Deutsch")
            compare(findByName(screen, "referencesSubtitle").text, "Quellen und Referenzen")
            // The current language again changes nothing.
            mouseClick(findByName(screen, "languageButton_de"))
            tryCompare(LanguageNotifier, "lang", "de")
        }

        function test_versionCard() {
            const screen = openScreen()
            const version = findByName(screen, "versionText")
            tryVerify(() => version.visible)
            verify(/^\d+\.\d+\.\d+/.test(version.text), version.text)
            TestSeams.failPackageInfoRead(true)
            tryCompare(version, "text", "--")
            TestSeams.failPackageInfoRead(false)
            tryVerify(() => version.text !== "--")
        }

        function test_referencesCardAndTheWayBack() {
            AppRouter.go("/drugs")
            AppRouter.push("/settings")
            const screen = openScreen()
            mouseClick(findByName(screen, "referencesCard"))
            compare(AppRouter.location, "/references")
            AppRouter.pop()
            mouseClick(findByName(screen, "settingsBackButton"))
            compare(AppRouter.location, "/drugs")
            // Opened directly, the way back leads home.
            AppRouter.go("/settings")
            mouseClick(findByName(screen, "settingsBackButton"))
            compare(AppRouter.location, "/")
        }

        function test_keyboard() {
            AppRouter.go("/settings")
            const screen = openScreen()
            const back = findByName(screen, "settingsBackButton")
            back.forceActiveFocus()
            // Tab reaches the language buttons; Enter chooses one.
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            verify(findByName(screen, "languageButton_en").activeFocus)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
            tryCompare(LanguageNotifier, "lang", "de")
            // Next the theme switch: Space and Enter flip it.
            keyClick(Qt.Key_Tab)
            verify(findByName(screen, "themeSwitch").activeFocus)
            keyClick(Qt.Key_Space)
            tryCompare(ThemeNotifier, "dark", true)
            keyClick(Qt.Key_Return)
            tryCompare(ThemeNotifier, "dark", false)
            // Then the condition chips.
            keyClick(Qt.Key_Tab)
            verify(chip(screen, "pregnancy").activeFocus)
            keyClick(Qt.Key_Space)
            tryVerify(() => chip(screen, "pregnancy").selected)
            // The references card opens with Enter.
            findByName(screen, "referencesCard").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            compare(AppRouter.location, "/references")
            AppRouter.go("/settings")
            // Escape goes back (home, as nothing lies below).
            keyClick(Qt.Key_Escape)
            compare(AppRouter.location, "/")
        }
    }
}
