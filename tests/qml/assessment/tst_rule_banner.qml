import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core

// Rule banners for results as the views show them: message, colour, related-calculator chips.
Item {
    id: root
    width: 500
    height: 600

    property var shownRules: []
    property bool withChips: true

    Column {
        id: banners
        width: root.width
        Repeater {
            model: root.shownRules
            delegate: RuleBanner {
                required property var modelData
                rule: modelData
                lang: "en"
                showRelated: root.withChips
            }
        }
    }

    TestCase {
        name: "RuleBanner"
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

        // The banners on show, in order.
        function shownBanners() {
            const shown = []
            for (let i = 0; i < banners.children.length; ++i) {
                if (banners.children[i].rule !== undefined)
                    shown.push(banners.children[i])
            }
            return shown
        }
        function show(calculatorId, value) {
            root.shownRules = ScoreRules.matchingRules(calculatorId, value)
            return shownBanners()
        }

        function init() {
            root.withChips = true
            root.shownRules = []
        }

        function test_matchingResultsShowBanners_data() {
            return [
                { tag: "gcs 7/15", id: "gcs", value: "7/15", keys: ["rules.gcs8"] },
                { tag: "gcs 15/15", id: "gcs", value: "15/15", keys: [] },
                { tag: "gcs incomplete", id: "gcs", value: "—", keys: [] },
                { tag: "apgar 9/10", id: "apgar", value: "9/10", keys: [] },
                { tag: "apgar 5/10", id: "apgar", value: "5/10", keys: ["rules.apgar7"] },
                { tag: "phq9 17/27", id: "phq9", value: "17/27", keys: ["rules.phq9_15"] },
                { tag: "map 64", id: "map", value: "64", keys: ["rules.map65"] },
                { tag: "wells dvt -2.0", id: "wells_dvt", value: "-2.0", keys: [] },
                { tag: "sofa 10", id: "sofa", value: "10", keys: ["rules.sofa2", "rules.sofa10"] },
            ]
        }
        function test_matchingResultsShowBanners(data) {
            const shown = show(data.id, data.value)
            compare(shown.length, data.keys.length)
            for (let i = 0; i < shown.length; ++i) {
                compare(shown[i].rule.messageKey, data.keys[i])
                compare(findByName(shown[i], "ruleMessage").text, TranslationNotifier.t(data.keys[i], "en"))
            }
        }

        function test_bannerColoursAndText() {
            const shown = show("sofa", "10")
            compare(shown.length, 2)
            const warning = findByName(shown[0], "ruleMessage")
            const critical = findByName(shown[1], "ruleMessage")
            // The rule's colour, darkened within its hue where it would read less than 4.5:1 on the
            // banner; the deep red of the critical rule reads as it is.
            verify(Qt.colorEqual(warning.color, AppTheme.accentText("#E53E3E", false)))
            verify(!Qt.colorEqual(warning.color, "#E53E3E"))
            verify(Math.abs(warning.color.hslHue - Qt.color("#E53E3E").hslHue) < 0.02)
            verify(Qt.colorEqual(critical.color, "#822727"))
            compare(critical.text.indexOf("SOFA ≥10 →"), 0)
            compare(show("bmi", "31.2").length, 1)
            verify(Qt.colorEqual(findByName(banners, "ruleMessage").color, AppTheme.accentText("#3182CE", false)))
        }

        // In the dark theme a banner takes the dark colours of its severity: the deep red of the
        // critical rule lightened within its hue (not washed towards white), as saturated as the
        // warning's bright red, its stripe that red at full brightness.
        function test_darkThemeLightensTheTexts() {
            const shown = show("sofa", "10")
            const warning = findByName(shown[0], "ruleMessage")
            const critical = findByName(shown[1], "ruleMessage")
            const stripe = findByName(shown[1], "ruleStripe")
            tryVerify(() => ThemeNotifier.hasValue)
            ThemeNotifier.toggle()
            tryCompare(Theme, "dark", true)
            verify(critical.color.hslLightness > Qt.color("#822727").hslLightness + 0.2)
            verify(Math.abs(critical.color.hslHue - Qt.color("#822727").hslHue) < 0.02)
            verify(critical.color.hslSaturation >= warning.color.hslSaturation - 0.01,
                   critical.color.hslSaturation + " < " + warning.color.hslSaturation)
            verify(Qt.colorEqual(stripe.color, ScoreRules.bannerColors("critical", true).stripe))
            compare(stripe.color.hsvValue, 1)
            verify(Math.abs(stripe.color.hslHue - Qt.color("#822727").hslHue) < 0.02)
            ThemeNotifier.toggle()
            tryCompare(Theme, "dark", false)
            verify(Qt.colorEqual(critical.color, "#822727"))
            verify(Qt.colorEqual(stripe.color, "#822727"))
        }

        function test_chipsNameTheRelatedCalculators() {
            const shown = show("sofa", "10")
            // The warning has no related calculators: no chip row.
            compare(findByName(shown[0], "ruleRelated").visible, false)
            const row = findByName(shown[1], "ruleRelated")
            compare(row.visible, true)
            const apache = findByName(shown[1], "related_apache2")
            const saps = findByName(shown[1], "related_saps2")
            verify(apache && saps)
            compare(apache.contentItem.text, TranslationNotifier.plainText(TranslationNotifier.calcShort("apache2", "en")))
            verify(apache.contentItem.text.length > 0)
            // Without chips (the calculator screen's banner) the row is hidden.
            root.withChips = false
            compare(findByName(shown[1], "ruleRelated").visible, false)
        }

        function test_chipReplacesTheCurrentPage() {
            AppRouter.go("/")
            AppRouter.push("/combined-assessment")
            compare(AppRouter.depth, 2)
            const shown = show("gcs", "6/15")
            mouseClick(findByName(shown[0], "related_nihss"))
            compare(AppRouter.location, "/calc/nihss")
            compare(AppRouter.depth, 2)
            // From the first page nothing is closed.
            AppRouter.go("/")
            mouseClick(findByName(shown[0], "related_nihss"))
            compare(AppRouter.location, "/calc/nihss")
            compare(AppRouter.depth, 2)
            AppRouter.go("/")
        }

        function test_percPositiveShowsItsBanner() {
            const positive = ScoreRules.matchingRules("perc", "Positive")
            if (positive.length === 0)
                skip("the PERC calculator is not registered in this build")
            for (const word of ["Positive", "Pozitif", "Positiv"]) {
                const shown = show("perc", word)
                compare(shown.length, 1, word)
                compare(shown[0].rule.messageKey, "rules.perc_pos")
                verify(findByName(shown[0], "related_wells_pe"))
                verify(findByName(shown[0], "related_geneva"))
            }
            compare(show("perc", "Negative").length, 0)
            compare(show("perc", "").length, 0)
        }

        function test_severalResults() {
            root.shownRules = ScoreRules.matchingRulesForResults({ "phq9": "20/27", "qsofa": "2", "gcs": "15/15" })
            const shown = shownBanners()
            compare(shown.length, 2)
            compare(shown[0].rule.messageKey, "rules.qsofa2")
            compare(shown[1].rule.messageKey, "rules.phq9_15")
        }
    }
}
