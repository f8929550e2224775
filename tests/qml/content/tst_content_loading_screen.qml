import QtQuick
import QtTest
import Clinova
import Clinova.Core
import Clinova.Testing

// The loading screen against the real catalogue notifier: the loading view, the error view of a
// failed first load, and its retry.
Item {
    id: root
    width: 420
    height: 720

    Component {
        id: screenComponent
        ContentLoadingScreen { anchors.fill: parent }
    }

    TestCase {
        name: "ContentLoadingScreen"
        when: windowShown

        function findByName(item, name) {
            if (!item) return null
            if (item.objectName === name) return item
            const kids = item.children || []
            for (let i = 0; i < kids.length; ++i) {
                const found = findByName(kids[i], name)
                if (found) return found
            }
            return null
        }

        function shown(item) {
            for (let it = item; it; it = it.parent)
                if (!it.visible) return false
            return true
        }

        function cleanup() {
            TestSeams.failContentLoads("")
            if (!ContentCatalogNotifier.hasValue)
                ContentCatalogNotifier.retry()
            tryVerify(() => ContentCatalogNotifier.hasValue)
        }

        function test_failedFirstLoadShowsTheErrorWithoutItsFirstPrefix() {
            const screen = createTemporaryObject(screenComponent, root)
            TestSeams.failContentLoads("Exception: Connection refused. Exception: timed out")
            tryVerify(() => ContentCatalogNotifier.hasError)
            const message = findByName(screen, "contentLoadError")
            verify(shown(message))
            compare(message.text, "Connection refused. Exception: timed out")
            verify(shown(findByName(screen, "contentLoadRetry")))
            verify(!shown(findByName(screen, "contentDownloadProgress")))
        }

        function test_retryLoadsAgainAndTheButtonGoes() {
            const screen = createTemporaryObject(screenComponent, root)
            TestSeams.failContentLoads("Exception: offline")
            tryVerify(() => ContentCatalogNotifier.hasError)
            const retry = findByName(screen, "contentLoadRetry")
            verify(shown(retry))

            TestSeams.failContentLoads("")
            mouseClick(retry)
            // The loading view replaces the error view at once.
            verify(ContentCatalogNotifier.loading)
            verify(!shown(retry))
            verify(!shown(findByName(screen, "contentLoadError")))
            tryVerify(() => ContentCatalogNotifier.hasValue && ContentCatalogNotifier.gateOpen)
            verify(!shown(retry))
        }

        function test_aFailureThatStillFailsShowsTheErrorAgain() {
            const screen = createTemporaryObject(screenComponent, root)
            TestSeams.failContentLoads("Exception: offline")
            tryVerify(() => ContentCatalogNotifier.hasError)
            mouseClick(findByName(screen, "contentLoadRetry"))
            tryVerify(() => ContentCatalogNotifier.hasError)
            compare(findByName(screen, "contentLoadError").text, "offline")
            verify(!ContentCatalogNotifier.gateOpen)
        }
    }
}
