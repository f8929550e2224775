import QtQuick
import QtTest
import Clinova
import Clinova.Core

// The calculator tile with the real favourites: hover and press feedback, the tap callback, and
// the favourite star that never opens the calculator.
Item {
    id: root
    width: 600
    height: 400

    CalcCard {
        id: card
        x: 100
        y: 100
        width: 180
        height: 116
        calculatorId: "bmi"
        lang: "en"
    }

    SignalSpy {
        id: taps
        target: card
        signalName: "tapped"
    }

    TestCase {
        name: "CalcCard"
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

        function init() {
            mouseMove(root, 5, 5)
            taps.clear()
            tryVerify(() => FavoritesNotifier.hasValue)
            if (FavoritesNotifier.favorites.indexOf("bmi") >= 0)
                FavoritesNotifier.toggle("bmi")
        }

        function test_showsTheCalculator() {
            compare(findByName(card, "cardName").text, "BMI")
            compare(findByName(card, "iconTile").color, Qt.rgba(0x31 / 255, 0x82 / 255, 0xce / 255, Theme.dark ? 0.18 : 0.12))
        }

        function test_hoverLiftsAndHighlights() {
            const name = findByName(card, "cardName")
            const frame = findByName(card, "cardFrame")
            compare(card.hovered, false)
            mouseMove(card, 60, 80)
            tryCompare(card, "hovered", true)
            verify(Qt.colorEqual(name.color, Theme.primary))
            tryVerify(() => frame.parent.y === -2)
            mouseMove(root, 5, 5)
            tryCompare(card, "hovered", false)
            verify(Qt.colorEqual(name.color, Theme.colors.onSurface))
            tryVerify(() => frame.parent.y === 0)
        }

        function test_tapCallsBack() {
            mouseMove(card, 60, 80)
            mousePress(card, 60, 80)
            compare(card.pressed, true)
            tryVerify(() => findByName(card, "cardFrame").parent.scale < 1)
            mouseRelease(card, 60, 80)
            compare(card.pressed, false)
            compare(taps.count, 1)
        }

        function test_releasingOutsideCancels() {
            mouseMove(card, 60, 80)
            mousePress(card, 60, 80)
            mouseMove(root, 5, 5)
            compare(card.pressed, false)
            compare(card.hovered, false)
            mouseRelease(root, 5, 5)
            compare(taps.count, 0)
        }

        function test_starTogglesWithoutOpening() {
            const star = findByName(card, "favoriteStar")
            const icon = findByName(card, "starIcon")
            compare(icon.name, "star_border_rounded")
            mouseClick(star)
            verify(FavoritesNotifier.favorites.indexOf("bmi") >= 0)
            compare(icon.name, "star_rounded")
            mouseClick(star)
            verify(FavoritesNotifier.favorites.indexOf("bmi") < 0)
            compare(icon.name, "star_border_rounded")
            compare(taps.count, 0)
        }

        function test_longNameTakesTwoLinesWithEllipsis() {
            card.width = 90
            card.calculatorId = "rumack_matthew"
            const name = findByName(card, "cardName")
            tryVerify(() => name.lineCount === 2)
            compare(name.truncated, true)
            card.width = 180
            card.calculatorId = "bmi"
        }
    }
}
