pragma ComponentBehavior: Bound
import QtQuick
import Clinova
import Clinova.Core

// The reference mode of the dosing page: a drug of the reference-dose table and a weight give
// the usual dose range in mg with its mg/kg range, route, notes and warnings; an oral drug's
// result can hand its weight to the liquid mode. Built anew each time the mode is entered.
Column {
    id: panel

    property string lang: TranslationNotifier.lang
    readonly property alias model: reference
    readonly property color accent: "#38A169"

    // The open-liquid button: the weight of the shown result.
    signal openLiquid(double weightKg)

    function t(key) {
        return TranslationNotifier.t("calcs.ped_dose.referenceDose." + key, lang)
    }

    spacing: 16

    PediatricDrugDoseReferencePanelModel {
        id: reference
        lang: panel.lang
    }

    DoseSafetyBanner {
        objectName: "pedReferenceSafetyBanner"
        width: parent.width
        tone: "green"
        iconName: "scale"
        title: panel.t("safetyTitle")
        body: panel.t("safetyBody")
    }

    DoseCardPair {
        id: cards
        width: parent.width
        inputShare: 9
        resultShare: 11

        DoseCard {
            id: inputCard
            objectName: "pedReferenceInputCard"
            width: cards.inputWidth

            DoseSectionTitle {
                width: parent.width
                iconName: "medication"
                accent: panel.accent
                text: panel.t("inputTitle")
            }
            DoseNumberField {
                width: parent.width
                key: "pedReferenceWeightField"
                label: panel.t("fields.weight")
                suffix: "kg"
                text: reference.weightText
                error: reference.fieldErrors[0]
                onEdited: (text) => reference.editWeight(text)
                onSubmitted: reference.calculate()
            }
            DoseDropdown {
                width: parent.width
                key: reference.drugKey
                label: panel.t("fields.drug")
                options: reference.drugLabels
                currentIndex: reference.drugIndex
                onChosen: (index) => reference.chooseDrug(index)
            }
            DoseErrorBox {
                objectName: "pedReferenceValidationError"
                width: parent.width
                visible: reference.hasError
                text: reference.errorMessage
            }
            DoseButtonRow {
                width: parent.width
                accent: panel.accent
                calculateKey: "pedReferenceCalculateButton"
                resetKey: "pedReferenceResetButton"
                calculateText: panel.t("calculate")
                resetText: panel.t("reset")
                onCalculate: reference.calculate()
                onReset: reference.reset()
            }
        }

        DoseCard {
            objectName: reference.hasResult ? "pedReferenceResultCard" : "pedReferenceEmptyResultCard"
            x: cards.resultX
            y: cards.sideBySide ? 0 : inputCard.height + 16
            width: cards.resultWidth

            DoseEmptyResult {
                objectName: "pedReferenceEmptyResult"
                visible: !reference.hasResult
                width: parent.width
                iconName: "monitor_weight"
                title: panel.t("emptyTitle")
                body: panel.t("emptyBody")
            }

            Column {
                visible: reference.hasResult
                width: parent.width
                spacing: 14

                DoseResultHeader {
                    width: parent.width
                    accent: panel.accent
                    title: reference.resultDrugLabel
                    badge: reference.resultRouteLabel
                    badgeTone: reference.resultOral ? "green" : "amber"
                }
                DoseHighlightBox {
                    width: parent.width
                    tone: "green"
                    label: panel.t("referenceRange")
                    valueKey: "pedReferencePrimaryResult"
                    value: reference.doseRange
                    secondaryKey: "pedReferenceMgKgRange"
                    secondary: reference.mgPerKgRange
                }
                DoseNoticeList {
                    width: parent.width
                    notices: reference.warnings
                }
                DoseActionButton {
                    objectName: "pedReferenceOpenLiquidButton"
                    visible: reference.resultOral
                    width: parent.width
                    filled: false
                    accent: "#319795"
                    iconName: "medication_liquid"
                    text: panel.t("openLiquid")
                    onClicked: panel.openLiquid(reference.resultWeightKg)
                }
            }
        }
    }
}
