pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Clinova
import Clinova.Core

// The page of one calculator: description, form, Calculate and Reset, the result panel with its
// rule banners, profile hand-off and source, the recommendations and the footer. Every edit of
// the form computes at once. Two columns from 712 px on, one below; either at most 900 wide.
// An id that names no calculator shows a message page instead.
PageScaffold {
    id: page

    // The calculator id of the route.
    property string itemId
    // Opened from a link that asks for the calculator's quick summary first.
    property bool showLinkedSummary: false

    readonly property bool wideLayout: width >= 712
    // The page has its size (the layout of the linked summary is known).
    readonly property bool laidOut: width > 0
    readonly property string bodyView: !screen.found ? "CalcMessageCard"
                                       : (wideLayout ? "CalcWideLayout" : "CalcNarrowLayout")

    function addToProfile() {
        if (screen.profileHandoff === "renal")
            sheets.showRenalFunctionSheet(screen.lang, screen.renalMeasure, screen.suggestedRenalValue)
        else if (screen.profileHandoff === "childPugh")
            sheets.showChildPughSheet(screen.lang, screen.suggestedChildPugh)
    }

    // Shows the linked summary once per opening, as soon as the stored language is known, in the
    // form of the layout current at that moment.
    function checkLinkedSummary() {
        if (laidOut && screen.found && screen.takeLinkedSummary(showLinkedSummary)) {
            summaryTimer.wide = wideLayout
            summaryTimer.start()
        }
    }

    // A text control's caret, 0 for any other item.
    function caretOf(item) {
        return item && item.cursorPosition !== undefined ? item.cursorPosition : 0
    }

    // The body for the current view; layouts are built anew from the page state, and the form
    // control that had the keyboard focus gets it back with its caret. Built once the page has
    // its size, so that a page opened wide never builds the narrow layout first.
    function loadBody() {
        if (!laidOut || body.view === bodyView)
            return
        const focused = page.Window.activeFocusItem
        screen.entryMemory.rememberFocus(focused ? focused.objectName : "", caretOf(focused))
        body.view = bodyView
        const url = Qt.resolvedUrl(bodyView + ".qml")
        if (bodyView === "CalcMessageCard") {
            body.setSource(url, {
                objectName: "calculatorNotFound",
                iconName: "search_off_outlined",
                headingKey: "ui.calculatorNotFoundTitle",
                messageKey: "ui.calculatorNotFoundMessage"
            })
        } else {
            body.setSource(url, { screen: screen })
        }
    }

    title: screen.found ? screen.shortName : itemId
    lang: screen.lang
    // The favourite star is the page's one action.
    commonActions: false

    actions: [
        ToolButton {
            objectName: "favoriteStar"
            visible: screen.found
            Accessible.name: screen.shortName
            contentItem: Icon {
                name: screen.favorite ? "star" : "star_border"
                size: 24
                color: screen.favorite ? Theme.favoriteStar : Theme.appBarForeground
            }
            onClicked: screen.toggleFavorite()
        }
    ]

    CalculatorScreenModel {
        id: screen
        calculatorId: page.itemId
        lang: TranslationNotifier.lang
        onComputeFailed: message => SnackBar.showError(message)
        onCalculatorIdChanged: page.checkLinkedSummary()
        onLanguageStateChanged: page.checkLinkedSummary()
    }

    ProfileValueSheets { id: sheets }

    // The linked summary in the form of the layout when it is shown (a dialog on wide pages, a
    // bottom sheet on narrow ones), built then: most openings show none. It stays with the page.
    property T.Popup linkedSummary: null
    Component {
        id: summaryDialog
        LinkedSummaryDialog {}
    }
    Component {
        id: summarySheet
        LinkedSummarySheet { sheetWidth: page.width }
    }

    Component.onCompleted: {
        loadBody()
        checkLinkedSummary()
    }
    onBodyViewChanged: loadBody()
    onShowLinkedSummaryChanged: checkLinkedSummary()
    onWideLayoutChanged: checkLinkedSummary()
    onLaidOutChanged: {
        loadBody()
        checkLinkedSummary()
    }

    // After the current frame; a page closed before then shows nothing (the timer goes with it).
    Timer {
        id: summaryTimer
        property bool wide
        interval: 0
        onTriggered: {
            page.linkedSummary = (wide ? summaryDialog : summarySheet).createObject(page, { screen: screen })
            page.linkedSummary.open()
        }
    }

    Loader {
        id: body
        // The view the loaded body shows.
        property string view
        objectName: "calculatorBody"
        anchors.fill: parent
    }
    Connections {
        target: body.item
        ignoreUnknownSignals: true
        function onAddToProfile() { page.addToProfile() }
    }
}
