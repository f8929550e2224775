import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// One routed page behind its guard: the page itself, the home page in its place (the location
// is kept), or a bare progress page while the market-product switch is unknown. A focus scope
// that passes the keyboard focus on to its page, so that a page's own focused item (a search
// field that opens focused) has it once the page is shown.
FocusScope {
    id: routePage
    property var entry: ({})

    readonly property bool marketGuard: entry.guard === "marketProducts"
    readonly property string view: AppRouter.guardView(entry.guard || "none",
                                                      entry.guard === "none" ? false : IosCalculatorGateProvider.active,
                                                      marketGuard ? MarketProductsEnabledNotifier.loading : false,
                                                      marketGuard ? MarketProductsEnabledNotifier.hasValue : false,
                                                      marketGuard ? MarketProductsEnabledNotifier.enabled : false)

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
    }

    Component {
        id: progressPage
        Rectangle {
            color: Theme.page
            BusyIndicator { anchors.centerIn: parent; running: true }
        }
    }
}
