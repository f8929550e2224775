import QtQuick
import QtTest
import Clinova
import Clinova.Core

// The profile indicator against the real stored profile and router.
Item {
    id: root
    width: 600
    height: 200

    Component {
        id: indicatorComponent
        PatientProfileIndicator { lang: "en" }
    }
    Component {
        id: scaffoldComponent
        PageScaffold { width: 600; height: 200 }
    }

    TestCase {
        name: "ProfileIndicator"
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

        function init() {
            tryVerify(() => PatientProfileNotifier.hasValue)
            PatientProfileNotifier.clearProfile()
            tryVerify(() => PatientProfileNotifier.profile.conditions.length === 0)
        }

        function test_emptyProfileTakesNoSpace() {
            const indicator = createTemporaryObject(indicatorComponent, root)
            compare(indicator.visible, false)
            compare(indicator.implicitWidth, 0)
            const scaffold = createTemporaryObject(scaffoldComponent, root)
            const inBar = findByName(scaffold.header, "patientProfileIndicator")
            verify(inBar)
            compare(inBar.visible, false)
        }

        function test_showsTheHeldConditions() {
            const indicator = createTemporaryObject(indicatorComponent, root)
            const text = findByName(indicator, "profilePillText")
            PatientProfileNotifier.setRenalFunction(45, "egfr")
            tryCompare(indicator, "visible", true)
            verify(indicator.implicitWidth > 0)
            tryCompare(text, "text", "eGFR 45")

            PatientProfileNotifier.clearProfile()
            PatientProfileNotifier.setChildPugh("c")
            tryCompare(text, "text", "Child-Pugh C")

            PatientProfileNotifier.clearProfile()
            PatientProfileNotifier.toggle("renal")
            tryCompare(text, "text", "Renal Failure")

            PatientProfileNotifier.toggle("pregnancy")
            tryCompare(text, "text", "2")
            compare(indicator.tooltipText, "Pregnancy · Renal Failure")

            indicator.lang = "tr"
            compare(indicator.tooltipText, "Gebelik · Böbrek Yetmezliği")
        }

        // At 420 px the pill shows its icon alone and the title keeps room to be read; from
        // 600 px on it shows its text again.
        function test_narrowBarCollapsesThePillToItsIcon() {
            PatientProfileNotifier.setRenalFunction(45, "egfr")
            PatientProfileNotifier.toggle("pregnancy")
            const scaffold = createTemporaryObject(scaffoldComponent, root, { width: 420, title: "CHA₂DS₂-VA Score" })
            const indicator = findByName(scaffold.header, "patientProfileIndicator")
            tryCompare(indicator, "visible", true)
            verify(!findByName(indicator, "profilePillText").visible)
            verify(!findByName(indicator, "profileClearButton").visible)
            tryVerify(() => indicator.implicitWidth <= 40, 1000, String(indicator.implicitWidth))
            const collapsedWidth = indicator.implicitWidth
            // The tooltip still names what the pill no longer shows.
            compare(indicator.tooltipText, ProfileLabels.indicatorTooltip(PatientProfileNotifier.profile, indicator.lang))
            verify(indicator.tooltipText.length > 0)
            const title = findByName(scaffold.header, "appBarTitleText")
            verify(!title.truncated, String(title.width))
            scaffold.width = 700
            verify(findByName(indicator, "profilePillText").visible)
            verify(findByName(indicator, "profileClearButton").visible)
            // The pill's row lays out on the next polish.
            tryVerify(() => indicator.implicitWidth > collapsedWidth + 20, 1000, String(indicator.implicitWidth))
        }

        function test_tapOpensSettingsAndClearEmptiesTheProfile() {
            AppRouter.go("/")
            const scaffold = createTemporaryObject(scaffoldComponent, root)
            const indicator = findByName(scaffold.header, "patientProfileIndicator")
            PatientProfileNotifier.toggle("elderly")
            tryCompare(indicator, "visible", true)
            const pill = findByName(indicator, "profilePill")
            waitForRendering(pill)
            mouseClick(pill, 6, pill.height / 2)
            compare(AppRouter.location, "/settings")
            compare(AppRouter.depth, 2)

            AppRouter.go("/")
            indicator.lang = "en"
            const clear = findByName(indicator, "profileClearButton")
            compare(clear.Accessible.name, "Turn profile off")
            mouseClick(clear)
            tryCompare(indicator, "visible", false)
            compare(PatientProfileNotifier.profile.conditions.length, 0)
            compare(AppRouter.location, "/")
        }

        // From the keyboard: Tab reaches the pill and its clear button, each with the focus ring;
        // Enter on the pill opens the settings.
        function test_keyboardReachesThePillWithItsRing() {
            AppRouter.go("/")
            const scaffold = createTemporaryObject(scaffoldComponent, root)
            const indicator = findByName(scaffold.header, "patientProfileIndicator")
            PatientProfileNotifier.toggle("elderly")
            tryCompare(indicator, "visible", true)
            const pill = findByName(indicator, "profilePill")
            const clear = findByName(indicator, "profileClearButton")
            waitForRendering(pill)
            verify(pill.activeFocusOnTab)
            pill.forceActiveFocus(Qt.TabFocusReason)
            verify(findByName(pill, "focusRing").visible)
            keyClick(Qt.Key_Tab)
            verify(clear.activeFocus)
            verify(findByName(clear, "focusRing").visible)
            verify(!findByName(pill, "focusRing").visible)
            pill.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            compare(AppRouter.location, "/settings")
            AppRouter.go("/")
            PatientProfileNotifier.clearProfile()
        }
    }
}
