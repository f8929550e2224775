pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The monograph of one drug: the profile band, the pregnancy card, the monograph sections, the
// brand names, its market products and combinations (while the market catalogue is on), the source
// and the footer, in a column of at most 1200 px. A drug the catalogue does not hold shows a
// progress indicator for one frame and then the home page. Escape goes back.
PageScaffold {
    id: page

    // The drug id of the route.
    property string itemId
    property alias model: drug
    readonly property var brands: drug.brandNames
    // The sections built together with the page; the later ones follow asynchronously.
    property int syncSections: 3
    readonly property alias scroller: scroller

    function goBack() {
        if (AppRouter.canPop)
            AppRouter.pop()
        else
            AppRouter.go("/drugs")
    }

    title: drug.title
    appBar.leadingItem: backButton
    appBar.titleItem: titleColumn

    Keys.onEscapePressed: goBack()

    DrugDetailModel {
        id: drug
        drugId: page.itemId
        lang: page.lang
        dark: Theme.dark
        profile: PatientProfileNotifier.profile
        marketEnabled: MarketProductsEnabledNotifier.enabled
        onFoundChanged: page.checkFound()
    }

    function checkFound() {
        if (!drug.found)
            leaveTimer.restart()
    }
    Component.onCompleted: {
        checkFound()
        if (drug.found)
            scroller.forceActiveFocus()
    }

    // After the frame that showed the progress indicator; a page closed before then does nothing.
    Timer {
        id: leaveTimer
        interval: 0
        onTriggered: if (!drug.found) AppRouter.go("/")
    }

    BackButton {
        id: backButton
        objectName: "drugBackButton"
        onClicked: page.goBack()
    }

    // The drug's name (with its brands) on one line where it fits, else on two a little smaller:
    // the title is the only place the name stands, so narrow windows show it whole.
    Column {
        id: titleColumn
        width: Math.min(Math.max(Math.ceil(oneLine.advanceWidth) + 1, subtitleText.implicitWidth), page.appBar.titleRoom)
        Text {
            id: titleText
            objectName: "drugTitle"
            readonly property bool wraps: oneLine.advanceWidth > page.appBar.titleRoom
            width: parent.width
            text: drug.title
            textFormat: Text.PlainText
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            maximumLineCount: wraps ? 2 : 1
            elide: Text.ElideRight
            font.pixelSize: wraps ? 14 : 16
            font.weight: Font.Bold
            lineHeight: wraps ? 0.95 : 1
            color: Theme.appBarForeground

            TextMetrics {
                id: oneLine
                font.family: titleText.font.family
                font.weight: Font.Bold
                font.pixelSize: 16
                text: drug.title
            }
        }
        Text {
            id: subtitleText
            objectName: "drugSubtitle"
            width: parent.width
            text: drug.subtitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 12
            color: Theme.primary
        }
    }

    BusyIndicator {
        objectName: "drugProgress"
        anchors.centerIn: parent
        visible: !drug.found
        running: visible
    }

    CalcScrollColumn {
        id: scroller
        objectName: "drugScroller"
        anchors.fill: parent
        visible: drug.found
        topPadding: 16
        spacing: 10
        focus: true
        Keys.onEscapePressed: page.goBack()

        PatientProfileBand {
            x: 16
            width: scroller.width - 32
            band: drug.band
        }

        // The first sections come with the page; the others are built over the next frames, so
        // that a long monograph never holds the page back.
        Repeater {
            model: drug.sections
            delegate: Loader {
                required property var modelData
                required property int index
                x: 16
                width: scroller.width - 32
                asynchronous: index >= page.syncSections
                Component.onCompleted: setSource(Qt.resolvedUrl("DrugInfoSection.qml"), { entry: modelData })
            }
        }

        DrugInfoSection {
            objectName: "section_brandNames"
            x: 16
            width: scroller.width - 32
            visible: page.brands.visible === true
            title: page.brands.title ?? ""
            iconName: "local_pharmacy"
            accent: page.brands.accent ?? Theme.primary
            tint: page.brands.tint ?? "transparent"

            Flow {
                width: parent.width
                spacing: 6
                Repeater {
                    model: page.brands.names ?? []
                    delegate: Rectangle {
                        id: chip
                        required property string modelData
                        width: chipText.implicitWidth + 20
                        height: 26
                        radius: 13
                        color: page.brands.tint
                        Text {
                            id: chipText
                            anchors.centerIn: parent
                            text: chip.modelData
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: Theme.accentText(page.brands.accent)
                        }
                    }
                }
            }
        }

        DrugMarketSection {
            objectName: "section_market"
            x: 16
            width: scroller.width - 32
            market: drug.market
        }

        DrugMarketSection {
            objectName: "section_combinations"
            x: 16
            width: scroller.width - 32
            market: drug.combinations
            iconName: "science"
        }

        DrugSourceSection {
            objectName: "section_source"
            x: 16
            width: scroller.width - 32
            source: drug.source
        }

        SiteFooter {
            x: 16
            width: scroller.width - 32
            lang: page.lang
        }
    }
}
