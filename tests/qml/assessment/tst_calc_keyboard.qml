import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core

// The calculator page driven by the keyboard through the real router, form and compute
// functions: Tab order, Space and Enter, Escape and Alt+Left back, typed dates with the picker,
// and a width crossing while typing.
Item {
    id: root
    width: 1000
    height: 800

    Component {
        id: routedViewComponent
        RoutedView { anchors.fill: parent }
    }

    SnackBarHost {
        anchors.fill: parent
        z: 10
    }

    TestCase {
        name: "CalculatorKeyboard"
        when: windowShown

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name && (item.visible === undefined || item.visible || item.opened !== undefined))
                return item
            const lists = [item.data || item.children || []]
            for (const list of lists) {
                for (let i = 0; i < list.length; ++i) {
                    const found = findByName(list[i], name)
                    if (found) return found
                }
            }
            for (const part of ["contentItem", "footer", "header", "background"]) {
                if (item[part] && item[part] !== item && item[part].parent !== item) {
                    const found = findByName(item[part], name)
                    if (found) return found
                }
            }
            return null
        }
        function named(item, name) {
            const found = findByName(item, name)
            verify(found, "no item " + name)
            return found
        }

        function currentScreen(view) {
            const loader = findByName(view.currentItem, "routeLoader")
            return loader ? loader.item : null
        }

        // Home, then the calculator pushed on it, on a fresh routed view with the keyboard focus.
        function openFromHome(id) {
            AppRouter.go("/")
            const view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => currentScreen(view) !== null)
            AppRouter.push("/calc/" + id)
            tryVerify(() => AppRouter.depth === 2 && currentScreen(view) !== null
                            && currentScreen(view).itemId === id)
            // The push has finished sliding in.
            tryCompare(view, "busy", false)
            view.forceActiveFocus()
            const page = currentScreen(view)
            waitForRendering(page)
            return page
        }

        function focusedName() {
            const item = root.Window.activeFocusItem
            return item ? item.objectName : ""
        }

        // The labels of a row built by a Repeater, in order.
        function labelsOf(row) {
            const labels = []
            for (let i = 0; i < row.children.length; ++i) {
                if (row.children[i].text !== undefined)
                    labels.push(row.children[i].text)
            }
            return labels
        }

        function typeText(text) {
            for (let i = 0; i < text.length; ++i) {
                const c = text[i]
                if (c === " ")
                    keyClick(Qt.Key_Space)
                else if (c.toLowerCase() !== c.toUpperCase())
                    keyClick(c) // a letter, with its case
                else
                    keySequence(c)
            }
        }

        function init() {
            root.width = 1000
            tryVerify(() => LanguageNotifier.hasValue)
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
        }

        function test_tabWalksCheckboxRowsThenTheButtons() {
            const page = openFromHome("qsofa")
            named(page, "checkbox_rr22").forceActiveFocus(Qt.TabFocusReason)
            const order = ["checkbox_rr22", "checkbox_gcs14", "checkbox_sbp100", "calculateButton", "resetButton"]
            compare(focusedName(), order[0])
            // One tab stop per row: the switch inside is skipped, and the row shows the ring.
            verify(named(page, "checkbox_rr22").visualFocus)
            for (let i = 1; i < order.length; ++i) {
                keyClick(Qt.Key_Tab)
                compare(focusedName(), order[i], "tab stop " + i)
            }
            for (let i = order.length - 2; i >= 0; --i) {
                keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
                compare(focusedName(), order[i], "back-tab stop " + i)
            }

            // Space and Enter toggle the focused row and compute at once.
            keyClick(Qt.Key_Space)
            tryCompare(named(page, "checkbox_rr22"), "checked", true)
            keyClick(Qt.Key_Return)
            tryCompare(named(page, "checkbox_rr22"), "checked", false)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Enter)
            tryCompare(named(page, "checkbox_gcs14"), "checked", true)
            compare(named(page, "resultValue").text, "1")
        }

        function test_enterOnCalculateComputes() {
            const page = openFromHome("qsofa")
            verify(named(page, "emptyResultHint"))
            const calculate = named(page, "calculateButton")
            calculate.forceActiveFocus(Qt.TabFocusReason)
            verify(findByName(calculate, "focusRing").visible)
            keyClick(Qt.Key_Return)
            tryVerify(() => findByName(page, "resultBox") !== null)
            verify(!findByName(page, "emptyResultHint"))
        }

        function test_escapeAndAltLeftGoBack() {
            const page = openFromHome("bmi")
            // With the focus in a text field, Escape leaves the field and keeps the typed value;
            // the next Escape leaves the page.
            const weight = named(page, "number_weight")
            weight.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_7)
            keyClick(Qt.Key_Escape)
            compare(AppRouter.depth, 2)
            compare(weight.text, "7")
            verify(!weight.activeFocus)
            keyClick(Qt.Key_Escape)
            tryCompare(AppRouter, "depth", 1)
            compare(AppRouter.location, "/")

            openFromHome("bmi")
            keyClick(Qt.Key_Left, Qt.AltModifier)
            tryCompare(AppRouter, "depth", 1)

            // The mouse's back button anywhere on the page.
            const again = openFromHome("bmi")
            mouseClick(again, again.width / 2, again.height / 2, Qt.BackButton)
            tryCompare(AppRouter, "depth", 1)
            // On the first page there is nowhere to go: nothing happens.
            keyClick(Qt.Key_Escape)
            compare(AppRouter.depth, 1)
            compare(AppRouter.location, "/")
        }

        function test_escapeClosesAnOpenMenuFirst() {
            const page = openFromHome("egfr_ckdepi")
            const combo = named(page, "select_sex")
            compare(named(combo, "dropdownText").text, "Select")
            mouseClick(combo)
            tryCompare(combo.popup, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(combo.popup, "visible", false)
            compare(AppRouter.depth, 2)
        }

        function test_typedDateAndThePickerFromTheKeyboard() {
            LanguageNotifier.setLang("tr")
            tryCompare(TranslationNotifier, "lang", "tr")
            const page = openFromHome("edd")
            const lmp = named(page, "date_lmp")
            compare(lmp.placeholder, "GG.AA.YYYY")
            lmp.forceActiveFocus(Qt.TabFocusReason)
            typeText("07.03.20")
            // Half a date: refused, nothing stored yet.
            verify(named(page, "dateError_lmp").visible)
            typeText("24")
            verify(!findByName(page, "dateError_lmp"))
            compare(lmp.text, "07.03.2024")
            verify(!lmp.refused)

            // Alt+Down opens the picker on the typed date, titled with the field, in Turkish.
            keyClick(Qt.Key_Down, Qt.AltModifier)
            const dialog = named(page, "calcForm").datePicker // built by the first date request
            verify(dialog, "no date dialog")
            tryCompare(dialog, "opened", true)
            // The title is the field's label, shown above the field.
            const fieldLabel = lmp.parent.children[0].text
            verify(fieldLabel.length > 0)
            compare(named(dialog.header, "dateDialogTitle").text, fieldLabel)
            compare(named(dialog.contentItem, "dateMonth").displayText, "Mart")
            compare(labelsOf(named(dialog.contentItem, "dateWeekdays")), ["Pzt", "Sal", "Çar", "Per", "Cum", "Cmt", "Paz"])
            compare(named(dialog.footer, "dateOk").text, "Tamam")
            compare(named(dialog.footer, "dateCancel").text, "Vazgeç")
            compare(dialog.selectedDate, 20240307)
            // Arrows move the day, Enter takes it; the field gets the focus back.
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Down)
            compare(dialog.selectedDate, 20240315)
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            tryCompare(lmp, "text", "15.03.2024")
            tryCompare(lmp, "activeFocus", true)
            // Cutting the stored date short keeps the text as typed (the field stores nothing).
            lmp.cursorPosition = lmp.length
            keyClick(Qt.Key_Backspace)
            compare(lmp.text, "15.03.202")
            verify(lmp.refused)
            typeText("4")
            compare(lmp.text, "15.03.2024")

            // Escape closes the picker, not the page; Enter and Space (on an empty field) open it.
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(AppRouter.depth, 2)
            compare(lmp.text, "15.03.2024")
            lmp.selectAll()
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Space)
            tryCompare(dialog, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(lmp.text, "")
        }

        function test_germanCalendarStartsOnMonday() {
            LanguageNotifier.setLang("de")
            tryCompare(TranslationNotifier, "lang", "de")
            const page = openFromHome("edd")
            const lmp = named(page, "date_lmp")
            lmp.forceActiveFocus(Qt.TabFocusReason)
            typeText("7. Mai 2024")
            compare(lmp.text, "7. Mai 2024")
            verify(!lmp.refused)
            keyClick(Qt.Key_Return)
            const dialog = named(page, "calcForm").datePicker // built by the first date request
            verify(dialog, "no date dialog")
            tryCompare(dialog, "opened", true)
            compare(named(dialog.contentItem, "dateMonth").displayText, "Mai")
            compare(labelsOf(named(dialog.contentItem, "dateWeekdays"))[0], "Mo")
            // 1 May 2024 was a Wednesday: in the third column of a week from Monday.
            const grid = named(dialog.contentItem, "dateGrid")
            const first = named(grid, "day_1")
            compare(Math.round(first.x / (grid.width / 7)), 2)
            compare(named(dialog.footer, "dateCancel").text, "Abbrechen")
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
        }

        function test_widthCrossingKeepsTextFocusAndCaret() {
            const page = openFromHome("bmi")
            verify(named(page, "wideLayout"))
            let weight = named(page, "number_weight")
            weight.forceActiveFocus(Qt.TabFocusReason)
            typeText("70")
            weight.cursorPosition = 1

            root.width = 600
            tryVerify(() => findByName(page, "narrowLayout") !== null)
            weight = named(page, "number_weight")
            compare(weight.text, "70")
            tryCompare(weight, "activeFocus", true)
            compare(weight.cursorPosition, 1)
            // Typing goes on where the caret was.
            typeText("5")
            compare(weight.text, "750")

            // A comma typed on the narrow page survives the way back, as typed.
            weight.cursorPosition = weight.length
            typeText(",")
            root.width = 1000
            tryVerify(() => findByName(page, "wideLayout") !== null)
            weight = named(page, "number_weight")
            compare(weight.text, "750,")
            tryCompare(weight, "activeFocus", true)
            compare(weight.cursorPosition, 4)
        }

        function test_widthCrossingShowsAStoredValueWhenNothingWasTyped() {
            const page = openFromHome("bmi")
            named(page, "number_height").forceActiveFocus(Qt.TabFocusReason)
            typeText("175")
            named(page, "resetButton").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            root.width = 600
            tryVerify(() => findByName(page, "narrowLayout") !== null)
            compare(named(page, "number_height").text, "")
            tryCompare(named(page, "resetButton"), "activeFocus", true)
        }
    }
}
