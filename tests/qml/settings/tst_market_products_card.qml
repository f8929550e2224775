import QtQuick
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The market products card against the loopback content server: the switch, a first download with
// its progress, a download that fails and keeps the installed catalogue, the update check with an
// update, and a removal; walked with the mouse and with the keyboard. The tests run in name order
// and share the cache: nothing is installed at the start.
Item {
    id: root
    width: 700
    height: 900

    Component {
        id: cardComponent
        MarketProductsCard {}
    }

    SignalSpy {
        id: snacks
        target: SnackBar
        signalName: "showRequested"
    }
    SignalSpy {
        id: errorSnacks
        target: SnackBar
        signalName: "errorRequested"
    }

    TestCase {
        name: "MarketProductsCard"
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
        function shown(card, name) {
            const item = findByName(card, name)
            return item !== null && item.visible
        }
        function openCard() {
            const card = createTemporaryObject(cardComponent, root, { x: 20, y: 20, width: 600 })
            verify(card)
            tryCompare(card.model, "body", "controls")
            return card
        }
        // The progress texts the card showed, each once, in order, while `run` went on; also
        // checks that the running controls stood on screen with no button.
        function progressDuring(card, run) {
            const texts = []
            const record = () => {
                if (card.model.running && texts[texts.length - 1] !== card.model.progressText)
                    texts.push(card.model.progressText)
            }
            card.model.changed.connect(record)
            run()
            verify(card.model.running)
            verify(shown(card, "marketRunning"))
            verify(!shown(card, "marketDownloadButton") && !shown(card, "marketInstalled"))
            compare(findByName(card, "marketProgressText").text, texts[0])
            tryVerify(() => !card.model.running, 20000)
            card.model.changed.disconnect(record)
            return texts
        }

        function initTestCase() {
            TestSeams.serveContent("2026.01.1")
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
            tryVerify(() => ContentCatalogNotifier.hasValue && !ContentCatalogNotifier.loading, 20000)
            tryVerify(() => MarketProductsEnabledNotifier.hasValue && MarketProductsDownloadNotifier.hasValue, 5000)
            verify(MarketProductsEnabledNotifier.enabled)
            verify(!MarketProductsDownloadNotifier.installed)
        }
        function init() {
            snacks.clear()
            errorSnacks.clear()
        }
        function cleanup() {
            TestSeams.setContentServerReachable(true)
            MarketProductsEnabledNotifier.setEnabled(true)
            tryVerify(() => MarketProductsEnabledNotifier.enabled)
        }

        function test_a_switchOffLeavesTheHeaderAndTheHint() {
            const card = openCard()
            compare(findByName(card, "cardTitle").text, "Market Products")
            compare(findByName(card, "marketProductsHint").text,
                    "Brand names on the Turkish market. While off, the tab is hidden.")
            verify(shown(card, "marketDownloadButton"))
            mouseClick(findByName(card, "marketProductsSwitch"))
            tryVerify(() => !MarketProductsEnabledNotifier.enabled)
            verify(!shown(card, "marketProductsControls"))
            verify(!shown(card, "marketStateReading") && !shown(card, "marketStateError"))
            verify(shown(card, "marketProductsHint"))
            // The switch shows the stored value.
            verify(!findByName(card, "marketProductsSwitch").checked)
            mouseClick(findByName(card, "marketProductsSwitch"))
            tryVerify(() => MarketProductsEnabledNotifier.enabled)
            verify(shown(card, "marketDownloadButton"))
        }

        function test_b_firstDownloadShowsItsProgress() {
            TestSeams.publishMarketContent(false)
            const card = openCard()
            const requests = TestSeams.marketIndexRequests()
            const texts = progressDuring(card, () => mouseClick(findByName(card, "marketDownloadButton")))
            compare(texts, ["Downloading…", "Verifying…", "Saving…"])
            compare(snacks.count, 1)
            compare(snacks.signalArguments[0][0], "Market products updated.")
            compare(errorSnacks.count, 0)
            verify(MarketProductsDownloadNotifier.installed)
            verify(shown(card, "marketInstalled"))
            verify(shown(card, "marketUpdateButton") && shown(card, "marketRemoveButton"))
            verify(!shown(card, "marketDownloadButton") && !shown(card, "marketError"))
            verify(/^\d+ KB$|^\d+\.\d MB$/.test(findByName(card, "marketSizeLine").text))
            // The catalogue now installed is checked for an update once: the index is asked again
            // after the download's own request, and no more.
            tryVerify(() => TestSeams.marketIndexRequests() === requests + 2, 5000)
            wait(100)
            compare(TestSeams.marketIndexRequests(), requests + 2)
            verify(!card.model.updateAvailable)
        }

        function test_c_failedUpdateKeepsTheInstalledCatalogue() {
            const card = openCard()
            const size = findByName(card, "marketSizeLine").text
            TestSeams.setContentServerReachable(false)
            const texts = progressDuring(card, () => mouseClick(findByName(card, "marketUpdateButton")))
            compare(texts[0], "Updating…")
            compare(snacks.count, 0)
            compare(errorSnacks.count, 1)
            compare(errorSnacks.signalArguments[0][0], "The market catalogue index is unavailable.")
            verify(shown(card, "marketError"))
            compare(findByName(card, "marketErrorText").text, "The market catalogue index is unavailable.")
            // Still installed, as before.
            verify(MarketProductsDownloadNotifier.installed)
            verify(shown(card, "marketInstalled"))
            compare(findByName(card, "marketSizeLine").text, size)
        }

        // Walked with the keyboard: Tab from the switch reaches "Update", Enter starts it.
        function test_d_anUpdateFoundOnOpeningIsInstalledWithTheKeyboard() {
            TestSeams.publishMarketContent(true)
            const card = openCard()
            tryVerify(() => card.model.updateAvailable, 5000)
            verify(/ · update available$/.test(findByName(card, "marketSizeLine").text))
            const sw = findByName(card, "marketProductsSwitch")
            sw.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Tab)
            const update = findByName(card, "marketUpdateButton")
            verify(update.activeFocus)
            const texts = progressDuring(card, () => keyClick(Qt.Key_Return))
            compare(texts, ["Updating…", "Verifying…", "Saving…"])
            compare(snacks.signalArguments[0][0], "Market products updated.")
            verify(!card.model.updateAvailable)
            verify(!/update available/.test(findByName(card, "marketSizeLine").text))
            verify(!shown(card, "marketError"))
        }

        function test_e_removalShowsRemovingThenDownload() {
            const card = openCard()
            const texts = progressDuring(card, () => mouseClick(findByName(card, "marketRemoveButton")))
            compare(texts, ["Removing…"])
            verify(!MarketProductsDownloadNotifier.installed)
            verify(shown(card, "marketDownloadButton"))
            verify(!shown(card, "marketInstalled") && !shown(card, "marketError"))
            compare(snacks.count + errorSnacks.count, 0)
        }

        // A first download that fails leaves nothing installed and says why on the card; the
        // download button stays.
        function test_f_failedFirstDownloadInTurkish() {
            LanguageNotifier.setLang("tr")
            tryCompare(TranslationNotifier, "lang", "tr")
            const card = openCard()
            compare(findByName(card, "marketDownloadButton").text, "İndir")
            TestSeams.setContentServerReachable(false)
            const texts = progressDuring(card, () => {
                findByName(card, "marketDownloadButton").forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Space)
            })
            compare(texts[0], "İndiriliyor…")
            compare(findByName(card, "marketErrorText").text, "The market catalogue index is unavailable.")
            verify(shown(card, "marketDownloadButton"))
            verify(!MarketProductsDownloadNotifier.installed)
            LanguageNotifier.setLang("en")
            tryCompare(TranslationNotifier, "lang", "en")
        }
    }
}
