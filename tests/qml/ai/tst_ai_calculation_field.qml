import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The editors of a proposed calculation on its confirmation card, built from the catalogue's tool:
// a number's hint names the range and its unit the unit that apply as the values stand, also where
// they follow another field's choice (HbA1c: 3 - 20 and % in the HbA1c direction, 1 - 1000 and
// mg/dL for a mean glucose), and change with that choice made in its drop-down.
Item {
    id: root
    width: 600
    height: 600

    Component {
        id: editorComponent
        AiCalculationField { width: root.width }
    }
    Column {
        id: column
        width: root.width
        spacing: 8
    }

    TestCase {
        name: "AiCalculationField"
        when: windowShown

        function findByName(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name)
                if (found)
                    return found
            }
            if (item.contentItem && item.contentItem !== item)
                return findByName(item.contentItem, name)
            return null
        }
        function editorOf(card, fieldId) {
            const field = card.fields.find((entry) => entry.id === fieldId)
            verify(field, "no field " + fieldId)
            const editor = createTemporaryObject(editorComponent, column, { field: field, card: card })
            verify(editor)
            return editor
        }
        function choose(editor, index) {
            const combo = findByName(editor, "fieldChoice")
            // Past the double-click interval, so that a press on the box soon after the last one
            // opens it again.
            wait(Qt.styleHints.mouseDoubleClickInterval + 50)
            mouseClick(combo)
            tryCompare(combo.popup, "opened", true)
            mouseClick(findByName(combo.popup.contentItem, combo.optionNamePrefix + index))
            tryCompare(combo.popup, "visible", false)
        }

        // The hint and the unit beside the value follow the direction, as proposed and as chosen
        // on the card: "%" beside an HbA1c, "mg/dL" beside a mean glucose, in every language.
        function test_hba1cHintAndUnitFollowTheDirection_data() {
            return [{ tag: "HbA1c proposed", lang: "en", mode: "hba1c_to_glucose", value: 7, hint: "3 - 20",
                      unit: "%", other: 1, otherHint: "1 - 1000", otherUnit: "mg/dL" },
                    { tag: "mean glucose proposed", lang: "en", mode: "glucose_to_hba1c", value: 154, hint: "1 - 1000",
                      unit: "mg/dL", other: 0, otherHint: "3 - 20", otherUnit: "%" },
                    { tag: "HbA1c proposed, German", lang: "de", mode: "hba1c_to_glucose", value: 7, hint: "3 - 20",
                      unit: "%", other: 1, otherHint: "1 - 1000", otherUnit: "mg/dL" },
                    { tag: "mean glucose proposed, Turkish", lang: "tr", mode: "glucose_to_hba1c", value: 154,
                      hint: "1 - 1000", unit: "mg/dL", other: 0, otherHint: "3 - 20", otherUnit: "%" }]
        }
        function test_hba1cHintAndUnitFollowTheDirection(data) {
            const card = TestSeams.aiCalculationCard(
                JSON.stringify({ calculatorId: "hba1c", inputs: { mode: data.mode, value: data.value } }), data.lang)
            verify(card)
            const mode = editorOf(card, "mode")
            const value = editorOf(card, "value")
            const text = findByName(value, "fieldText")
            const unit = findByName(value, "fieldUnit")
            compare(text.text, String(data.value))
            compare(text.placeholder, data.hint)
            compare(unit.text, data.unit)
            verify(unit.visible)
            choose(mode, data.other)
            tryCompare(text, "placeholder", data.otherHint)
            compare(unit.text, data.otherUnit)
            choose(mode, data.other === 0 ? 1 : 0)
            tryCompare(text, "placeholder", data.hint)
            compare(unit.text, data.unit)
        }

        // Before a direction is chosen, the value names no unit (never one of either direction).
        function test_noUnitBeforeTheDirection() {
            const card = TestSeams.aiCalculationCard(JSON.stringify({ calculatorId: "hba1c", inputs: { value: 7 } }), "en")
            verify(card)
            const unit = findByName(editorOf(card, "value"), "fieldUnit")
            compare(unit.text, "")
            verify(!unit.visible)
        }

        // A field whose limits follow no choice keeps its own range; a date its format.
        function test_otherHints() {
            const bmi = TestSeams.aiCalculationCard(JSON.stringify({ calculatorId: "bmi", inputs: { weight: 70 } }), "en")
            verify(bmi)
            compare(findByName(editorOf(bmi, "weight"), "fieldText").placeholder, "1 - 500")
            const edd = TestSeams.aiCalculationCard(JSON.stringify({ calculatorId: "edd", inputs: {} }), "en")
            verify(edd)
            const date = edd.fields.find((entry) => entry.type === "date")
            verify(date)
            compare(findByName(editorOf(edd, date.id), "fieldText").placeholder, "YYYY-MM-DD")
        }
    }
}
