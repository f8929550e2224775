pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The liquid mode of the dosing page: the safety banner, the input card and the result card
// (side by side from 880 px on, input 11 parts and result 9). Everything shown comes from the
// screen model, which keeps the inputs and the result across mode changes.
Column {
    id: mode

    required property PediatricLiquidDoseScreenModel screen
    readonly property string lang: screen.lang
    readonly property color accent: "#319795"

    function t(key) {
        return TranslationNotifier.t("calcs.ped_dose.liquid." + key, lang)
    }

    spacing: 16

    DoseSafetyBanner {
        objectName: "pedDoseSafetyBanner"
        width: parent.width
        tone: "teal"
        iconName: "medication_liquid"
        title: mode.t("safetyTitle")
        badge: mode.t("manualBadge")
        body: mode.t("safetyBody")
    }

    DoseCardPair {
        id: cards
        width: parent.width
        inputShare: 11
        resultShare: 9

        DoseCard {
            id: inputCard
            objectName: "pedDoseInputCard"
            width: cards.inputWidth

            DoseSectionTitle {
                width: parent.width
                iconName: "calculate"
                accent: mode.accent
                text: mode.t("inputTitle")
            }
            LiquidDoseField {
                width: parent.width
                screen: mode.screen
                field: PediatricLiquidDoseScreenModel.Weight
            }
            DoseDropdown {
                width: parent.width
                key: mode.screen.basisKey
                label: mode.t("fields.basis")
                options: mode.screen.basisLabels
                currentIndex: mode.screen.basisIndex
                onChosen: (index) => mode.screen.chooseBasis(index)
            }
            DoseFieldPair {
                width: parent.width
                LiquidDoseField {
                    Layout.fillWidth: true
                    screen: mode.screen
                    field: PediatricLiquidDoseScreenModel.PrescribedDose
                }
                LiquidDoseField {
                    Layout.fillWidth: true
                    screen: mode.screen
                    field: PediatricLiquidDoseScreenModel.DosesPerDay
                }
            }
            DoseSectionTitle {
                width: parent.width
                iconName: "science"
                accent: mode.accent
                text: mode.t("concentrationTitle")
            }
            DoseFieldPair {
                width: parent.width
                LiquidDoseField {
                    Layout.fillWidth: true
                    screen: mode.screen
                    field: PediatricLiquidDoseScreenModel.ConcentrationAmount
                }
                LiquidDoseField {
                    Layout.fillWidth: true
                    screen: mode.screen
                    field: PediatricLiquidDoseScreenModel.ConcentrationVolume
                }
            }
            DoseDropdown {
                width: parent.width
                key: mode.screen.roundingKey
                label: mode.t("fields.rounding")
                options: mode.screen.roundingLabels
                currentIndex: mode.screen.roundingIndex
                onChosen: (index) => mode.screen.chooseRounding(index)
            }
            DoseCollapsibleSection {
                objectName: "pedDoseOptionalSection"
                width: parent.width
                iconName: "tune"
                accent: mode.accent
                title: mode.t("optionalTitle")
                subtitle: mode.t("optionalSubtitle")

                DoseFieldPair {
                    width: parent.width
                    LiquidDoseField {
                        Layout.fillWidth: true
                        screen: mode.screen
                        field: PediatricLiquidDoseScreenModel.MaxSingle
                    }
                    LiquidDoseField {
                        Layout.fillWidth: true
                        screen: mode.screen
                        field: PediatricLiquidDoseScreenModel.MaxDaily
                    }
                }
                DoseFieldPair {
                    width: parent.width
                    LiquidDoseField {
                        Layout.fillWidth: true
                        screen: mode.screen
                        field: PediatricLiquidDoseScreenModel.Duration
                    }
                    LiquidDoseField {
                        Layout.fillWidth: true
                        screen: mode.screen
                        field: PediatricLiquidDoseScreenModel.BottleVolume
                    }
                }
            }
            DoseErrorBox {
                objectName: "pedDoseValidationError"
                width: parent.width
                visible: mode.screen.hasError
                text: mode.screen.errorMessage
            }
            DoseButtonRow {
                width: parent.width
                accent: mode.accent
                calculateKey: "pedDoseCalculateButton"
                resetKey: "pedDoseResetButton"
                calculateText: mode.t("calculate")
                resetText: mode.t("reset")
                onCalculate: mode.screen.calculate()
                onReset: mode.screen.reset()
            }
        }

        DoseCard {
            id: resultCard
            objectName: mode.screen.hasResult ? "pedDoseResultCard" : "pedDoseEmptyResultCard"
            x: cards.resultX
            y: cards.sideBySide ? 0 : inputCard.height + 16
            width: cards.resultWidth

            DoseEmptyResult {
                objectName: "pedDoseEmptyResult"
                visible: !mode.screen.hasResult
                width: parent.width
                iconName: "medication_liquid"
                title: mode.t("emptyTitle")
                body: mode.t("emptyBody")
            }

            Column {
                visible: mode.screen.hasResult
                width: parent.width
                spacing: 14

                DoseSectionTitle {
                    width: parent.width
                    iconName: "fact_check"
                    accent: mode.accent
                    text: mode.t("resultTitle")
                }
                DoseHighlightBox {
                    width: parent.width
                    tone: "teal"
                    label: mode.t("practicalDose")
                    valueKey: "pedDosePrimaryResult"
                    value: mode.screen.primaryVolume
                    secondaryKey: "pedDoseDeliveredDose"
                    secondary: mode.screen.deliveredDose
                }
                DoseMetricGrid {
                    width: parent.width
                    keyPrefix: "pedDoseMetric"
                    cells: mode.screen.metrics
                }
                Repeater {
                    model: mode.screen.details
                    delegate: DoseDetailLine {
                        required property var modelData
                        required property int index
                        objectName: "pedDoseDetail_" + index
                        width: parent ? parent.width : 0
                        accent: mode.accent
                        iconName: index === 0 ? "science" : "straighten"
                        label: modelData.label
                        value: modelData.value
                    }
                }
                DoseNoticeList {
                    width: parent.width
                    notices: mode.screen.warnings
                }
                Rectangle {
                    width: parent.width
                    implicitHeight: safety.implicitHeight + 20
                    radius: 8
                    color: Theme.dark ? Qt.rgba(1, 1, 1, 0.05) : Qt.rgba(0, 0, 0, 0.04)
                    Text {
                        id: safety
                        x: 12
                        y: 10
                        width: parent.width - 24
                        text: mode.t("resultSafety")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: Theme.textSecondary
                    }
                }
            }
        }
    }
}
