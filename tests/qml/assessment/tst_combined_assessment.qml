import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core

// The combined assessment of a condition, filled the way a user fills it: shared answers given
// once, then everything computed at once.
Item {
    id: root
    width: 900
    height: 1400

    Component {
        id: screenComponent
        CombinedAssessmentScreen {
            width: root.width
            height: root.height
        }
    }

    Component {
        id: panelComponent
        CombinedRecommendationsPanel { width: 600; lang: "en" }
    }

    CombinedSelectionDialog {
        id: selectionDialog
        lang: "en"
        property var results: []
        onFinished: (ids) => results.push(ids)
    }

    TestCase {
        name: "CombinedAssessment"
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
        function control(parent, name) {
            const item = findByName(parent, name)
            verify(item, "no item " + name)
            return item
        }
        function openScreen(properties) {
            const screen = createTemporaryObject(screenComponent, root, properties)
            verify(screen)
            waitForRendering(screen)
            return screen
        }
        function form(screen, index) { return control(screen, "input_" + index) }
        function section(screen, index) { return control(screen, "section_" + index) }
        // Scrolls the page so that `item` is on screen.
        function reveal(screen, item) {
            const flick = control(screen, "assessmentFlick")
            const y = item.mapToItem(flick.contentItem, 0, 0).y
            const target = Math.max(0, Math.min(y - 100, flick.contentHeight - flick.height))
            // Waiting for a frame only when the page moved: an unchanged page never redraws.
            if (target !== flick.contentY) {
                flick.contentY = target
                waitForRendering(screen)
            }
        }
        function press(screen, item) {
            reveal(screen, item)
            mouseClick(item)
        }
        function tick(screen, formIndex, fieldId) {
            press(screen, control(form(screen, formIndex), "checkbox_" + fieldId))
        }
        function enter(screen, formIndex, fieldId, text) {
            const field = control(form(screen, formIndex), "number_" + fieldId)
            reveal(screen, field)
            typeInto(field, text)
        }
        function typeInto(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            for (let i = 0; i < text.length; ++i)
                keySequence(text[i])
        }
        function bannerKeys(screen) {
            return screen.assessment.recommendations.map(rule => rule.messageKey)
        }

        // WCAG contrast ratio of two opaque colours.
        function contrast(a, b) {
            function channel(c) { return c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4) }
            function luminance(c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b) }
            const la = luminance(a), lb = luminance(b)
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
        }

        // The panel is tinted from the theme's own colours: its heading and message read at
        // body-text contrast and its icon stands out, in light and in dark.
        function test_recommendationsPanelReadableInBothThemes() {
            tryVerify(() => ThemeNotifier.hasValue)
            for (const dark of [false, true]) {
                if (ThemeNotifier.dark !== dark)
                    ThemeNotifier.toggle()
                tryCompare(Theme, "darkness", dark ? 1 : 0)
                const panel = createTemporaryObject(panelComponent, root)
                compare(panel.color.a, 1)
                const heading = control(panel, "recommendationsHeading")
                verify(contrast(heading.color, panel.color) >= 7, "heading " + contrast(heading.color, panel.color))
                const message = control(panel, "noRecommendations")
                const shown = Qt.tint(panel.color, message.color)
                verify(contrast(shown, panel.color) >= 4.5, "message " + contrast(shown, panel.color))
                verify(contrast(panel.accent, panel.color) >= 3, "icon " + contrast(panel.accent, panel.color))
            }
            ThemeNotifier.toggle()
            tryCompare(Theme, "darkness", 0)
        }

        function initTestCase() {
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
        }

        function test_conditionAssessment() {
            const screen = openScreen({ calcIds: ClinicalConditions.condition("pulmonary_embolism").calculatorIds,
                                        conditionId: "pulmonary_embolism" })
            compare(screen.title, "Pulmonary Embolism")
            compare(control(screen, "conditionBannerCount").text, "4 scores")

            // Before the first computation: no results heading, no badges, no panel.
            verify(!control(screen, "resultsHeading").visible)
            verify(!control(screen, "recommendationsPanel").visible)
            for (let i = 0; i < 4; ++i) {
                verify(!control(section(screen, i), "resultBadge").visible)
                verify(!control(section(screen, i), "missingData").visible)
                verify(!control(section(screen, i), "outdatedNote").visible)
            }

            // Hemoptysis answered once in Wells PE reaches PERC and Geneva.
            tick(screen, 0, "dvt_signs")
            tick(screen, 0, "hr_over100")
            tick(screen, 0, "hemoptysis")
            tryVerify(() => control(form(screen, 1), "switch_hemoptysis").checked)
            verify(control(form(screen, 2), "switch_hemoptysis").checked)
            // Wells' prior DVT/PE and tachycardia items have ids of their own: nothing else moved.
            verify(!control(form(screen, 2), "switch_prior_dvt").checked)

            enter(screen, 3, "sbp", "80")
            enter(screen, 3, "dbp", "50")

            press(screen, control(screen, "calcAllButton"))
            tryVerify(() => control(screen, "resultsHeading").visible)

            compare(control(section(screen, 0), "badgeValue").text, "5.5")
            verify(control(section(screen, 1), "resultBadge").visible)
            compare(control(section(screen, 2), "badgeValue").text, "2.0")
            compare(control(section(screen, 3), "badgeValue").text, "60")
            compare(control(section(screen, 3), "badgeUnit").text, "mmHg")
            for (let i = 0; i < 4; ++i)
                verify(!control(section(screen, i), "missingData").visible)

            verify(control(screen, "recommendationsPanel").visible)
            compare(bannerKeys(screen), ["rules.wells_pe_high", "rules.perc_pos", "rules.map65"])
            verify(!control(screen, "noRecommendations").visible)

            // Edits after computing change no result until the button is pressed again; the section
            // whose inputs changed, and the recommendations, show as outdated meanwhile.
            for (let i = 0; i < 4; ++i)
                verify(!control(section(screen, i), "outdatedNote").visible)
            verify(!control(screen, "recommendationsOutdated").visible)
            enter(screen, 3, "sbp", "130")
            enter(screen, 3, "dbp", "85")
            compare(control(section(screen, 3), "badgeValue").text, "60")
            compare(bannerKeys(screen).length, 3)
            const outdatedNote = control(section(screen, 3), "outdatedNote")
            verify(outdatedNote.visible)
            compare(outdatedNote.text, "Inputs changed — calculate again")
            verify(control(section(screen, 3), "resultBadge").opacity < 1)
            for (let i = 0; i < 3; ++i)
                verify(!control(section(screen, i), "outdatedNote").visible)
            verify(control(screen, "recommendationsOutdated").visible)
            press(screen, control(screen, "calcAllButton"))
            tryCompare(control(section(screen, 3), "badgeValue"), "text", "100")
            compare(bannerKeys(screen), ["rules.wells_pe_high", "rules.perc_pos"])
            verify(!outdatedNote.visible)
            compare(control(section(screen, 3), "resultBadge").opacity, 1)
            verify(!control(screen, "recommendationsOutdated").visible)
        }

        function test_sharedAnswerMakesEveryAskingSectionOutdated() {
            // BMI and BSA both ask weight and height: an answer changed in one form after computing
            // reaches the other, and both results show as outdated until computed again.
            const screen = openScreen({ calcIds: ["bmi", "bsa"] })
            enter(screen, 0, "weight", "70")
            enter(screen, 0, "height", "175")
            press(screen, control(screen, "calcAllButton"))
            tryVerify(() => control(section(screen, 0), "resultBadge").visible)
            compare(control(section(screen, 0), "badgeValue").text, "22.9")
            verify(!control(section(screen, 0), "outdatedNote").visible)
            verify(!control(section(screen, 1), "outdatedNote").visible)

            enter(screen, 0, "weight", "90")
            // The forms share the entry: the other shows the same text.
            tryCompare(control(form(screen, 1), "number_weight"), "text", "90")
            verify(control(section(screen, 0), "outdatedNote").visible)
            verify(control(section(screen, 1), "outdatedNote").visible)
            compare(control(section(screen, 0), "badgeValue").text, "22.9")

            press(screen, control(screen, "calcAllButton"))
            tryCompare(control(section(screen, 0), "badgeValue"), "text", "29.4")
            verify(!control(section(screen, 0), "outdatedNote").visible)
            verify(!control(section(screen, 1), "outdatedNote").visible)
        }

        function test_aTypoInOneFormErasesNothingInAnother() {
            // BMI, BSA and IBW share weight and height: one entry, shown with one text in every form
            // that asks it. A thousands-grouped text typed into BSA stands refused, with its
            // message, in BMI and IBW too; no form is left with a value the user did not give it
            // (the "1,8" typed on the way is not BMI's weight), and nothing is asked as if empty.
            const screen = openScreen({ calcIds: ["bmi", "bsa", "ibw"] })
            enter(screen, 0, "weight", "80")
            enter(screen, 0, "height", "175")
            tryCompare(control(form(screen, 1), "number_weight"), "text", "80")
            tryCompare(control(form(screen, 2), "number_height"), "text", "175")

            enter(screen, 1, "weight", "1,800")
            enter(screen, 1, "height", "1,500")
            const refusedWeight = "“1,800” reads as 1800 with a thousands separator, outside this field's range; for a decimal, write 1.8"
            for (const index of [0, 1]) {
                compare(control(form(screen, index), "number_weight").text, "1,800")
                compare(control(form(screen, index), "numberError_weight").text, refusedWeight)
            }
            for (const index of [0, 1, 2]) {
                compare(control(form(screen, index), "number_height").text, "1,500")
                verify(control(form(screen, index), "numberError_height").visible)
            }

            press(screen, control(screen, "calcAllButton"))
            tryVerify(() => control(section(screen, 0), "resultBadge").visible)
            // Each form names the refused entries with their message, not "Complete Required Inputs".
            compare(control(section(screen, 0), "badgeValue").text, "—")
            compare(control(section(screen, 0), "badgeLabel").text, "Check the entries: Weight (kg), Height (cm)")
            compare(control(section(screen, 1), "badgeLabel").text, "Check the entries: Weight (kg), Height (cm)")
            verify(control(section(screen, 2), "badgeLabel").text.indexOf("Height") >= 0,
                   control(section(screen, 2), "badgeLabel").text)

            // The typo mended in BMI is mended everywhere.
            enter(screen, 0, "weight", "80")
            enter(screen, 0, "height", "175")
            for (const index of [1, 2])
                tryCompare(control(form(screen, index), "number_height"), "text", "175")
            compare(control(form(screen, 1), "number_weight").text, "80")
            verify(!control(form(screen, 1), "numberError_weight").visible)
            press(screen, control(screen, "calcAllButton"))
            tryCompare(control(section(screen, 0), "badgeValue"), "text", "26.1")
        }

        function test_refusedHeartRateReadsIncomplete() {
            // A heart rate of 0, which would make every QTc formula divide by zero, lies outside the
            // field's 20 – 300: the field shows the range and QTc gets no heart rate.
            const screen = openScreen({ calcIds: ["qtc"] })
            compare(screen.title, "Combined Assessment")
            verify(!control(screen, "conditionBanner").visible)
            const combo = control(form(screen, 0), "select_formula")
            press(screen, combo)
            tryCompare(combo.popup, "opened", true)
            mouseClick(findByName(combo.popup.contentItem, "option_formula_0"))
            tryCompare(combo.popup, "visible", false)
            enter(screen, 0, "qt", "400")
            enter(screen, 0, "hr", "0")
            const error = control(form(screen, 0), "numberError_hr")
            verify(error.visible)
            compare(error.text, "Allowed range: 20 – 300")
            press(screen, control(screen, "calcAllButton"))
            tryVerify(() => control(section(screen, 0), "resultBadge").visible)
            compare(control(section(screen, 0), "badgeValue").text, "—")
            verify(!control(section(screen, 0), "missingData").visible)
            verify(control(screen, "noRecommendations").visible)
        }

        function test_noCalculatorsStillComputes() {
            const screen = openScreen({ calcIds: ["nope"], conditionId: "sepsis" })
            verify(control(screen, "conditionBanner").visible)
            compare(control(screen, "conditionBannerCount").text, "0 scores")
            verify(!control(screen, "patientInfoHeading").visible)
            press(screen, control(screen, "calcAllButton"))
            tryVerify(() => control(screen, "resultsHeading").visible)
            verify(control(screen, "noRecommendations").visible)
        }

        function test_selectionDialog() {
            selectionDialog.results = []
            selectionDialog.initialSelection = ["ped_dose", "sofa"]
            selectionDialog.open()
            tryCompare(selectionDialog, "opened", true)
            const start = control(selectionDialog.contentItem, "selectionStart")
            compare(control(selectionDialog.contentItem, "selectionCount").text, "1 calculators")

            selectionDialog.selection.setSelected("sofa", false)
            verify(!start.enabled)
            selectionDialog.selection.setSelected("qsofa", true)
            selectionDialog.selection.setSelected("gcs", true)
            mouseClick(control(selectionDialog.contentItem, "category_cardiology"))
            compare(selectionDialog.selection.category, "cardiology")
            compare(control(selectionDialog.contentItem, "selectionCount").text, "2 calculators")
            verify(start.enabled)
            mouseClick(start)
            tryCompare(selectionDialog, "visible", false)
            compare(selectionDialog.results.length, 1)
            compare(selectionDialog.results[0], ["qsofa", "gcs"])

            // The close button ends without a result, and the next opening starts afresh.
            selectionDialog.initialSelection = []
            selectionDialog.open()
            tryCompare(selectionDialog, "opened", true)
            compare(selectionDialog.selection.category, "all")
            compare(selectionDialog.selection.selectedCount, 0)
            mouseClick(control(selectionDialog.contentItem, "selectionClose"))
            tryCompare(selectionDialog, "visible", false)
            compare(selectionDialog.results[1], null)
        }
    }
}
