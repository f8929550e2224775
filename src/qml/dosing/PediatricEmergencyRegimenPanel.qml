pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The emergency mode of the dosing page: indication, drug and route select one catalogue
// regimen; age, weight and, for an oral regimen, the liquid's strength give its dose with the
// volume, schedule, eligible ages, warnings and the guideline sources, or the regimen's refusal.
// Built anew each time the mode is entered.
Column {
    id: panel

    property string lang: TranslationNotifier.lang
    readonly property alias model: regimen
    readonly property color accent: "#E67E22"

    function t(key) {
        return TranslationNotifier.t("calcs.ped_dose.emergency." + key, lang)
    }

    spacing: 16

    PediatricEmergencyRegimenPanelModel {
        id: regimen
        lang: panel.lang
    }

    DoseSafetyBanner {
        objectName: "pedEmergencySafetyBanner"
        width: parent.width
        tone: "orange"
        iconName: "emergency"
        title: panel.t("safetyTitle")
        badge: panel.t("curatedBadge")
        body: panel.t("safetyBody")
    }

    DoseCardPair {
        id: cards
        width: parent.width
        inputShare: 9
        resultShare: 11

        DoseCard {
            id: inputCard
            objectName: "pedEmergencyInputCard"
            width: cards.inputWidth

            DoseSectionTitle {
                width: parent.width
                iconName: "contact_page"
                accent: panel.accent
                text: panel.t("inputTitle")
            }
            DoseFieldPair {
                width: parent.width
                EmergencyDoseField {
                    Layout.fillWidth: true
                    panelModel: regimen
                    field: PediatricEmergencyRegimenPanelModel.AgeYears
                }
                EmergencyDoseField {
                    Layout.fillWidth: true
                    panelModel: regimen
                    field: PediatricEmergencyRegimenPanelModel.AgeMonths
                }
            }
            EmergencyDoseField {
                width: parent.width
                panelModel: regimen
                field: PediatricEmergencyRegimenPanelModel.Weight
            }
            DoseNoticeBox {
                objectName: "pedEmergencyDosingWeightWarning"
                visible: regimen.dosingWeightWarning.length > 0
                width: parent.width
                tone: "amber"
                iconName: "monitor_weight"
                text: regimen.dosingWeightWarning
            }
            DoseDropdown {
                width: parent.width
                key: regimen.indicationKey
                label: panel.t("fields.indication")
                options: regimen.indicationLabels
                currentIndex: regimen.indicationIndex
                onChosen: (index) => regimen.chooseIndication(index)
            }
            DoseDropdown {
                width: parent.width
                key: regimen.drugKey
                label: panel.t("fields.drug")
                options: regimen.drugLabels
                currentIndex: regimen.drugIndex
                onChosen: (index) => regimen.chooseDrug(index)
            }
            DoseDropdown {
                width: parent.width
                key: regimen.routeKey
                label: panel.t("fields.route")
                options: regimen.routeLabels
                currentIndex: regimen.routeIndex
                onChosen: (index) => regimen.chooseRoute(index)
            }
            Column {
                objectName: "pedEmergencyConcentrationSection"
                visible: regimen.showsConcentration
                width: parent.width
                spacing: 10
                DoseSectionTitle {
                    width: parent.width
                    iconName: "science"
                    accent: panel.accent
                    text: panel.t("concentrationTitle")
                }
                Text {
                    width: parent.width
                    text: panel.t("concentrationBody")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Theme.textSecondary
                }
                DoseFieldPair {
                    width: parent.width
                    EmergencyDoseField {
                        Layout.fillWidth: true
                        panelModel: regimen
                        field: PediatricEmergencyRegimenPanelModel.ConcentrationAmount
                    }
                    EmergencyDoseField {
                        Layout.fillWidth: true
                        panelModel: regimen
                        field: PediatricEmergencyRegimenPanelModel.ConcentrationVolume
                    }
                }
            }
            DoseErrorBox {
                objectName: "pedEmergencyValidationError"
                width: parent.width
                visible: regimen.hasError
                text: regimen.errorMessage
            }
            DoseButtonRow {
                width: parent.width
                accent: panel.accent
                calculateKey: "pedEmergencyCalculateButton"
                resetKey: "pedEmergencyResetButton"
                calculateText: panel.t("calculate")
                resetText: panel.t("reset")
                onCalculate: regimen.calculate()
                onReset: regimen.reset()
            }
        }

        DoseCard {
            objectName: regimen.hasResult ? "pedEmergencyResultCard" : "pedEmergencyEmptyResultCard"
            x: cards.resultX
            y: cards.sideBySide ? 0 : inputCard.height + 16
            width: cards.resultWidth

            DoseEmptyResult {
                objectName: "pedEmergencyEmptyResult"
                visible: !regimen.hasResult
                width: parent.width
                iconName: "medical_services"
                title: panel.t("emptyTitle")
                body: panel.t("emptyBody")
            }

            Column {
                visible: regimen.hasResult
                width: parent.width
                spacing: 14

                DoseResultHeader {
                    width: parent.width
                    accent: panel.accent
                    title: regimen.resultDrugLabel
                    subtitle: regimen.resultIndicationLabel
                    badge: regimen.resultRouteLabel
                    badgeTone: regimen.resultCritical ? "red" : "orange"
                }
                DoseHighlightBox {
                    width: parent.width
                    tone: "orange"
                    label: regimen.primaryDoseKind
                    valueKey: "pedEmergencyPrimaryDose"
                    value: regimen.primaryDose
                    secondaryKey: "pedEmergencyPrimaryVolume"
                    secondary: regimen.primaryVolume
                }
                Rectangle {
                    objectName: "pedEmergencySecondaryDose"
                    readonly property string text: regimen.secondaryDose
                    visible: text.length > 0
                    width: parent.width
                    implicitHeight: secondaryRow.implicitHeight + 20
                    radius: 8
                    color: Qt.rgba(panel.accent.r, panel.accent.g, panel.accent.b, Theme.dark ? 0.12 : 0.06)
                    border.width: 1
                    border.color: Qt.rgba(panel.accent.r, panel.accent.g, panel.accent.b, 0.3)
                    Row {
                        id: secondaryRow
                        x: 12
                        y: 10
                        width: parent.width - 24
                        spacing: 10
                        Icon {
                            name: "repeat"
                            size: 18
                            color: panel.accent
                        }
                        Text {
                            width: parent.width - 28
                            text: regimen.secondaryDose
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: Theme.textPrimary
                        }
                    }
                }
                DoseMetricGrid {
                    width: parent.width
                    keyPrefix: "pedEmergencyMetric"
                    cells: regimen.metrics
                }
                Repeater {
                    model: regimen.details
                    delegate: DoseDetailLine {
                        required property var modelData
                        required property int index
                        objectName: "pedEmergencyDetail_" + index
                        width: parent ? parent.width : 0
                        accent: panel.accent
                        iconName: ["schedule", "functions", "science"][index] || "info_outline"
                        label: modelData.label
                        value: modelData.value
                    }
                }
                DoseNoticeList {
                    width: parent.width
                    notices: regimen.warnings
                }
                Text {
                    width: parent.width
                    text: panel.t("sourcesTitle")
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
                Repeater {
                    model: regimen.sources
                    delegate: DoseSourceCard {
                        required property var modelData
                        objectName: modelData.key
                        width: parent ? parent.width : 0
                        title: modelData.title
                        url: modelData.url
                        lang: panel.lang
                    }
                }
            }
        }
    }
}
