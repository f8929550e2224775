import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The pediatric dosing page: the mode switcher over reference doses, liquid conversion and
// emergency regimens, the current mode, and the footer, in one scrolling page limited to the
// page width. The liquid inputs live in the screen model and survive a change of mode; the two
// panels are built anew each time their mode is entered.
PageScaffold {
    id: page

    readonly property alias dosing: dosing

    title: TranslationNotifier.t("calcs.ped_dose.title", lang)
    fullWidth: true

    // The view of the current mode, built anew on every change of mode.
    readonly property string modeView: dosing.mode === PediatricLiquidDoseScreenModel.Reference
                                       ? "PediatricDrugDoseReferencePanel"
                                       : dosing.mode === PediatricLiquidDoseScreenModel.Liquid
                                         ? "PediatricLiquidDoseMode" : "PediatricEmergencyRegimenPanel"

    function loadMode() {
        modeLoader.setSource(Qt.resolvedUrl(modeView + ".qml"),
                             modeView === "PediatricLiquidDoseMode" ? { screen: dosing } : {})
    }

    Component.onCompleted: loadMode()
    onModeViewChanged: loadMode()

    PediatricLiquidDoseScreenModel {
        id: dosing
        lang: page.lang
    }

    // The reference panel hands a weight over to the liquid mode.
    Connections {
        target: modeLoader.item
        ignoreUnknownSignals: true
        function onOpenLiquid(weightKg) { dosing.openLiquidConversion(weightKg) }
    }

    Flickable {
        id: scroller
        objectName: "pedDoseScroller"
        anchors.fill: parent
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: scroller.width

            PageMaxWidth {
                width: parent.width
                implicitHeight: content.implicitHeight + 32

                Column {
                    id: content
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 16

                    DoseModeSwitcher {
                        width: parent.width
                        buttons: dosing.modeButtons
                        onModeChosen: (mode) => dosing.mode = mode
                    }

                    Loader {
                        id: modeLoader
                        objectName: "pedDoseModeContent"
                        width: parent.width
                    }
                }
            }

            SiteFooter {
                width: parent.width
                lang: page.lang
            }
        }
    }
}
