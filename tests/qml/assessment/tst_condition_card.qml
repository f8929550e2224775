import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core

// The card of a clinical condition in both themes, with a long name and a tap.
Item {
    id: root
    width: 400
    height: 300

    ConditionCard {
        id: card
        width: 220
        lang: "en"
        condition: ClinicalConditions.condition("stroke_tia")
        property int taps: 0
        onTapped: taps += 1
    }

    TestCase {
        name: "ConditionCard"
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
            if (item.background) return findByName(item.background, name)
            return null
        }
        function nameText() { return findByName(card, "conditionName") }
        function setDark(dark) {
            if (ThemeNotifier.dark !== dark)
                ThemeNotifier.toggle()
            tryCompare(Theme, "dark", dark)
        }

        function cleanup() {
            setDark(false)
            card.lang = "en"
            card.condition = ClinicalConditions.condition("stroke_tia")
        }

        function test_nameAndTap() {
            compare(nameText().text, "Stroke / TIA")
            mouseClick(card)
            compare(card.taps, 1)
        }

        function test_themeColours() {
            compare(String(nameText().color), "#3f51b5")
            compare(String(card.background.color), "#e8eaf6")
            setDark(true)
            // The accent blended 55 % towards white, on the accent at alpha 0.15.
            tryCompare(nameText(), "color", Qt.rgba(0xA9 / 255, 0xB1 / 255, 0xDE / 255, 1))
            const background = card.background.color
            fuzzyCompare(background.a, 38 / 255, 0.002)
            fuzzyCompare(background.r, 0x3F / 255, 0.002)
            fuzzyCompare(card.background.border.color.a, 102 / 255, 0.002)
        }

        function test_missingKeyShowsTheKey() {
            card.lang = "xx"
            card.condition = { conditionId: "nowhere", nameKey: "conditions.nowhere", icon: "help" }
            compare(nameText().text, "conditions.nowhere")
        }

        function test_longNameStopsAtTwoLines() {
            card.width = 120
            card.lang = "de"
            card.condition = ClinicalConditions.condition("metabolic_acidosis")
            waitForRendering(card)
            verify(nameText().lineCount <= 2)
            verify(nameText().truncated)
        }
    }
}
