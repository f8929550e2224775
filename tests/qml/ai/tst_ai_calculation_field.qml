import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The editors of a proposed calculation on its confirmation card, built from the catalogue's tool:
// a number's hint names the range that applies as the values stand, also where it follows another
// field's choice (HbA1c: 3 - 20 % in the HbA1c direction, 1 - 1000 mg/dL for a mean glucose),
// and changes with that choice made in its drop-down.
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

        function test_hba1cHintFollowsTheDirection_data() {
            return [{ tag: "HbA1c proposed", mode: "hba1c_to_glucose", value: 7, hint: "3 - 20", other: 1,
                      otherHint: "1 - 1000" },
                    { tag: "mean glucose proposed", mode: "glucose_to_hba1c", value: 154, hint: "1 - 1000", other: 0,
                      otherHint: "3 - 20" }]
        }
        function test_hba1cHintFollowsTheDirection(data) {
            const card = TestSeams.aiCalculationCard(
                JSON.stringify({ calculatorId: "hba1c", inputs: { mode: data.mode, value: data.value } }), "en")
            verify(card)
            const mode = editorOf(card, "mode")
            const value = editorOf(card, "value")
            const text = findByName(value, "fieldText")
            compare(text.text, String(data.value))
            compare(text.placeholder, data.hint)
            choose(mode, data.other)
            tryCompare(text, "placeholder", data.otherHint)
            choose(mode, data.other === 0 ? 1 : 0)
            tryCompare(text, "placeholder", data.hint)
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
