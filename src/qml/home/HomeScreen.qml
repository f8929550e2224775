pragma ComponentBehavior: Bound
import QtQuick
import Clinova
import Clinova.Core

// The start page of the route "/" (and the page the route guards show in place of a closed one):
// the section buttons (wide windows), the clinical conditions, the twelve featured calculators,
// the favourites and the whole catalogue with its category chips, then the footer. Under the
// platform gate it shows the gate landing page instead. On either it asks to reload when a
// background check brought new content.
Item {
    id: home

    readonly property string lang: TranslationNotifier.lang
    readonly property bool gateOn: IosCalculatorGateProvider.active
    readonly property HomeModel model: screenModel
    // The page on screen: the home page or the gate landing page.
    readonly property Item page: pageLoader.item as Item
    // The condition sheet on screen, if any.
    property ConditionSheetPopup openSheet: null
    readonly property CombinedSelectionDialog combinedSelection: combinedDialog
    readonly property NewContentDialog newContentPrompt: newContentDialog

    function openCalculator(calculatorId) {
        AppRouter.push("/calc/" + calculatorId)
    }

    // Opens the condition's sheet: a dialog on wide windows, a bottom sheet on narrow ones. Its
    // texts stay in the language of this moment. Opened from a tile the keyboard is on, the sheet
    // gives the tile its focus back when it closes without leaving the page.
    function showConditionSheet(conditionId) {
        const opener = Window.activeFocusItem
        const fromKeyboard = opener !== null && opener.visualFocus === true
        const sheet = conditionSheetComponent.createObject(home, {
            conditionId: conditionId,
            lang: home.lang,
            asDialog: screenModel.wide
        })
        sheet.closed.connect(() => {
            // Closed by the page's own end: the sheet goes with the page.
            if (!home)
                return
            if (home.openSheet === sheet)
                home.openSheet = null
            // The popup may have given the tile its focus back already, without its ring.
            if (fromKeyboard && !sheet.navigated && opener && opener.visible)
                KeyboardFocus.give(opener)
            sheet.destroy()
        })
        openSheet = sheet
        sheet.open()
        return sheet
    }

    function openCombinedSelection() {
        combinedDialog.initialSelection = []
        combinedDialog.lang = home.lang
        combinedDialog.open()
    }

    // The new-content prompt opens after the frame in which the flag was seen true, and only while
    // no other home page shows it.
    property bool showsNewContentPrompt: false
    function considerNewContent() {
        if (NewContentAvailableProvider.value)
            newContentTimer.restart()
    }
    function showNewContent() {
        if (!showsNewContentPrompt && NewContentPrompt.claim()) {
            showsNewContentPrompt = true
            newContentDialog.show(TranslationNotifier.lang)
        }
    }

    HomeModel {
        id: screenModel
        lang: home.lang
        width: home.width
        gateActive: home.gateOn
        marketProductsEnabled: MarketProductsEnabledNotifier.enabled
        favoriteIds: FavoritesNotifier.favorites
    }

    // The page for the gate's state: the home page or the gate landing page.
    function loadPage() {
        if (gateOn)
            pageLoader.setSource(Qt.resolvedUrl("IosCalculatorUnsupportedScaffold.qml"), {})
        else
            pageLoader.setSource(Qt.resolvedUrl("HomePage.qml"), { homeModel: screenModel })
    }
    onGateOnChanged: loadPage()

    Loader {
        id: pageLoader
        objectName: "homePageLoader"
        anchors.fill: parent
        Component.onCompleted: home.loadPage()
    }

    Connections {
        target: pageLoader.item as HomePage
        function onCalculatorChosen(calculatorId) { home.openCalculator(calculatorId) }
        function onConditionChosen(conditionId) { home.showConditionSheet(conditionId) }
        function onCombinedScoreRequested() { home.openCombinedSelection() }
    }

    Component {
        id: conditionSheetComponent
        ConditionSheetPopup {}
    }

    CombinedSelectionDialog {
        id: combinedDialog
        objectName: "combinedSelectionDialog"
        onFinished: ids => {
            if (ids && ids.length > 0)
                AppRouter.push("/combined-assessment", { calcIds: ids })
        }
    }

    NewContentDialog {
        id: newContentDialog
        objectName: "newContentDialog"
        onClosed: home.showsNewContentPrompt = false
    }

    Timer {
        id: newContentTimer
        interval: 0
        onTriggered: home.showNewContent()
    }

    Connections {
        target: NewContentAvailableProvider
        function onChanged() { home.considerNewContent() }
    }

    Component.onCompleted: considerNewContent()
    Component.onDestruction: {
        if (showsNewContentPrompt)
            NewContentPrompt.dismissed()
    }
}
