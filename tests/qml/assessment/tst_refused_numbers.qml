import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core

// Numbers outside a field's limits, texts that are no number, and numbers with a thousands
// separator of the language, typed the way a user types them: the field shows its error (the
// allowed range, the request for a number, or the request to write the number without the
// separator) and the calculator gets no usable value, on the calculator page and in the combined
// assessment alike; numbers within the limits compute as before.
Item {
    id: root
    width: 1000
    height: 1400

    Component {
        id: routedViewComponent
        RoutedView { anchors.fill: parent }
    }
    Component {
        id: assessmentComponent
        CombinedAssessmentScreen {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        name: "RefusedNumbers"
        when: windowShown

        // Every row: the calculator, the language (English unless named), what is typed into which
        // field, and either the field that must show its error or the value the result must show.
        function rows() {
            return [
                { tag: "600 kg", calc: "bmi", typed: [["weight", "600"], ["height", "175"]],
                  refused: "weight", error: "Allowed range: 1 – 500" },
                { tag: "twenty-digit weight", calc: "bmi",
                  typed: [["weight", "99999999999999999999"], ["height", "175"]],
                  refused: "weight", error: "Allowed range: 1 – 500" },
                { tag: "17 cm on the way to 175", calc: "bmi", typed: [["weight", "70"], ["height", "17"]],
                  refused: "height", error: "Allowed range: 50 – 250" },
                // A text that is no number is told so, in the page's language, not given a
                // range that would hold it.
                { tag: "creatinine 1.7.5", calc: "egfr_ckdepi", typed: [["age", "60"], ["creatinine", "1.7.5"]],
                  refused: "creatinine", error: "Enter a number" },
                { tag: "weight 5 kg", calc: "bmi", typed: [["weight", "5 kg"], ["height", "175"]],
                  refused: "weight", error: "Enter a number" },
                { tag: "weight 1 5 in German", lang: "de", calc: "bmi", typed: [["weight", "1 5"], ["height", "175"]],
                  refused: "weight", error: "Bitte eine Zahl eingeben" },
                { tag: "creatinine 45 ml in Turkish", lang: "tr", calc: "egfr_ckdepi",
                  typed: [["age", "60"], ["creatinine", "45 ml"]], refused: "creatinine", error: "Bir sayı girin" },
                // A space or a sign typed stays in the field, which refuses the text: never 70 kg.
                { tag: "weight 7 0", calc: "bmi", typed: [["weight", "7 0"], ["height", "175"]],
                  refused: "weight", error: "Enter a number" },
                { tag: "weight -70", calc: "bmi", typed: [["weight", "-70"], ["height", "175"]],
                  refused: "weight", error: "Allowed range: 1 – 500" },
                { tag: "creatinine 0,05", calc: "egfr_ckdepi", typed: [["age", "60"], ["creatinine", "0,05"]],
                  refused: "creatinine", error: "Allowed range: 0.1 – 30" },
                { tag: "age 15", calc: "egfr_ckdepi", typed: [["age", "15"], ["creatinine", "1"]],
                  refused: "age", error: "Allowed range: 18 – 110" },
                { tag: "70 kg, 175 cm", calc: "bmi", typed: [["weight", "70"], ["height", "175"]], value: "22.9" },
                { tag: "500 kg, 250 cm", calc: "bmi", typed: [["weight", "500"], ["height", "250"]], value: "80.0" },
                { tag: "eGFR 59.58", calc: "egfr_ckdepi", typed: [["age", "60"], ["creatinine", "1,36"]], value: "59.6" },
                // Within the limits if read as 1.2: refused, never a creatinine a thousand times too low.
                { tag: "creatinine 1,200", calc: "egfr_ckdepi", typed: [["age", "60"], ["creatinine", "1,200"]],
                  refused: "creatinine",
                  error: "“1,200” reads as 1200 with a thousands separator, outside this field's range; for a decimal, write 1.2" },
                { tag: "creatinine 1.200 in German", lang: "de", calc: "egfr_ckdepi",
                  typed: [["age", "60"], ["creatinine", "1.200"]],
                  refused: "creatinine",
                  error: "„1.200“ wird mit Tausendertrennzeichen als 1200 gelesen und liegt außerhalb des zulässigen Bereichs; für eine Dezimalzahl 1,2 eingeben" },
                { tag: "creatinine 1,36 in German", lang: "de", calc: "egfr_ckdepi",
                  typed: [["age", "60"], ["creatinine", "1,36"]], value: "59.6" },
                { tag: "creatinine 1.360 in English", calc: "egfr_ckdepi", typed: [["age", "60"], ["creatinine", "1.360"]],
                  value: "59.6" }
            ]
        }

        // Looks through children and popups' content, visible or not.
        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            const kids = item.data || item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name)
                if (found) return found
            }
            if (item.contentItem && item.contentItem !== item && item.contentItem.parent !== item)
                return findByName(item.contentItem, name)
            return null
        }
        function control(parent, name) {
            const item = findByName(parent, name)
            verify(item, "no item " + name)
            return item
        }
        function typeInto(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            // One character at a time, spaces and signs as any other.
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }
        // Types every entry of the row into `form`, scrolling each field into view first.
        function fill(form, row, flick) {
            for (const entry of row.typed) {
                const field = control(form, "number_" + entry[0])
                if (flick) {
                    const y = field.mapToItem(flick.contentItem, 0, 0).y
                    const target = Math.max(0, Math.min(y - 100, flick.contentHeight - flick.height))
                    if (target !== flick.contentY) {
                        flick.contentY = target
                        waitForRendering(flick)
                    }
                }
                typeInto(field, entry[1])
            }
        }
        // The refused field shows the range in the error colour; every other field shows none.
        function checkFields(form, row) {
            for (const entry of row.typed) {
                const error = control(form, "numberError_" + entry[0])
                const input = control(form, "number_" + entry[0])
                compare(input.text, entry[1])
                if (entry[0] === row.refused) {
                    verify(error.visible, row.tag)
                    compare(error.text, row.error)
                    verify(Qt.colorEqual(input.color, Theme.error))
                } else {
                    verify(!error.visible, entry[0])
                }
            }
        }

        function useLanguage(row) {
            tryVerify(() => LanguageNotifier.hasValue)
            const lang = row.lang || "en"
            LanguageNotifier.setLang(lang)
            tryCompare(TranslationNotifier, "lang", lang)
        }

        function test_calculatorPage_data() { return rows() }
        function test_calculatorPage(row) {
            useLanguage(row)
            AppRouter.go("/calc/" + row.calc)
            const view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => findByName(view.currentItem, "routeLoader") && findByName(view.currentItem, "routeLoader").item)
            const page = findByName(view.currentItem, "routeLoader").item
            waitForRendering(page)
            fill(page, row, null)
            checkFields(page, row)
            const value = control(page, "resultValue")
            if (row.value === undefined) {
                // Refused: no verdict and no banner; the card names the refused field with the
                // field's own message, not the request to complete the inputs.
                compare(value.text, "—")
                verify(!findByName(page, "ruleBanner_rules.bmi30"))
                const label = TranslationNotifier.fieldLabel(row.calc, row.refused, row.lang || "en")
                compare(control(page, "resultLabel").text.indexOf(label) >= 0, true, control(page, "resultLabel").text)
                compare(control(page, "resultInterpretation").text, label + ": " + row.error)
            } else {
                compare(value.text, row.value)
            }
        }

        // A change of language reads the fields again: a creatinine typed as "1.360" in English
        // (1.36) shows as "1,36" in German and keeps its result, where "1.360" would be refused;
        // a "1,200" refused in English stays refused in German (never 1.2), in a layout built
        // anew too, until it is edited.
        function test_languageChangeReadsTheFieldsAgain() {
            useLanguage({})
            AppRouter.go("/calc/egfr_ckdepi")
            const view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => findByName(view.currentItem, "routeLoader") && findByName(view.currentItem, "routeLoader").item)
            const page = findByName(view.currentItem, "routeLoader").item
            waitForRendering(page)
            fill(page, { typed: [["age", "60"], ["creatinine", "1.360"]] }, null)
            compare(control(page, "resultValue").text, "59.6")

            useLanguage({ lang: "de" })
            tryCompare(control(page, "number_creatinine"), "text", "1,36")
            verify(!control(page, "numberError_creatinine").visible)
            compare(control(page, "resultValue").text, "59.6")

            useLanguage({})
            typeInto(control(page, "number_creatinine"), "1,200")
            verify(control(page, "numberError_creatinine").visible)
            compare(control(page, "resultValue").text, "—")
            useLanguage({ lang: "de" })
            checkRefusedInGerman(page, "number_creatinine", "numberError_creatinine")
            compare(control(page, "resultValue").text, "—")

            root.width = 420
            tryVerify(() => findByName(page, "narrowLayout") !== null)
            const narrow = findByName(page, "narrowLayout")
            waitForRendering(narrow)
            checkRefusedInGerman(narrow, "number_creatinine", "numberError_creatinine")
            compare(control(narrow, "resultValue").text, "—")
            root.width = 1000
            tryVerify(() => findByName(page, "wideLayout") !== null)
            const wide = findByName(page, "wideLayout")
            waitForRendering(wide)
            checkRefusedInGerman(wide, "number_creatinine", "numberError_creatinine")

            typeInto(control(wide, "number_creatinine"), "1,2")
            verify(!control(wide, "numberError_creatinine").visible)
            compare(control(wide, "resultValue").text, "69")
        }

        // A text refused in English, read in German since: still shown as typed, in the error
        // colour, with the German message that quotes it and says how to write the decimal.
        function checkRefusedInGerman(form, fieldName, errorName) {
            const input = control(form, fieldName)
            compare(input.text, "1,200")
            const error = control(form, errorName)
            tryCompare(error, "text", "„1,200“ wird mit Tausendertrennzeichen als 1200 gelesen und liegt außerhalb des zulässigen Bereichs; für eine Dezimalzahl 1,2 eingeben")
            verify(error.visible)
            verify(Qt.colorEqual(input.color, Theme.error))
        }

        // The same in the combined assessment: the refused creatinine computes nothing after the
        // change to German, and its German edit computes.
        function test_combinedAssessmentKeepsARefusalAcrossALanguageChange() {
            useLanguage({})
            const screen = createTemporaryObject(assessmentComponent, root, { calcIds: ["egfr_ckdepi"] })
            waitForRendering(screen)
            const flick = control(screen, "assessmentFlick")
            const form = control(screen, "input_0")
            fill(form, { typed: [["age", "60"], ["creatinine", "1,200"]] }, flick)
            useLanguage({ lang: "de" })
            checkRefusedInGerman(form, "number_creatinine", "numberError_creatinine")
            const section = control(screen, "section_0")
            calculateAll(screen)
            tryVerify(() => control(section, "resultBadge").visible)
            compare(control(section, "badgeValue").text, "—")

            fill(form, { typed: [["creatinine", "1,2"]] }, flick)
            verify(!control(form, "numberError_creatinine").visible)
            calculateAll(screen)
            tryCompare(control(section, "badgeValue"), "text", "69")
        }

        function calculateAll(screen) {
            const flick = control(screen, "assessmentFlick")
            const calcAll = control(screen, "calcAllButton")
            flick.contentY = Math.max(0, Math.min(calcAll.mapToItem(flick.contentItem, 0, 0).y - 100,
                                                  flick.contentHeight - flick.height))
            waitForRendering(screen)
            mouseClick(calcAll)
        }

        function test_combinedAssessment_data() { return rows() }
        function test_combinedAssessment(row) {
            useLanguage(row)
            const screen = createTemporaryObject(assessmentComponent, root, { calcIds: [row.calc] })
            waitForRendering(screen)
            const flick = control(screen, "assessmentFlick")
            const form = control(screen, "input_0")
            fill(form, row, flick)
            checkFields(form, row)
            calculateAll(screen)
            const section = control(screen, "section_0")
            tryVerify(() => control(section, "resultBadge").visible)
            verify(!control(section, "missingData").visible)
            compare(control(section, "badgeValue").text, row.value === undefined ? "—" : row.value)
            if (row.value === undefined) {
                compare(screen.assessment.recommendations.length, 0)
                const label = TranslationNotifier.fieldLabel(row.calc, row.refused, row.lang || "en")
                verify(control(section, "badgeLabel").text.indexOf(label) >= 0, control(section, "badgeLabel").text)
            }
        }
    }
}
