import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core

// The calculator page through the real router, form, compute functions and profile, wide and
// narrow, offscreen.
Item {
    id: root
    width: 1000
    height: 800

    Component {
        id: routedViewComponent
        RoutedView { anchors.fill: parent }
    }

    SnackBarHost {
        id: snackHost
        anchors.fill: parent
        z: 10
    }

    TestCase {
        name: "CalculatorScreen"
        when: windowShown

        // Looks through children, other owned objects (dialogs), and popups' content and footer.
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
            for (const part of ["contentItem", "footer", "background"]) {
                if (item[part] && item[part] !== item && item[part].parent !== item) {
                    const found = findByName(item[part], name)
                    if (found) return found
                }
            }
            return null
        }

        function currentScreen(view) {
            const loader = findByName(view.currentItem, "routeLoader")
            return loader ? loader.item : null
        }

        // Opens a location on a fresh routed view and waits for its calculator page.
        function openPage(location, extra) {
            AppRouter.go(location, extra)
            const view = createTemporaryObject(routedViewComponent, root)
            tryVerify(() => currentScreen(view) !== null)
            const page = currentScreen(view)
            waitForRendering(page)
            return page
        }

        function typeInto(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            for (let i = 0; i < text.length; ++i)
                keySequence(text[i])
        }

        function choose(page, fieldId, index) {
            const combo = findByName(page, "select_" + fieldId)
            mouseClick(combo)
            tryCompare(combo.popup, "opened", true)
            mouseClick(findByName(combo.popup.contentItem, "option_" + fieldId + "_" + index))
            tryCompare(combo.popup, "visible", false)
        }

        function init() {
            root.width = 1000
            tryVerify(() => LanguageNotifier.hasValue)
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
            tryVerify(() => PatientProfileNotifier.hasValue)
            PatientProfileNotifier.clearProfile()
            tryVerify(() => PatientProfileNotifier.profile.conditions.length === 0)
        }

        function test_bmiShowsValueLabelAndSeverityColour() {
            const page = openPage("/calc/bmi")
            verify(findByName(page, "wideLayout"))
            verify(findByName(page, "emptyResultHint"))
            // The hint before a result is the table's text of the page's language.
            compare(findByName(page, "emptyHintLine").text, TranslationNotifier.t("ui.emptyResultHint", TranslationNotifier.lang))
            verify(findByName(page, "emptyHintLine").text !== "ui.emptyResultHint")
            compare(findByName(page, "appBarTitleText").text, "BMI")

            typeInto(findByName(page, "number_weight"), "70")
            // The first edit computes at once: height still missing.
            const value = findByName(page, "resultValue")
            compare(value.text, "—")
            typeInto(findByName(page, "number_height"), "175")
            compare(value.text, "22.9")
            compare(findByName(page, "resultUnit").text, "kg/m²")
            verify(findByName(page, "resultLabel").text.length > 0)
            const box = findByName(page, "resultBox")
            // The severity's green, darkened within its hue to read 4.5:1 on its panel.
            compare(value.color, Qt.color("#22613f"))
            compare(box.color, Qt.color(Theme.dark ? "#2659ffa6" : "#f0fff4"))
            verify(!findByName(page, "ruleBanner_rules.bmi30"))

            // Obesity: another severity colour and the BMI rule banner.
            typeInto(findByName(page, "number_weight"), "100")
            tryCompare(value, "text", "32.7")
            verify(value.color !== Qt.color("#22613f"))
            verify(findByName(page, "ruleBanner_rules.bmi30"))

            mouseClick(findByName(page, "resetButton"))
            verify(!findByName(page, "resultBox"))
            verify(findByName(page, "emptyResultHint"))
            compare(findByName(page, "number_weight").text, "")
        }

        // In Turkish the source card shows the address itself: one elided line, the whole
        // address as its tooltip.
        function test_turkishSourceCardShowsTheAddressOnOneLine() {
            LanguageNotifier.setLang("tr")
            tryCompare(TranslationNotifier, "lang", "tr")
            root.width = 420
            const page = openPage("/calc/bmi")
            typeInto(findByName(page, "number_weight"), "70")
            typeInto(findByName(page, "number_height"), "175")
            tryVerify(() => findByName(page, "sourceCard") !== null)
            const card = findByName(page, "sourceCard")
            const line = findByName(card, "sourceText")
            verify(line.text.startsWith("https://"))
            compare(line.lineCount, 1)
            verify(line.truncated)
            verify(line.height < 2 * line.font.pixelSize + 4)
            const tip = findByName(card, "sourceAddressTip")
            compare(tip.text, line.text)
            let flick = card.parent
            while (flick && flick.contentY === undefined)
                flick = flick.parent
            if (flick) {
                flick.contentY = Math.max(0, card.mapToItem(flick.contentItem, 0, 0).y - 40)
                waitForRendering(page)
            }
            mouseMove(card, 20, 10)
            tryCompare(tip, "opened", true)
        }

        function test_cardsFollowTheLanguage() {
            const page = openPage("/calc/bmi")
            const reference = findByName(page, "referenceLine")
            verify(reference.text.indexOf("Reference: ") >= 0, reference.text)
            LanguageNotifier.setLang("de")
            tryVerify(() => reference.text.indexOf("Referenz: ") >= 0, 1000, reference.text)
            compare(findByName(page, "appBarTitleText").text, TranslationNotifier.calcShort("bmi", "de"))
        }

        function test_refusedHeartRateReadsIncomplete() {
            const page = openPage("/calc/qtc")
            typeInto(findByName(page, "number_qt"), "400")
            typeInto(findByName(page, "number_hr"), "60")
            choose(page, "formula", 0)
            tryCompare(findByName(page, "resultValue"), "text", "400")

            // A heart rate of 0 would divide by zero; it lies outside 20 – 300, so the field shows
            // the range and QTc reads as incomplete: no failure, no snack bar.
            typeInto(findByName(page, "number_hr"), "0")
            compare(findByName(page, "numberError_hr").text, "Allowed range: 20 – 300")
            compare(findByName(page, "resultValue").text, "—")
            verify(!snackHost.showing)
            // The text stays as typed: the next edit computes again.
            compare(findByName(page, "number_hr").text, "0")
            typeInto(findByName(page, "number_hr"), "75")
            verify(!findByName(page, "numberError_hr"))
            verify(findByName(page, "resultValue").text !== "—")
        }

        // The usual noradrenaline dilutions compute, each range hint names its bounds in full, and a
        // small rate keeps its decimals: two below 1 mL/hr, and a positive rate is never 0.0.
        function test_vasoactiveTakesTheUsualDilutions() {
            const page = openPage("/calc/vasoactive")
            compare(findByName(page, "number_weight").placeholder, "1 – 300")
            compare(findByName(page, "number_dose").placeholder, "0.01 – 100")
            compare(findByName(page, "number_concentration").placeholder, "0.001 – 1000")

            // 16 mg in 250 mL: 70 x 0.1 x 60 / 64 = 6.5625.
            typeInto(findByName(page, "number_weight"), "70")
            typeInto(findByName(page, "number_dose"), "0.1")
            typeInto(findByName(page, "number_concentration"), "0.064")
            verify(!findByName(page, "numberError_concentration"))
            const value = findByName(page, "resultValue")
            tryCompare(value, "text", "6.6")
            compare(findByName(page, "resultUnit").text, "mL/hr")
            // 4 mg in 250 mL: 70 x 0.05 x 60 / 16 = 13.125.
            typeInto(findByName(page, "number_dose"), "0.05")
            typeInto(findByName(page, "number_concentration"), "0.016")
            tryCompare(value, "text", "13.1")
            // Below the smallest concentration the field shows its range in full.
            typeInto(findByName(page, "number_concentration"), "0.0009")
            compare(findByName(page, "numberError_concentration").text, "Allowed range: 0.001 – 1000")
            tryCompare(value, "text", "—")

            // 7 kg at 1 mcg/kg/min of 1 mg/mL: 0.42 mL/hr, two decimals.
            typeInto(findByName(page, "number_weight"), "7")
            typeInto(findByName(page, "number_dose"), "1")
            typeInto(findByName(page, "number_concentration"), "1")
            tryCompare(value, "text", "0.42")
            // 3 kg at 0.05 mcg/kg/min of 1 mg/mL: 0.009 mL/hr, named as below 0.01 mL/hr.
            typeInto(findByName(page, "number_weight"), "3")
            typeInto(findByName(page, "number_dose"), "0.05")
            tryCompare(value, "text", "<0.01")
            compare(findByName(page, "resultLabel").text, "Rate Below 0.01 mL/hr")
        }

        // HbA1c to mean glucose takes 3 – 20 %: an HbA1c no assay reports (154 %, or 1 %, whose
        // mean glucose would be 0 or less) is refused with the range, never converted.
        function test_hba1cRefusesAnHbA1cNoAssayReports() {
            const page = openPage("/calc/hba1c")
            choose(page, "mode", 0)
            const value = findByName(page, "resultValue")
            for (const typed of ["154", "1"]) {
                typeInto(findByName(page, "number_value"), typed)
                tryCompare(value, "text", "—")
                compare(findByName(page, "resultLabel").text, "Check the entry: HbA1c (%) or mean glucose (mg/dL)")
                compare(findByName(page, "numberError_value").text, "Allowed range: 3 – 20")
            }
            typeInto(findByName(page, "number_value"), "7")
            tryCompare(value, "text", "154")
        }

        // A critical result whose texts carry link pills: nothing in the log (no binding loop of the
        // linked texts), and in the dark theme its texts are the deep red lightened within its hue for
        // the dark panel (not washed towards white), on a tint of that red at full brightness.
        function test_criticalLinkedResultInTheDarkTheme() {
            failOnWarning(/.?/)
            tryVerify(() => ThemeNotifier.hasValue)
            if (!ThemeNotifier.dark)
                ThemeNotifier.toggle()
            tryCompare(Theme, "dark", true)
            const page = openPage("/calc/hyperkalemia")
            choose(page, "k_level", 2)
            choose(page, "ecg_changes", 0)
            const label = findByName(page, "resultLabel")
            tryVerify(() => label.text.indexOf("](drug:") >= 0)
            verify(findByName(label, "linkedRichText"))
            const value = findByName(page, "resultValue")
            verify(Qt.colorEqual(value.color, "#ff8282"), String(value.color))
            verify(Qt.colorEqual(findByName(page, "resultBox").color, "#26ff4d4d"))
            // Changing the result and the layout re-lays the pills out without a warning.
            choose(page, "k_level", 0)
            choose(page, "ecg_changes", 1)
            tryVerify(() => !Qt.colorEqual(value.color, "#ff8282"))
            root.width = 600
            waitForRendering(page)
            root.width = 1000
            ThemeNotifier.toggle()
            tryCompare(Theme, "dark", false)
        }

        function test_lowEgfrHandedToTheProfileAddsRenalCondition() {
            const page = openPage("/calc/egfr_ckdepi")
            verify(!findByName(page, "addToProfileButton"))
            typeInto(findByName(page, "number_creatinine"), "2")
            typeInto(findByName(page, "number_age"), "70")
            choose(page, "sex", 0)
            const value = findByName(page, "resultValue")
            verify(Number(value.text) > 0 && Number(value.text) < 60, value.text)

            const button = findByName(page, "addToProfileButton")
            compare(button.text, "Add to patient profile")
            mouseClick(button)
            let field = null
            tryVerify(() => (field = findByName(Overlay.overlay, "renalValueField")) !== null)
            compare(Number(field.text), Number(value.text))
            mouseClick(findByName(Overlay.overlay, "renalSave"))
            tryVerify(() => PatientProfileNotifier.profile.hasRenalFunction)
            compare(PatientProfileNotifier.profile.renalMeasure, "egfr")
            compare(PatientProfileNotifier.profile.conditions, ["renal"])
        }

        // An eGFR printed as a line with its sign ("<30 … G4", "<15 … G5") is carried to the
        // profile below the line, in every language: the dialog shows the number with the
        // decimals that keep it there, and the profile stores the calculator's stage.
        function test_aStagePrintedAsALineIsCarriedToTheProfile_data() {
            return [{ tag: "<30 en", lang: "en", egfr: 29.999, printed: "<30", text: "29.999", stage: "G4" },
                    { tag: "<30 de", lang: "de", egfr: 29.999, printed: "<30", text: "29,999", stage: "G4" },
                    { tag: "<15 tr", lang: "tr", egfr: 14.999, printed: "<15", text: "14,999", stage: "G5" }]
        }
        function test_aStagePrintedAsALineIsCarriedToTheProfile(data) {
            LanguageNotifier.setLang(data.lang)
            tryCompare(TranslationNotifier, "lang", data.lang)
            const page = openPage("/calc/egfr_ckdepi")
            // A man of 50: the creatinine (mg/dL) that gives the eGFR, written to nine decimals.
            const creatinine = 0.9 * Math.pow(data.egfr / (142 * Math.pow(0.9938, 50)), -1 / 1.2)
            typeInto(findByName(page, "number_age"), "50")
            choose(page, "sex", 0)
            let text = creatinine.toFixed(9)
            if (data.lang !== "en")
                text = text.replace(".", ",")
            typeInto(findByName(page, "number_creatinine"), text)
            tryCompare(findByName(page, "resultValue"), "text", data.printed)
            verify(findByName(page, "resultLabel").text.startsWith(data.stage + " "))

            mouseClick(findByName(page, "addToProfileButton"))
            let field = null
            tryVerify(() => (field = findByName(Overlay.overlay, "renalValueField")) !== null)
            compare(field.text, data.text)
            mouseClick(findByName(Overlay.overlay, "renalSave"))
            tryVerify(() => PatientProfileNotifier.profile.hasRenalFunction)
            compare(PatientProfileNotifier.profile.renalValue, data.egfr)
            const label = ProfileLabels.renalFunctionLabel(PatientProfileNotifier.profile.renalValue, "egfr", data.lang)
            verify(label.endsWith(" · " + data.stage), label)
            compare(PatientProfileNotifier.profile.conditions, ["renal"])
        }

        function test_crclOpensTheSheetOnCreatinineClearance() {
            const page = openPage("/calc/crcl")
            typeInto(findByName(page, "number_age"), "80")
            typeInto(findByName(page, "number_weight"), "60")
            typeInto(findByName(page, "number_creatinine"), "1.5")
            choose(page, "sex", 1)
            mouseClick(findByName(page, "addToProfileButton"))
            tryVerify(() => findByName(Overlay.overlay, "renalValueField") !== null)
            compare(findByName(Overlay.overlay, "measure_creatinineClearance").highlighted, true)
            compare(findByName(Overlay.overlay, "measure_egfr").highlighted, false)
            mouseClick(findByName(Overlay.overlay, "renalCancel"))
            tryVerify(() => findByName(Overlay.overlay, "renalValueField") === null)
        }

        function test_unknownIdShowsTheMessagePage() {
            const page = openPage("/calc/no_such_calc")
            verify(findByName(page, "calculatorNotFound"))
            compare(findByName(page, "appBarTitleText").text, "no_such_calc")
            compare(findByName(page, "messageHeading").text, "Calculator Not Found")
            compare(findByName(page, "messageText").text, "The requested calculator could not be found.")
            verify(!findByName(page, "favoriteStar"))
            verify(!findByName(page, "calcForm"))
            mouseClick(findByName(page, "backHomeButton"))
            compare(AppRouter.location, "/")
        }

        function test_favouriteStarTogglesTheFavourite() {
            tryVerify(() => FavoritesNotifier.hasValue)
            if (FavoritesNotifier.favorites.indexOf("bmi") >= 0)
                FavoritesNotifier.toggle("bmi")
            const page = openPage("/calc/bmi")
            const star = findByName(page, "favoriteStar")
            verify(star)
            // The star is the bar's one action: the common row is not repeated on this page.
            verify(!findByName(page.header, "commonActions"))
            verify(!findByName(page.header, "patientProfileIndicator"))
            compare(findByName(page.header, "extraActions").children.length, 1)
            compare(star.contentItem.name, "star_border")
            mouseClick(star)
            verify(FavoritesNotifier.favorites.indexOf("bmi") >= 0)
            compare(star.contentItem.name, "star")
            mouseClick(star)
            verify(FavoritesNotifier.favorites.indexOf("bmi") < 0)
        }

        function test_narrowLayoutKeepsValuesAndResult() {
            const page = openPage("/calc/bmi")
            typeInto(findByName(page, "number_weight"), "70")
            typeInto(findByName(page, "number_height"), "175")
            root.width = 420
            tryVerify(() => findByName(page, "narrowLayout") !== null)
            tryCompare(findByName(page, "resultArea"), "reveal", 1)
            compare(findByName(page, "resultValue").text, "22.9")
            // The form's controls are created anew, with the texts as typed.
            compare(findByName(page, "number_height").text, "175")
            compare(findByName(page, "number_weight").text, "70")
            mouseClick(findByName(page, "resetButton"))
            tryCompare(findByName(page, "resultArea"), "visible", false)
        }

        function test_linkedSummaryShowsOnce_data() {
            return [{ tag: "wide: dialog", width: 1000, popup: "linkedSummaryDialog" },
                    { tag: "narrow: bottom sheet", width: 420, popup: "linkedSummarySheet" }]
        }
        function test_linkedSummaryShowsOnce(data) {
            root.width = data.width
            const page = openPage("/calc/wells_pe", { showLinkedSummary: true })
            // Built when shown, in the form of the layout at that moment.
            tryVerify(() => page.linkedSummary !== null)
            const popup = page.linkedSummary
            compare(popup.objectName, data.popup)
            tryCompare(popup, "opened", true)
            compare(findByName(popup, "summaryTitle").text, "Wells PE")
            // The summary scrolls to its Continue button.
            const scroller = findByName(popup, "summaryScroller")
            const bottom = Math.max(0, scroller.contentHeight - scroller.height)
            if (bottom !== scroller.contentY) {
                scroller.contentY = bottom
                waitForRendering(scroller)
            }
            mouseClick(findByName(popup, "summaryContinue"))
            tryCompare(popup, "visible", false)

            // Crossing the breakpoint or changing the language does not show it again.
            root.width = data.width === 1000 ? 420 : 1000
            LanguageNotifier.setLang("de")
            wait(50)
            compare(popup.visible, false)
            compare(page.linkedSummary, popup)
        }

        function test_withoutTheFlagNoSummary() {
            const page = openPage("/calc/wells_pe")
            wait(50)
            compare(page.linkedSummary, null)
        }
    }
}
