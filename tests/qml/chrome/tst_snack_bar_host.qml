import QtQuick
import QtTest
import Clinova
import Clinova.Core

// The root snack-bar host against the real SnackBar channel and link opener.
Item {
    id: root
    width: 800
    height: 600

    SnackBarHost {
        id: host
        anchors.fill: parent
        durationMs: 300
    }

    TestCase {
        name: "SnackBarHost"
        when: windowShown

        function test_showsMessageThenHides() {
            SnackBar.show("Could not open link.")
            compare(host.text, "Could not open link.")
            verify(host.showing)
            const bar = findChild(host, "snackBar")
            verify(bar.y + bar.height <= root.height)
            // The plain bar is the inverse of the light page: the theme's dark on-surface colour.
            verify(Qt.colorEqual(bar.color, "#1A202C"), bar.color)
            tryCompare(host, "showing", false, 2000)
            tryCompare(bar, "visible", false, 2000)
        }

        function test_newerMessageReplacesShown() {
            SnackBar.show("first")
            SnackBar.show("second")
            compare(host.text, "second")
            verify(host.showing)
        }

        function test_refusedSchemeShowsNothing() {
            tryCompare(host, "showing", false, 2000)
            UriHelper.launchWithFallback("tel:+49301234")
            UriHelper.launchWithFallback("file:///etc/passwd", root)
            wait(50)
            verify(!host.showing)
        }
    }
}
