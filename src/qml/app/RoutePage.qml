import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// One routed page behind its guard: the page itself, the home page in its place (the location
// is kept), or a bare progress page while the market-product switch is unknown. A focus scope
// that passes the keyboard focus on to its page, so that a page's own focused item (a search
// field that opens focused) has it once the page is shown; back on this page after a page above
// it was closed, the focus returns to the item the user left it from. Whether the page holds the
// user's entries (`LeaveGuard.holdsWork`) goes on to the router, which asks before discarding it.
FocusScope {
    id: routePage
    property var entry: ({})

    readonly property bool marketGuard: entry.guard === "marketProducts"
    readonly property string view: AppRouter.guardView(entry.guard || "none",
                                                      entry.guard === "none" ? false : IosCalculatorGateProvider.active,
                                                      marketGuard ? MarketProductsEnabledNotifier.loading : false,
                                                      marketGuard ? MarketProductsEnabledNotifier.hasValue : false,
                                                      marketGuard ? MarketProductsEnabledNotifier.enabled : false)

    // The item that had the keyboard focus when a page was pushed over this one, and whether the
    // user saw it focused (a keyboard focus); given back when this page is shown again.
    property Item leftFrom: null
    property bool leftFromKeyboard: false

    function rememberFocus(item) {
        let inside = false
        for (let p = item; p && !inside; p = p.parent)
            inside = p === routePage
        leftFrom = inside ? item : null
        leftFromKeyboard = inside && (item.visualFocus === undefined || item.visualFocus)
    }
    function restoreFocus() {
        if (leftFrom && leftFrom.visible) {
            // Shown again, the page may have given the item its focus back already, as from no
            // key: taken and given anew, the focus comes with the reason the user left it with.
            if (leftFrom.activeFocus)
                leftFrom.focus = false
            leftFrom.forceActiveFocus(leftFromKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason)
        }
        leftFrom = null
    }

    function screenUrl(page) {
        return Qt.resolvedUrl("../" + AppRouter.screenFile(page))
    }

    function load() {
        if (view === "progress")
            loader.sourceComponent = progressPage
        else if (view === "home")
            loader.setSource(screenUrl("HomeScreen"), {})
        else
            loader.setSource(screenUrl(entry.page), entry.properties || {})
    }

    onViewChanged: load()
    Component.onCompleted: load()

    Loader {
        id: loader
        objectName: "routeLoader"
        anchors.fill: parent
        focus: true
        onLoaded: AppRouter.watchWork(routePage.entry.key, item)
    }

    Component {
        id: progressPage
        Rectangle {
            color: Theme.page
            BusyIndicator { anchors.centerIn: parent; running: true }
        }
    }
}
