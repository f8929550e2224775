import QtQuick
import QtQuick.Controls
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The content sync card and its refresh dialog against the loopback content server: the card's
// details, a check that finds new content, one that finds none, a server that cannot be reached
// and a check that throws. The dialog can be closed once each check has ended.
Item {
    id: root
    width: 700
    height: 900

    Component {
        id: cardComponent
        ContentSyncCard {}
    }

    TestCase {
        name: "ContentSyncCard"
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
        function rowValue(card, icon) {
            const row = findByName(card, "syncRow_" + icon)
            return row ? findByName(row, "syncRowValue").text : ""
        }

        function initTestCase() {
            TestSeams.serveContent("2026.01.1")
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
            tryVerify(() => ContentCatalogNotifier.hasValue && !ContentCatalogNotifier.loading, 20000)
        }
        function cleanup() {
            TestSeams.setContentServerReachable(true)
            TestSeams.throwOnContentChecks(false)
        }

        function openCard() {
            const card = createTemporaryObject(cardComponent, root, { x: 20, y: 20, width: 600 })
            verify(card)
            return card
        }
        // Presses the check button; the dialog opens with the check running.
        function checkNow(card) {
            const button = findByName(card, "checkNowButton")
            verify(button.visible)
            mouseClick(button)
            verify(card.dialog !== null)
            compare(card.dialog.model.phase, "loading")
            verify(!card.dialog.model.closable)
            compare(card.dialog.closePolicy, Popup.NoAutoClose)
            verify(card.model.loading)
            verify(!button.visible)
            verify(findByName(card, "syncSpinner").visible)
            return card.dialog
        }

        function test_detailsOfTheContentInUse() {
            const card = openCard()
            compare(findByName(card, "cardTitle").text, "Content Sync")
            verify(/^2026\.0[12]\.1$/.test(rowValue(card, "tag_rounded")))
            compare(rowValue(card, "access_time_rounded"), "Just now")
            compare(rowValue(card, "schedule_rounded"), "in 6d")
            verify(!findByName(card, "syncStatusLine").visible)
            verify(!findByName(card, "syncError").visible)
        }

        function test_checkFindsNewContentAndCloses() {
            TestSeams.publishContent("2026.02.1", true)
            const card = openCard()
            const dialog = checkNow(card)
            tryCompare(dialog.model, "phase", "success", 20000)
            compare(findByName(dialog.contentItem, "refreshDialogText").text, "Content updated successfully.")
            verify(findByName(dialog.contentItem, "refreshDialogClose").visible)
            // Closes itself after 1.5 s.
            tryVerify(() => card.dialog === null, 4000)
            compare(rowValue(card, "tag_rounded"), "2026.02.1")
            verify(findByName(card, "checkNowButton").visible)
        }

        function test_checkFindsNothingNewAndClosesByHand() {
            const card = openCard()
            const dialog = checkNow(card)
            tryCompare(dialog.model, "phase", "success", 20000)
            compare(findByName(dialog.contentItem, "refreshDialogText").text, "Content is up to date.")
            mouseClick(findByName(dialog.contentItem, "refreshDialogClose"))
            tryVerify(() => card.dialog === null)
        }

        // The check button's tooltip stays hidden from its click until the pointer leaves it,
        // also when the dialog closes over a pointer that never moved.
        function test_checkButtonTooltipStaysHiddenAfterTheDialog() {
            const card = openCard()
            const button = findByName(card, "checkNowButton")
            let tip = null
            for (let i = 0; i < button.data.length; ++i) {
                if (button.data[i].delay !== undefined)
                    tip = button.data[i]
            }
            verify(tip !== null, "no tooltip")
            button.hoverEnabled = true // as on a desktop; the offscreen platform turns hover off
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(() => button.hovered)
            tryVerify(() => tip.visible, 2000, "no tooltip on hover")
            const dialog = checkNow(card)
            tryCompare(dialog.model, "phase", "success", 20000)
            tryVerify(() => card.dialog === null, 5000)
            tryVerify(() => button.visible)
            wait(700)
            verify(!tip.visible, "the tooltip is back after the dialog")
            mouseMove(card, 1, 1)
            tryVerify(() => !button.hovered)
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(() => tip.visible, 2000, "no tooltip on a new hover")
        }

        function test_unreachableServerStaysOpenWithItsError() {
            TestSeams.setContentServerReachable(false)
            const card = openCard()
            const dialog = checkNow(card)
            tryCompare(dialog.model, "phase", "error", 20000)
            compare(findByName(dialog.contentItem, "refreshDialogText").text, "Could not reach server.")
            // No timer closes an error.
            wait(1800)
            verify(card.dialog !== null)
            verify(findByName(card, "syncError").visible)
            compare(findByName(card, "syncErrorText").text, "Could not reach server.")
            keyClick(Qt.Key_Escape)
            tryVerify(() => card.dialog === null)
        }

        // A check that runs long keeps the dialog open against Escape; its end is shown.
        function test_runningCheckCannotBeClosed() {
            TestSeams.stallContentServer(1)
            const card = openCard()
            const dialog = checkNow(card)
            wait(300)
            keyClick(Qt.Key_Escape)
            wait(100)
            verify(card.dialog !== null)
            compare(dialog.model.phase, "loading")
            verify(!findByName(dialog.contentItem, "refreshDialogClose").visible)
            tryVerify(() => dialog.model.phase !== "loading", 20000)
            mouseClick(findByName(dialog.contentItem, "refreshDialogClose"))
            tryVerify(() => card.dialog === null)
        }

        function test_throwingCheckCanBeClosed() {
            TestSeams.throwOnContentChecks(true)
            const card = openCard()
            const dialog = checkNow(card)
            tryCompare(dialog.model, "phase", "error", 5000)
            compare(findByName(dialog.contentItem, "refreshDialogText").text, "Could not refresh. Check your connection.")
            compare(dialog.closePolicy, Popup.CloseOnEscape)
            mouseClick(findByName(dialog.contentItem, "refreshDialogClose"))
            tryVerify(() => card.dialog === null)
            // The catalogue left its loading state, so the card offers the check again.
            tryVerify(() => findByName(card, "checkNowButton").visible)
        }
    }
}
