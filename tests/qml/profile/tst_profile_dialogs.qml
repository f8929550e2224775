import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core

// The renal and Child-Pugh dialogs, opened the way the views open them, against the stored profile.
Item {
    id: root
    width: 800
    height: 600

    ProfileValueSheets { id: sheets }

    TestCase {
        name: "ProfileDialogs"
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
            if (item.footer) {
                const found = findByName(item.footer, name)
                if (found) return found
            }
            return null
        }

        function profile() { return PatientProfileNotifier.profile }
        // The opener destroys a dialog once it has closed.
        function waitClosed(dialog) { tryVerify(() => dialog.visible !== true) }

        function init() {
            tryVerify(() => PatientProfileNotifier.hasValue)
            PatientProfileNotifier.clearProfile()
            tryVerify(() => profile().conditions.length === 0 && !profile().hasRenalFunction)
        }

        function openRenal(measure, suggested) {
            const dialog = sheets.showRenalFunctionSheet("en", measure, suggested)
            tryCompare(dialog, "opened", true)
            return dialog
        }

        function typeInto(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            // One character at a time, spaces and signs as any other.
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function test_refusesValuesOutsideTheRange_data() {
            const range = "Enter a value between 0 and 300."
            return [{ tag: "zero", text: "0", error: range }, { tag: "above 300", text: "300.5", error: range },
                    { tag: "empty", text: "", error: range }, { tag: "dot", text: ".", error: "Enter a number" },
                    { tag: "two dots", text: "1.2.3", error: "Enter a number" },
                    // 1.1 if read as a decimal: refused as what it is in English.
                    { tag: "thousands-grouped", text: "1,100",
                      error: "“1,100” reads as 1100 with a thousands separator, outside this field's range; for a decimal, write 1.1" }]
        }
        function test_refusesValuesOutsideTheRange(data) {
            const dialog = openRenal()
            const field = findByName(dialog, "renalValueField")
            field.text = data.text
            mouseClick(findByName(dialog, "renalSave"))
            compare(dialog.opened, true)
            const error = findByName(dialog, "renalValueError")
            compare(error.visible, true)
            compare(error.text, data.error)
            wait(50)
            compare(profile().hasRenalFunction, false)
            dialog.close()
            waitClosed(dialog)
        }

        function test_acceptsValuesInRange_data() {
            return [{ tag: "300", text: "300", value: 300, conditions: [] },
                    { tag: "comma", text: "4,5", value: 4.5, conditions: ["renal"] }]
        }
        function test_acceptsValuesInRange(data) {
            const dialog = openRenal()
            const field = findByName(dialog, "renalValueField")
            field.text = data.text
            // Enter in the focused field saves.
            keyClick(Qt.Key_Return)
            waitClosed(dialog)
            tryVerify(() => profile().hasRenalFunction === true)
            compare(profile().renalValue, data.value)
            compare(profile().renalMeasure, "egfr")
            compare(profile().conditions, data.conditions)
        }

        // What is typed stays as typed, never read as the number its digits alone would make
        // ("4 5" as 45, "-45" as 45): saving refuses it under the field, which shows in the error
        // colour, and leaves the profile as it was. A text that is no number is told so in the
        // dialog's language; a number below 0 gets the range.
        function test_keepsWhatIsTypedAndRefusesNoNumber_data() {
            return [{ tag: "4 5", text: "4 5", lang: "en", error: "Enter a number" },
                    { tag: "1 5", text: "1 5", lang: "en", error: "Enter a number" },
                    { tag: "4a5", text: "4a5", lang: "en", error: "Enter a number" },
                    { tag: "45 ml", text: "45 ml", lang: "en", error: "Enter a number" },
                    { tag: "45 ml German", text: "45 ml", lang: "de", error: "Bitte eine Zahl eingeben" },
                    { tag: "45 ml Turkish", text: "45 ml", lang: "tr", error: "Bir sayı girin" },
                    { tag: "-45", text: "-45", lang: "en", error: "Enter a value between 0 and 300." }]
        }
        function test_keepsWhatIsTypedAndRefusesNoNumber(data) {
            const dialog = sheets.showRenalFunctionSheet(data.lang, "egfr", undefined)
            tryCompare(dialog, "opened", true)
            const field = findByName(dialog, "renalValueField")
            typeInto(field, data.text)
            compare(field.text, data.text)
            keyClick(Qt.Key_Return)
            compare(dialog.opened, true)
            const error = findByName(dialog, "renalValueError")
            verify(error.visible)
            compare(error.text, data.error)
            verify(Qt.colorEqual(field.color, Theme.error))
            compare(field.text, data.text)
            wait(50)
            compare(profile().hasRenalFunction, false)
            dialog.close()
            waitClosed(dialog)
        }

        function test_startsWithTheSuggestionAndMeasure() {
            let dialog = openRenal("creatinineClearance", 45.0)
            compare(findByName(dialog, "renalValueField").text, "45")
            compare(dialog.chosenMeasure, "creatinineClearance")
            dialog.close()
            waitClosed(dialog)
            dialog = openRenal("egfr", 45.25)
            compare(findByName(dialog, "renalValueField").text, "45.3")
            // Choosing the other segment changes the measure saved.
            mouseClick(findByName(dialog, "measure_creatinineClearance"))
            compare(dialog.chosenMeasure, "creatinineClearance")
            mouseClick(findByName(dialog, "renalSave"))
            tryVerify(() => profile().hasRenalFunction === true)
            compare(profile().renalValue, 45.3)
            compare(profile().renalMeasure, "creatinineClearance")
            compare(profile().conditions, ["renal"])
        }

        // A value a calculator printed as a line with its sign ("<30", "<15", "<60") starts the
        // field with the decimals that keep it below the line (at most three), in the dialog's
        // language, and is saved on that side as the field showed it: the stage and the renal
        // condition the calculator gave, and the labels print the number the field showed.
        function test_aValueBelowALineIsSavedBelowIt_data() {
            return [{ tag: "<30 en", lang: "en", measure: "egfr", suggested: 29.999, text: "29.999", saved: 29.999,
                      stage: "G4" },
                    { tag: "<15 de", lang: "de", measure: "egfr", suggested: 14.999, text: "14,999", saved: 14.999,
                      stage: "G5" },
                    { tag: "<30 tr", lang: "tr", measure: "egfr", suggested: 29.999, text: "29,999", saved: 29.999,
                      stage: "G4" },
                    { tag: "<30 tr, closer than three decimals tell", lang: "tr", measure: "egfr",
                      suggested: 29.99999928, text: "29,999", saved: 29.999, stage: "G4" },
                    { tag: "<60 CrCl", lang: "en", measure: "creatinineClearance", suggested: 59.996,
                      text: "59.996", saved: 59.996, stage: "" }]
        }
        function test_aValueBelowALineIsSavedBelowIt(data) {
            const dialog = sheets.showRenalFunctionSheet(data.lang, data.measure, data.suggested)
            tryCompare(dialog, "opened", true)
            compare(findByName(dialog, "renalValueField").text, data.text)
            mouseClick(findByName(dialog, "renalSave"))
            tryVerify(() => profile().hasRenalFunction === true)
            compare(profile().renalValue, data.saved)
            compare(profile().conditions, ["renal"])
            const label = ProfileLabels.renalFunctionLabel(profile().renalValue, data.measure, data.lang)
            verify(label.indexOf(" " + data.text + " ") >= 0, label)
            if (data.stage !== "")
                verify(label.endsWith(" · " + data.stage), label)
        }

        function test_savingAHighValueAddsNoCondition() {
            PatientProfileNotifier.toggle("elderly")
            tryVerify(() => profile().conditions.length === 1)
            const dialog = openRenal("egfr", ProfileLabels.suggestedRenalValue("75"))
            mouseClick(findByName(dialog, "renalSave"))
            tryVerify(() => profile().hasRenalFunction === true)
            compare(profile().renalValue, 75)
            compare(profile().conditions, ["elderly"])
        }

        function test_cancelOrDismissLeavesTheProfile() {
            PatientProfileNotifier.setChildPugh("b")
            tryVerify(() => profile().childPugh === "b")
            let dialog = openRenal("egfr", 30)
            mouseClick(findByName(dialog, "renalCancel"))
            waitClosed(dialog)
            dialog = openRenal("egfr", 30)
            keyClick(Qt.Key_Escape)
            waitClosed(dialog)

            dialog = sheets.showChildPughSheet("en", "c")
            tryCompare(dialog, "opened", true)
            mouseClick(findByName(dialog, "childPughCancel"))
            waitClosed(dialog)

            wait(50)
            compare(profile().hasRenalFunction, false)
            compare(profile().childPugh, "b")
            compare(profile().conditions, ["hepatic"])
        }

        function test_childPughDialogSavesTheChosenClass() {
            const dialog = sheets.showChildPughSheet("en", ProfileLabels.suggestedChildPugh("—"))
            tryCompare(dialog, "opened", true)
            const save = findByName(dialog, "childPughSave")
            compare(save.enabled, false)
            mouseClick(findByName(dialog, "childPugh_b"))
            compare(dialog.selected, "b")
            // Tapping the selected chip keeps it selected.
            mouseClick(findByName(dialog, "childPugh_b"))
            compare(dialog.selected, "b")
            compare(save.enabled, true)
            mouseClick(save)
            tryVerify(() => profile().childPugh === "b")
            compare(profile().conditions, ["hepatic"])
        }

        function test_childPughDialogStartsWithTheSuggestion() {
            const dialog = sheets.showChildPughSheet("en", ProfileLabels.suggestedChildPugh("9 (C)"))
            tryCompare(dialog, "opened", true)
            compare(dialog.selected, "c")
            compare(findByName(dialog, "childPugh_c").highlighted, true)
            compare(findByName(dialog, "childPugh_a").highlighted, false)
            dialog.close()
        }

        function test_quickSuccessiveSavesKeepBoth() {
            // A class saved while a condition change is still being written is not lost.
            PatientProfileNotifier.toggle("qtRisk")
            const dialog = sheets.showChildPughSheet("en", "a")
            tryCompare(dialog, "opened", true)
            PatientProfileNotifier.toggle("pregnancy")
            mouseClick(findByName(dialog, "childPughSave"))
            tryVerify(() => profile().childPugh === "a")
            compare(profile().conditions, ["qtRisk", "pregnancy", "hepatic"])
        }
    }
}
