import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core

// The pediatric dosing page through the real router, screen models and dosing services,
// offscreen: a liquid dose with its measured volume and warnings in each language, refused
// numbers and their messages (also after a change of language), every refused field marked at
// once, the weight handed over from the reference mode, an emergency regimen refused below its
// minimum weight, number fields that keep what is typed or pasted and refuse what is no number, what
// survives a change of mode, and the dropdowns of every mode showing the choice computed with
// after a change of language.
Item {
    id: root
    width: 1000
    height: 3400

    Component {
        id: routedViewComponent
        RoutedView { anchors.fill: parent }
    }

    SnackBarHost {
        anchors.fill: parent
        z: 10
    }

    // Puts a text on the system clipboard for a field to paste.
    TextEdit {
        id: clipboardProbe
        visible: false
    }

    TestCase {
        name: "PediatricDosingScreen"
        when: windowShown

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name && (item.visible === undefined || item.visible || item.opened !== undefined))
                return item
            const list = item.data || item.children || []
            for (let i = 0; i < list.length; ++i) {
                const found = findByName(list[i], name)
                if (found) return found
            }
            for (const part of ["contentItem", "background"]) {
                if (item[part] && item[part] !== item && item[part].parent !== item) {
                    const found = findByName(item[part], name)
                    if (found) return found
                }
            }
            return null
        }

        function tr(key, lang) {
            return TranslationNotifier.t("calcs.ped_dose." + key, lang)
        }

        function openPage(lang) {
            LanguageNotifier.setLang(lang)
            tryCompare(TranslationNotifier, "lang", lang)
            AppRouter.go("/calc/ped_dose")
            const view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => findByName(view.currentItem, "routeLoader") && findByName(view.currentItem, "routeLoader").item)
            const page = findByName(view.currentItem, "routeLoader").item
            waitForRendering(page)
            return page
        }

        function typeInto(field, text) {
            verify(field, "field")
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            // One character at a time, spaces and signs as any other.
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        // Pastes `text` over the field's text with the keyboard's paste shortcut.
        function pasteInto(field, text) {
            verify(field, "field")
            clipboardProbe.text = text
            clipboardProbe.selectAll()
            clipboardProbe.copy()
            field.forceActiveFocus()
            field.selectAll()
            keySequence(StandardKey.Paste)
        }

        function choose(page, key, index) {
            const combo = findByName(page, key)
            verify(combo, key)
            mouseClick(combo)
            tryCompare(combo.popup, "opened", true)
            // Long lists scroll: bring the entry into the popup's view first.
            combo.popup.contentItem.positionViewAtIndex(index, ListView.Center)
            const option = findByName(combo.popup.contentItem, key + "_option_" + index)
            verify(option, key + "_option_" + index)
            mouseClick(option)
            tryCompare(combo.popup, "visible", false)
            compare(combo.currentIndex, index)
        }

        function click(page, key) {
            const item = findByName(page, key)
            verify(item, key)
            mouseClick(item)
        }

        function init() {
            tryVerify(() => LanguageNotifier.hasValue)
        }

        function test_liquidDoseWithWarnings_data() {
            return [
                { tag: "tr", lang: "tr", maxSingle: "190,0", primary: "9 mL/doz", exact: "9,5 mL", rounding: "1 mL (-5,3%)" },
                { tag: "en", lang: "en", maxSingle: "190.0", primary: "9 mL/dose", exact: "9.5 mL", rounding: "1 mL (-5.3%)" },
                { tag: "de", lang: "de", maxSingle: "190,0", primary: "9 mL/Gabe", exact: "9,5 mL", rounding: "1 mL (-5,3%)" }
            ]
        }
        function test_liquidDoseWithWarnings(data) {
            const page = openPage(data.lang)
            compare(findByName(page, "appBarTitleText").text, tr("title", data.lang))
            verify(findByName(page, "pedReferenceSafetyBanner"))
            click(page, "pedDoseLiquidModeButton")
            tryVerify(() => findByName(page, "pedDoseSafetyBanner"))
            verify(findByName(page, "pedDoseEmptyResult"))

            typeInto(findByName(page, "pedDoseWeightField"), "20")
            typeInto(findByName(page, "pedDosePrescribedDoseField"), "10")
            // The whole-number field keeps the mark typed; "3." reads as 3.
            typeInto(findByName(page, "pedDoseDosesPerDayField"), "3.")
            compare(findByName(page, "pedDoseDosesPerDayField").text, "3.")
            typeInto(findByName(page, "pedDoseConcentrationAmountField"), "100")
            typeInto(findByName(page, "pedDoseConcentrationVolumeField"), "5")
            choose(page, "pedDoseRoundingField_0.1", 3)
            verify(findByName(page, "pedDoseRoundingField_1.0"))
            verify(!findByName(page, "pedDoseMaxSingleField"))
            click(page, "sectionHeader")
            tryVerify(() => findByName(page, "pedDoseMaxSingleField"))
            typeInto(findByName(page, "pedDoseMaxSingleField"), data.maxSingle)
            click(page, "pedDoseCalculateButton")

            const primary = findByName(page, "pedDosePrimaryResult")
            verify(primary)
            compare(primary.text, data.primary)
            compare(findByName(page, "pedDoseDeliveredDose").text, "180 mg")
            compare(findByName(page, "pedDoseMetric_1").value, data.exact)
            compare(findByName(page, "pedDoseDetail_1").value, data.rounding)
            compare(findByName(page, "pedDoseCapWarning").text, tr("liquid.warnings.singleCap", data.lang))
            compare(findByName(page, "pedDoseRoundingMaximumWarning").text, tr("liquid.warnings.roundingMaximum", data.lang))
            const red = findByName(page, "pedDoseRoundingWarning")
            compare(red.text, tr("liquid.warnings.rounding", data.lang))
            compare(red.tone, "red")
            verify(!findByName(page, "pedDoseMaximumUncheckedWarning"))
            // The warnings stand in the result card with the number they qualify.
            const card = findByName(page, "pedDoseResultCard")
            verify(card)
            verify(findByName(card, "pedDoseRoundingWarning"))
            verify(findByName(card, "pedDosePrimaryResult"))

            // An edit takes the result away.
            typeInto(findByName(page, "pedDoseBottleVolumeField"), "1")
            verify(!findByName(page, "pedDosePrimaryResult"))
            verify(findByName(page, "pedDoseEmptyResult"))
        }

        function test_emptyFormAsksForTheWeight() {
            const page = openPage("en")
            click(page, "pedDoseLiquidModeButton")
            tryVerify(() => findByName(page, "pedDoseCalculateButton"))
            click(page, "pedDoseCalculateButton")
            const error = findByName(page, "pedDoseValidationError")
            verify(error)
            compare(error.text, tr("liquid.errors.weight", "en"))
            verify(findByName(page, "pedDoseEmptyResult"))
        }

        // Maxima with a mark before three digits are refused in every language before anything
        // is calculated, with the field named, the text quoted and how to write either reading;
        // never read as 1
        // and 4 mg.
        function test_thousandsGroupedMaximaAreRefused_data() {
            return [
                { tag: "en", lang: "en", maxSingle: "1,000", maxDaily: "4,000", refused: "pedDoseMaxSingleField",
                  error: "Maximum single dose: Unclear whether “1,000” means thousands or a decimal: write 1000 for the thousands, or 1 for the decimal" },
                { tag: "en, point", lang: "en", maxSingle: "1.000", maxDaily: "", refused: "pedDoseMaxSingleField",
                  error: "Maximum single dose: Unclear whether “1.000” means thousands or a decimal: write 1000 for the thousands, or 1 for the decimal" },
                { tag: "de", lang: "de", maxSingle: "1000", maxDaily: "4.000", refused: "pedDoseMaxDailyField",
                  error: "Maximale Tagesdosis: Unklar, ob „4.000“ Tausender oder eine Dezimalzahl meint: 4000 für die Tausender oder 4 für die Dezimalzahl eingeben" },
                { tag: "tr", lang: "tr", maxSingle: "1,000", maxDaily: "", refused: "pedDoseMaxSingleField",
                  error: TranslationNotifier.t("calcs.ped_dose.liquid.fields.maxSingle", "tr") + ": “1,000” binlik mi ondalık mı belli değil: binlik için 1000, ondalık için 1 yazın" }
            ]
        }
        function test_thousandsGroupedMaximaAreRefused(data) {
            const page = openPage(data.lang)
            click(page, "pedDoseLiquidModeButton")
            tryVerify(() => findByName(page, "pedDoseWeightField"))
            typeInto(findByName(page, "pedDoseWeightField"), "20")
            typeInto(findByName(page, "pedDosePrescribedDoseField"), "10")
            typeInto(findByName(page, "pedDoseDosesPerDayField"), "3")
            typeInto(findByName(page, "pedDoseConcentrationAmountField"), "100")
            typeInto(findByName(page, "pedDoseConcentrationVolumeField"), "5")
            click(page, "sectionHeader")
            tryVerify(() => findByName(page, "pedDoseMaxSingleField"))
            typeInto(findByName(page, "pedDoseMaxSingleField"), data.maxSingle)
            typeInto(findByName(page, "pedDoseMaxDailyField"), data.maxDaily)
            click(page, "pedDoseCalculateButton")
            const error = findByName(page, "pedDoseValidationError")
            verify(error)
            compare(findByName(error, "errorText").text, data.error)
            verify(Qt.colorEqual(findByName(page, data.refused).color, Theme.error))
            verify(!Qt.colorEqual(findByName(page, "pedDoseWeightField").color, Theme.error))
            verify(findByName(page, "pedDoseEmptyResult"))
            verify(!findByName(page, "pedDosePrimaryResult"))
            // An edit takes the refusal away with the rest of the output.
            typeInto(findByName(page, data.refused), "500")
            verify(!findByName(page, "pedDoseValidationError"))
            verify(!Qt.colorEqual(findByName(page, data.refused).color, Theme.error))
        }

        // One Calculate marks every refused field with its own message under it: a weight out of
        // range (the service's check) and an amount the reader refuses. The box above the buttons
        // names the first; fixing the weight leaves the amount marked.
        function test_everyRefusedFieldIsMarkedAtOnce() {
            const page = openPage("en")
            click(page, "pedDoseLiquidModeButton")
            tryVerify(() => findByName(page, "pedDoseWeightField"))
            typeInto(findByName(page, "pedDoseWeightField"), "120")
            typeInto(findByName(page, "pedDosePrescribedDoseField"), "10")
            typeInto(findByName(page, "pedDoseDosesPerDayField"), "3")
            typeInto(findByName(page, "pedDoseConcentrationAmountField"), "1,000")
            typeInto(findByName(page, "pedDoseConcentrationVolumeField"), "5")
            click(page, "pedDoseCalculateButton")

            const weightError = tr("liquid.errors.weight", "en")
            const amountError = "Unclear whether “1,000” means thousands or a decimal: write 1000 for the thousands, or 1 for the decimal"
            compare(findByName(findByName(page, "pedDoseValidationError"), "errorText").text, weightError)
            for (const field of [["pedDoseWeightField", weightError], ["pedDoseConcentrationAmountField", amountError]]) {
                verify(Qt.colorEqual(findByName(page, field[0]).color, Theme.error), field[0])
                const message = findByName(page, field[0] + "_error")
                verify(message, field[0] + "_error")
                compare(message.text, field[1])
            }
            for (const key of ["pedDosePrescribedDoseField", "pedDoseDosesPerDayField", "pedDoseConcentrationVolumeField"]) {
                verify(!Qt.colorEqual(findByName(page, key).color, Theme.error), key)
                verify(!findByName(page, key + "_error"), key + "_error")
            }
            verify(findByName(page, "pedDoseEmptyResult"))

            typeInto(findByName(page, "pedDoseWeightField"), "20")
            click(page, "pedDoseCalculateButton")
            verify(!findByName(page, "pedDoseWeightField_error"))
            verify(!Qt.colorEqual(findByName(page, "pedDoseWeightField").color, Theme.error))
            compare(findByName(page, "pedDoseConcentrationAmountField_error").text, amountError)
            compare(findByName(findByName(page, "pedDoseValidationError"), "errorText").text,
                    tr("liquid.fields.concentrationAmount", "en") + ": " + amountError)

            typeInto(findByName(page, "pedDoseConcentrationAmountField"), "100")
            click(page, "pedDoseCalculateButton")
            verify(findByName(page, "pedDosePrimaryResult"))
            verify(!findByName(page, "pedDoseConcentrationAmountField_error"))
            verify(!findByName(page, "pedDoseValidationError"))
        }

        // "1,500" kg typed in English is refused; German as the language does not make it 1.5 kg:
        // the refusal stays, in German, until the field is edited.
        function test_refusedWeightStaysRefusedAfterALanguageChange() {
            const page = openPage("en")
            click(page, "pedDoseLiquidModeButton")
            tryVerify(() => findByName(page, "pedDoseWeightField"))
            typeInto(findByName(page, "pedDoseWeightField"), "1,500")
            typeInto(findByName(page, "pedDosePrescribedDoseField"), "10")
            typeInto(findByName(page, "pedDoseDosesPerDayField"), "3")
            typeInto(findByName(page, "pedDoseConcentrationAmountField"), "100")
            typeInto(findByName(page, "pedDoseConcentrationVolumeField"), "5")
            click(page, "pedDoseCalculateButton")
            verify(findByName(page, "pedDoseValidationError"))

            LanguageNotifier.setLang("de")
            tryCompare(TranslationNotifier, "lang", "de")
            const error = findByName(page, "pedDoseValidationError")
            verify(error)
            compare(findByName(error, "errorText").text,
                    "Körpergewicht: „1,500“ wird mit Tausendertrennzeichen als 1500 gelesen und liegt außerhalb des zulässigen Bereichs; für eine Dezimalzahl 1,5 eingeben")
            verify(Qt.colorEqual(findByName(page, "pedDoseWeightField").color, Theme.error))
            click(page, "pedDoseCalculateButton")
            verify(findByName(page, "pedDoseValidationError"))
            verify(!findByName(page, "pedDosePrimaryResult"))

            // Typed again under German, "1,500" is 1.5 kg.
            typeInto(findByName(page, "pedDoseWeightField"), "1,500")
            verify(!findByName(page, "pedDoseValidationError"))
            click(page, "pedDoseCalculateButton")
            compare(findByName(page, "pedDosePrimaryResult").text, "0,8 mL/Gabe")
        }

        // After a change of language every dropdown of each mode still shows the choice the
        // screen computes with (Qt's ComboBox would show its first entry once its entries are
        // replaced), and the result follows that choice.
        function test_choicesSurviveALanguageChange_data() {
            return [
                { tag: "liquid", mode: "pedDoseLiquidModeButton",
                  choose: [["pedDoseBasisField_mgPerKgPerDose", 1]],
                  shown: [["pedDoseBasisField_mgPerKgPerDay", 1, tr("liquid.basis.mgPerKgPerDay", "de")],
                          ["pedDoseRoundingField_0.1", 1, "0,1 mL"]],
                  // 20 kg x 30 mg/kg a day in 3 doses: 200 mg of 100 mg in 5 mL, 10 mL.
                  typed: [["pedDoseWeightField", "20"], ["pedDosePrescribedDoseField", "30"],
                          ["pedDoseDosesPerDayField", "3"], ["pedDoseConcentrationAmountField", "100"],
                          ["pedDoseConcentrationVolumeField", "5"]],
                  calculate: "pedDoseCalculateButton", result: "pedDosePrimaryResult", value: "10 mL/Gabe" },
                { tag: "reference", mode: "pedDoseReferenceModeButton",
                  choose: [["pedReferenceDrugField_paracetamol", 5]],
                  shown: [["pedReferenceDrugField_ceftriaxone", 5, tr("referenceDose.drugs.ceftriaxone", "de")]],
                  typed: [["pedReferenceWeightField", "10"]],
                  calculate: "pedReferenceCalculateButton", result: "routeBadge",
                  value: tr("referenceDose.routes.ivOrIm", "de") },
                { tag: "emergency", mode: "pedDoseEmergencyModeButton",
                  choose: [["pedEmergencyIndicationField_acutePain", 4], ["pedEmergencyRouteField_oral", 1]],
                  shown: [["pedEmergencyIndicationField_severeCroup", 4, tr("emergency.indications.severeCroup", "de")],
                          ["pedEmergencyDrugField_dexamethasone", 0, tr("emergency.drugs.dexamethasone", "de")],
                          ["pedEmergencyRouteField_intramuscular", 1, tr("emergency.routes.intramuscular", "de")]],
                  typed: [["pedEmergencyAgeYearsField", "2"], ["pedEmergencyWeightField", "12"]],
                  calculate: "pedEmergencyCalculateButton", result: "routeBadge",
                  value: tr("emergency.routes.intramuscular", "de"),
                  subtitle: tr("emergency.indications.severeCroup", "de") }
            ]
        }
        function test_choicesSurviveALanguageChange(data) {
            const page = openPage("en")
            click(page, data.mode)
            tryVerify(() => findByName(page, data.choose[0][0]))
            for (const step of data.choose)
                choose(page, step[0], step[1])

            LanguageNotifier.setLang("de")
            tryCompare(TranslationNotifier, "lang", "de")
            for (const box of data.shown) {
                const combo = findByName(page, box[0])
                verify(combo, box[0])
                compare(combo.currentIndex, box[1], box[0])
                compare(combo.displayText, box[2], box[0])
                compare(findByName(combo, "dropdownText").text, box[2], box[0])
            }
            for (const entry of data.typed)
                typeInto(findByName(page, entry[0]), entry[1])
            click(page, data.calculate)
            const result = findByName(page, data.result)
            verify(result, data.result)
            compare(result.text, data.value)
            if (data.subtitle !== undefined)
                compare(findByName(page, "resultSubtitle").text, data.subtitle)
        }

        function test_referenceHandsItsWeightToTheLiquidMode() {
            const page = openPage("tr")
            typeInto(findByName(page, "pedReferenceWeightField"), "12,75")
            click(page, "pedReferenceCalculateButton")
            compare(findByName(page, "pedReferencePrimaryResult").text, "127,5–191,25 mg/" + tr("referenceDose.units.dose", "tr"))
            compare(findByName(page, "pedReferenceMgKgRange").text, "10–15 mg/kg/" + tr("referenceDose.units.dose", "tr"))
            verify(findByName(page, "pedReferenceBasisWarning"))
            verify(findByName(page, "pedReferenceClinicalWarning"))
            click(page, "pedReferenceOpenLiquidButton")
            tryVerify(() => findByName(page, "pedDoseWeightField"))
            // Written as the field reads it in Turkish.
            compare(findByName(page, "pedDoseWeightField").text, "12,75")
            verify(findByName(page, "pedDoseEmptyResult"))
        }

        function test_parenteralDrugOffersNoLiquid() {
            const page = openPage("en")
            choose(page, "pedReferenceDrugField_paracetamol", 5)
            verify(findByName(page, "pedReferenceDrugField_ceftriaxone"))
            typeInto(findByName(page, "pedReferenceWeightField"), "10")
            click(page, "pedReferenceCalculateButton")
            verify(findByName(page, "pedReferenceParenteralWarning"))
            verify(!findByName(page, "pedReferenceOpenLiquidButton"))
            compare(findByName(page, "routeBadge").text, tr("referenceDose.routes.ivOrIm", "en"))
        }

        function test_emergencyRefusedBelowMinimumWeight_data() {
            return [
                { tag: "ibuprofen tr", lang: "tr", indication: -1, drug: 1, months: "6", weight: "4,9", oral: true },
                { tag: "epinephrine en", lang: "en", indication: 8, drug: -1, months: "3", weight: "4", oral: false },
                { tag: "ibuprofen de", lang: "de", indication: -1, drug: 1, months: "6", weight: "4.9", oral: true }
            ]
        }
        function test_emergencyRefusedBelowMinimumWeight(data) {
            const page = openPage(data.lang)
            click(page, "pedDoseEmergencyModeButton")
            tryVerify(() => findByName(page, "pedEmergencySafetyBanner"))
            if (data.indication >= 0)
                choose(page, "pedEmergencyIndicationField_acutePain", data.indication)
            if (data.drug >= 0)
                choose(page, "pedEmergencyDrugField_paracetamol", data.drug)
            typeInto(findByName(page, "pedEmergencyAgeMonthsField"), data.months)
            typeInto(findByName(page, "pedEmergencyWeightField"), data.weight)
            if (data.oral) {
                typeInto(findByName(page, "pedEmergencyConcentrationAmountField"), "100")
                typeInto(findByName(page, "pedEmergencyConcentrationVolumeField"), "5")
            } else {
                verify(!findByName(page, "pedEmergencyConcentrationAmountField"))
            }
            click(page, "pedEmergencyCalculateButton")
            const error = findByName(page, "pedEmergencyValidationError")
            verify(error)
            compare(error.text, tr("emergency.errors.weightEligible", data.lang))
            verify(findByName(page, "pedEmergencyEmptyResult"))
            verify(!findByName(page, "pedEmergencyPrimaryDose"))
        }

        function test_emergencyDoseWithVolumeAndSources() {
            const page = openPage("en")
            click(page, "pedDoseEmergencyModeButton")
            tryVerify(() => findByName(page, "pedEmergencyWeightField"))
            verify(findByName(page, "pedEmergencyDosingWeightWarning"))
            typeInto(findByName(page, "pedEmergencyAgeYearsField"), "3")
            typeInto(findByName(page, "pedEmergencyWeightField"), "10")
            typeInto(findByName(page, "pedEmergencyConcentrationAmountField"), "120")
            typeInto(findByName(page, "pedEmergencyConcentrationVolumeField"), "5")
            click(page, "pedEmergencyCalculateButton")
            compare(findByName(page, "pedEmergencyPrimaryDose").text, "150 mg")
            compare(findByName(page, "pedEmergencyPrimaryVolume").text, "6.25 mL")
            compare(findByName(page, "pedEmergencyMetric_0").value, "1.25 x 5 mL")
            verify(findByName(page, "pedEmergencyOralMeasureWarning"))
            verify(findByName(page, "pedEmergencyCaution_paracetamolConservativeDailyLimit"))
            const source = findByName(page, "pedEmergencySource_rchPain")
            verify(source)
            compare(source.title, "RCH Analgesia and sedation, updated 2024-10")
            compare(source.url, "https://www.rch.org.au/clinicalguide/guideline_index/Analgesia_and_sedation/")
        }

        // A whole-number field keeps what is typed or pasted into it: "0.2" and "1.5" years and
        // "2.5" doses a day stay as they are (never "02", 15 or 25), are refused under the field
        // with its message, and no dose is shown, by the button or by Enter. A whole number in
        // their place is dosed.
        function test_wholeNumberFieldsRefuseAFractionAsTyped_data() {
            const years = { mode: "pedDoseEmergencyModeButton", field: "pedEmergencyAgeYearsField",
                            calculate: "pedEmergencyCalculateButton", box: "pedEmergencyValidationError",
                            dose: "pedEmergencyPrimaryDose", empty: "pedEmergencyEmptyResult", whole: "1",
                            label: "emergency.fields.ageYears", key: "ui.enterWholeYears" }
            const doses = { mode: "pedDoseLiquidModeButton", field: "pedDoseDosesPerDayField",
                            calculate: "pedDoseCalculateButton", box: "pedDoseValidationError",
                            dose: "pedDosePrimaryResult", empty: "pedDoseEmptyResult", whole: "2",
                            label: "liquid.fields.dosesPerDay", key: "calcs.ped_dose.liquid.errors.dosesPerDay" }
            const rows = []
            for (const row of [["0.2 years", years, "0.2", "en"], ["1.5 years", years, "1.5", "de"],
                               ["1,5 years", years, "1,5", "tr"], ["2.5 doses a day", doses, "2.5", "en"],
                               ["2,5 doses a day", doses, "2,5", "de"]]) {
                for (const paste of [false, true])
                    rows.push(Object.assign({ tag: row[0] + (paste ? " pasted " : " typed ") + row[3], text: row[2],
                                              lang: row[3], paste: paste }, row[1]))
            }
            return rows
        }
        function test_wholeNumberFieldsRefuseAFractionAsTyped(data) {
            const page = openPage(data.lang)
            click(page, data.mode)
            tryVerify(() => findByName(page, data.field))
            if (data.mode === "pedDoseEmergencyModeButton") {
                // Ibuprofen from 4 months: "0.2" read as 2 years would dose a 2-month-old.
                choose(page, "pedEmergencyDrugField_paracetamol", 1)
                typeInto(findByName(page, "pedEmergencyWeightField"), "8")
                typeInto(findByName(page, "pedEmergencyConcentrationAmountField"), "100")
                typeInto(findByName(page, "pedEmergencyConcentrationVolumeField"), "5")
            } else {
                typeInto(findByName(page, "pedDoseWeightField"), "20")
                typeInto(findByName(page, "pedDosePrescribedDoseField"), "10")
                typeInto(findByName(page, "pedDoseConcentrationAmountField"), "100")
                typeInto(findByName(page, "pedDoseConcentrationVolumeField"), "5")
            }
            const field = findByName(page, data.field)
            if (data.paste)
                pasteInto(field, data.text)
            else
                typeInto(field, data.text)
            compare(field.text, data.text)

            const message = TranslationNotifier.t(data.key, data.lang)
            verify(message !== data.key && message.length > 0)
            for (const press of ["button", "enter"]) {
                if (press === "button") {
                    click(page, data.calculate)
                } else {
                    field.forceActiveFocus()
                    keyClick(Qt.Key_Return)
                }
                compare(field.text, data.text, press)
                verify(Qt.colorEqual(field.color, Theme.error), press)
                compare(findByName(page, data.field + "_error").text, message, press)
                compare(findByName(findByName(page, data.box), "errorText").text,
                        tr(data.label, data.lang) + ": " + message, press)
                verify(findByName(page, data.empty), press)
                verify(!findByName(page, data.dose), press)
            }

            typeInto(field, data.whole)
            click(page, data.calculate)
            verify(findByName(page, data.dose))
            verify(!findByName(page, data.field + "_error"))
        }

        // Nothing typed into a number field, of whole numbers or of decimals, is dropped or changed
        // by the field, neither digits with marks, spaces, signs or letters.
        function test_numberFieldsKeepEveryCharacter_data() {
            return [
                { tag: "years", mode: "pedDoseEmergencyModeButton", field: "pedEmergencyAgeYearsField" },
                { tag: "months", mode: "pedDoseEmergencyModeButton", field: "pedEmergencyAgeMonthsField" },
                { tag: "emergency weight", mode: "pedDoseEmergencyModeButton", field: "pedEmergencyWeightField" },
                { tag: "doses a day", mode: "pedDoseLiquidModeButton", field: "pedDoseDosesPerDayField" },
                { tag: "liquid weight", mode: "pedDoseLiquidModeButton", field: "pedDoseWeightField" },
                { tag: "reference weight", mode: "pedDoseReferenceModeButton", field: "pedReferenceWeightField" }
            ]
        }
        function test_numberFieldsKeepEveryCharacter(data) {
            const page = openPage("en")
            click(page, data.mode)
            tryVerify(() => findByName(page, data.field))
            const field = findByName(page, data.field)
            for (const text of ["1.5", "1,5", "0.25", " 2 ", "-1", "+3", "2y", "1 5", "1.2.3", "1,000", "x"]) {
                typeInto(field, text)
                compare(field.text, text, "typed " + text)
                pasteInto(field, text)
                compare(field.text, text, "pasted " + text)
            }
        }

        // The weight field and the other inputs of each mode, filled so that only the weight can
        // be refused, and the keys of its buttons and boxes.
        function panel(name) {
            return {
                liquid: { mode: "pedDoseLiquidModeButton", weight: "pedDoseWeightField",
                          others: [["pedDosePrescribedDoseField", "10"], ["pedDoseDosesPerDayField", "3"],
                                   ["pedDoseConcentrationAmountField", "100"], ["pedDoseConcentrationVolumeField", "5"]],
                          calculate: "pedDoseCalculateButton", empty: "pedDoseEmptyResult",
                          dose: "pedDosePrimaryResult", errorBox: "pedDoseValidationError" },
                reference: { mode: "pedDoseReferenceModeButton", weight: "pedReferenceWeightField", others: [],
                             calculate: "pedReferenceCalculateButton", empty: "pedReferenceEmptyResult",
                             dose: "pedReferencePrimaryResult", errorBox: "pedReferenceValidationError" },
                emergency: { mode: "pedDoseEmergencyModeButton", weight: "pedEmergencyWeightField",
                             others: [["pedEmergencyAgeYearsField", "3"], ["pedEmergencyConcentrationAmountField", "120"],
                                      ["pedEmergencyConcentrationVolumeField", "5"]],
                             calculate: "pedEmergencyCalculateButton", empty: "pedEmergencyEmptyResult",
                             dose: "pedEmergencyPrimaryDose", errorBox: "pedEmergencyValidationError" }
            }[name]
        }

        // On every mode a weight that is no number as typed ("5 kg", "1 5", "45 ml") stays as typed
        // and is refused under its field, which shows in the error colour, with the request for a
        // number, never read as the number its digits alone would make (5, 15, 45), and no dose is
        // shown; a number outside the range ("-5") is refused there with the range. Mending the
        // weight doses.
        function test_weightThatIsNoNumberIsRefused_data() {
            const rows = []
            for (const name of ["liquid", "reference", "emergency"]) {
                for (const text of ["5 kg", "1 5", "45 ml", "5kg"])
                    rows.push({ tag: name + " " + text, panel: name, text: text, error: "Enter a number" })
                rows.push({ tag: name + " -5", panel: name, text: "-5", error: "Enter a body weight between 0.5 and 100 kg." })
            }
            return rows
        }
        function test_weightThatIsNoNumberIsRefused(data) {
            const keys = panel(data.panel)
            const page = openPage("en")
            click(page, keys.mode)
            tryVerify(() => findByName(page, keys.weight))
            typeInto(findByName(page, keys.weight), data.text)
            for (const other of keys.others)
                typeInto(findByName(page, other[0]), other[1])
            click(page, keys.calculate)
            const weight = findByName(page, keys.weight)
            compare(weight.text, data.text)
            verify(findByName(page, keys.empty))
            verify(!findByName(page, keys.dose))
            compare(findByName(page, keys.weight + "_error").text, data.error)
            verify(Qt.colorEqual(weight.color, Theme.error))
            // The box above the buttons names it too.
            const box = findByName(findByName(page, keys.errorBox), "errorText").text
            verify(box.indexOf(data.error) >= 0, box)

            typeInto(weight, "15")
            click(page, keys.calculate)
            verify(findByName(page, keys.dose))
            verify(!findByName(page, keys.weight + "_error"))
        }

        function test_modesKeepLiquidInputsAndRebuildPanels() {
            const page = openPage("en")
            typeInto(findByName(page, "pedReferenceWeightField"), "30")
            click(page, "pedDoseLiquidModeButton")
            tryVerify(() => findByName(page, "pedDoseWeightField"))
            typeInto(findByName(page, "pedDoseWeightField"), "14")
            click(page, "pedDoseReferenceModeButton")
            tryVerify(() => findByName(page, "pedReferenceWeightField"))
            compare(findByName(page, "pedReferenceWeightField").text, "")
            click(page, "pedDoseLiquidModeButton")
            tryVerify(() => findByName(page, "pedDoseWeightField"))
            compare(findByName(page, "pedDoseWeightField").text, "14")
        }
    }
}
