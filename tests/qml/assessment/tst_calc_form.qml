import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core

// Real calculator forms filled the way a user fills them, with an owner that stores every map the
// form hands out and passes it back, as the calculator screen does.
Item {
    id: root
    width: 600
    height: 900

    // The owner: the values map the compute function gets.
    property var values
    property int edits: 0

    Flickable {
        anchors.fill: parent
        contentHeight: form.height

        CalcForm {
            id: form
            width: root.width
            lang: "en"
            values: root.values
            onEdited: (values) => { root.values = values; root.edits += 1 }
        }
    }

    TestCase {
        name: "CalcForm"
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
        function control(name) {
            const item = findByName(form, name)
            verify(item, "no item " + name)
            return item
        }
        // The map as the compute function reads it, as ordered JSON (7 vs 7.0 kept apart).
        function stored() { return form.formModel.valuesJson(root.values) }

        function open(calculatorId) {
            root.values = undefined
            root.edits = 0
            form.calculatorId = calculatorId
            tryVerify(() => form.formModel.count > 0)
            // Let the column place the new rows before anything is tapped.
            waitForRendering(form)
        }

        function typeInto(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            for (let i = 0; i < text.length; ++i)
                keySequence(text[i])
        }

        function test_numbersReadCommasAndKeepTheTyping() {
            open("bmi")
            const weight = control("number_weight")
            const height = control("number_height")
            compare(weight.placeholder, "1 – 500")
            compare(control("suffix_weight").text, "kg")
            compare(control("suffix_height").text, "cm")

            typeInto(weight, "72,5")
            compare(stored(), '{"weight":72.5}')
            // The owner's map came back; the typed text stays as typed.
            compare(weight.text, "72,5")
            typeInto(height, "175")
            compare(stored(), '{"weight":72.5,"height":175.0}')
            compare(height.text, "175")
            typeInto(height, "17.5.")
            compare(stored(), '{"weight":72.5,"height":null}')
            compare(height.text, "17.5.")
            // Letters and signs stay as typed and make the text no number, never 80 from its
            // digits alone.
            typeInto(weight, "-8a0")
            compare(weight.text, "-8a0")
            compare(stored(), '{"weight":null,"height":null}')
            typeInto(weight, "")
            compare(stored(), '{"weight":null,"height":null}')
        }

        function test_valueFromOutsideReplacesTheText() {
            open("bmi")
            const weight = control("number_weight")
            typeInto(weight, "7,")
            compare(stored(), '{"weight":7.0}')
            compare(weight.text, "7,")
            // A reset empties it, a shared value shows at once.
            root.values = undefined
            compare(weight.text, "")
            typeInto(weight, "90")
            compare(stored(), '{"weight":90.0}')
        }

        function test_selectStoresTheOption() {
            open("qtc")
            const combo = control("select_formula")
            compare(combo.currentIndex, -1)
            compare(combo.displayText, "")
            mouseClick(combo)
            tryCompare(combo.popup, "opened", true)
            const option = findByName(combo.popup.contentItem, "option_formula_1")
            verify(option)
            mouseClick(option)
            tryCompare(combo.popup, "visible", false)
            compare(stored(), '{"formula":"fridericia"}')
            compare(combo.currentIndex, 1)
            verify(combo.displayText.length > 0)
        }

        function choose(name, index) {
            const combo = control("select_" + name)
            mouseClick(combo)
            tryCompare(combo.popup, "opened", true)
            mouseClick(findByName(combo.popup.contentItem, "option_" + name + "_" + index))
            tryCompare(combo.popup, "visible", false)
        }

        // HbA1c's value field takes 3 – 20 % in one direction and 1 – 1000 mg/dL in the other: the
        // hint and the error under the same text follow the direction chosen.
        function test_hba1cLimitsFollowTheDirection() {
            open("hba1c")
            const value = control("number_value")
            const error = control("numberError_value")
            compare(value.placeholder, "1 – 1000")
            choose("mode", 0)
            compare(value.placeholder, "3 – 20")
            typeInto(value, "154")
            verify(error.visible)
            compare(error.text, "Allowed range: 3 – 20")
            choose("mode", 1)
            compare(value.placeholder, "1 – 1000")
            verify(!error.visible)
            compare(stored(), '{"mode":"glucose_to_hba1c","value":154.0}')
            choose("mode", 0)
            verify(error.visible)
            typeInto(value, "20")
            verify(!error.visible)
        }

        function test_chipsChooseAndClear() {
            open("heart")
            const first = "history"
            const chip = control("chip_" + first + "_2")
            const other = control("chip_" + first + "_0")
            mouseClick(chip)
            compare(stored(), '{"' + first + '":2}')
            compare(chip.selected, true)
            mouseClick(other)
            compare(stored(), '{"' + first + '":0}')
            compare(chip.selected, false)
            // Tapping the chosen chip clears the field; the key stays with null.
            mouseClick(other)
            compare(stored(), '{"' + first + '":null}')
            compare(other.selected, false)
        }

        function test_checkboxRowsStoreEveryKey() {
            open("cha2ds2va")
            const chf = control("checkbox_chf")
            compare(chf.checked, false)
            mouseClick(chf)
            const afterFirst = JSON.parse(stored())
            const ids = Object.keys(afterFirst)
            verify(ids.length > 3)
            compare(ids[0], "chf")
            compare(afterFirst.chf, true)
            for (let i = 1; i < ids.length; ++i)
                compare(afterFirst[ids[i]], false, ids[i])
            compare(chf.checked, true)
            verify(control("checkMark_chf").visible)
            compare(control("points_chf").text, "+1 point")

            // The age items exclude each other; moving a switch reports its new value.
            mouseClick(control("switch_age75"))
            mouseClick(control("switch_age6574"))
            let now = JSON.parse(stored())
            compare(now.age6574, true)
            compare(now.age75, false)
            compare(control("checkbox_age75").checked, false)
            compare(control("switch_age75").checked, false)
            compare(Object.keys(now), ids)
            // Unchecking changes no other item.
            mouseClick(control("checkbox_age6574"))
            now = JSON.parse(stored())
            compare(now.age6574, false)
            compare(now.chf, true)
        }

        function test_resetClearsEveryControl() {
            open("cha2ds2va")
            mouseClick(control("checkbox_chf"))
            compare(control("switch_chf").checked, true)
            root.values = undefined
            compare(control("switch_chf").checked, false)
            compare(control("checkbox_chf").checked, false)
            open("qtc")
            typeInto(control("number_qt"), "400")
            form.formModel.chooseOption(2, 0)
            compare(control("select_formula").currentIndex, 0)
            root.values = undefined
            compare(control("number_qt").text, "")
            compare(control("select_formula").currentIndex, -1)
        }

        function pad(n) { return (n < 10 ? "0" : "") + n }

        function datePicker() {
            // The form builds its dialog on the first date tap.
            return form.datePicker
        }
        function dialogButton(name) {
            const dialog = datePicker()
            const button = findByName(dialog.footer, name)
            verify(button, "no dialog button " + name)
            return button
        }
        function pressOk() {
            mouseClick(dialogButton("dateOk"))
            tryCompare(datePicker(), "visible", false)
        }
        function monthShort(month0) {
            return ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"][month0]
        }

        // Opens the field's picker, moves `monthsAhead` months on and taps the first day.
        function pickFirstDayOf(fieldId, monthsAhead) {
            mouseClick(control("dateTapArea_" + fieldId))
            tryCompare(datePicker(), "opened", true)
            const grid = findByName(Overlay.overlay, "dateGrid")
            verify(grid, "date dialog not open")
            for (let i = 0; i < monthsAhead; ++i)
                mouseClick(findByName(Overlay.overlay, "dateNextMonth"))
            const day = findByName(grid, "day_1")
            verify(day)
            mouseClick(day)
        }

        function test_datePickedIsStoredIso() {
            open("edd")
            compare(control("date_lmp").text, "")
            const today = new Date()
            pickFirstDayOf("lmp", 0)
            // Nothing is stored before OK.
            compare(root.edits, 0)
            pressOk()
            tryVerify(() => root.edits === 1)
            const expected = today.getFullYear() + "-" + pad(today.getMonth() + 1) + "-01"
            compare(stored(), '{"lmp":"' + expected + '"}')
            // Shown in the form's language (English: the month by name).
            compare(control("date_lmp").text, "01 " + monthShort(today.getMonth()) + " " + today.getFullYear())
        }

        function test_dueDateCanLieAhead() {
            open("edd")
            const today = new Date()
            pickFirstDayOf("usg_edd", 2)
            pressOk()
            tryVerify(() => root.edits === 1)
            const ahead = new Date(today.getFullYear(), today.getMonth() + 2, 1)
            const expected = ahead.getFullYear() + "-" + pad(ahead.getMonth() + 1) + "-01"
            compare(stored(), '{"usg_edd":"' + expected + '"}')
        }

        function test_lmpCannotLieAhead() {
            open("edd")
            mouseClick(control("dateTapArea_lmp"))
            tryCompare(datePicker(), "opened", true)
            const next = findByName(Overlay.overlay, "dateNextMonth")
            verify(next)
            compare(next.enabled, false)
            const dialog = datePicker()
            mouseClick(dialogButton("dateCancel"))
            tryCompare(dialog, "visible", false)
            compare(root.edits, 0)
            compare(stored(), '{}')
        }
    }
}
