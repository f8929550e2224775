import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// Several calculators on one page: one form per calculator (answers given in one form reach the
// others that ask the same field), a compute-all button, one result section per calculator and
// the recommendations of the score rules that the results fire.
PageScaffold {
    id: page

    property var calcIds: []
    property var conditionId

    readonly property CombinedAssessmentModel assessment: assessmentModel
    readonly property color accent: assessmentModel.hasCondition ? assessmentModel.conditionAccentColor : Theme.primary

    function tint(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }

    title: assessmentModel.title
    commonActions: false
    fullWidth: true
    appBar.backgroundColor: assessmentModel.hasCondition ? tint(accent, 0.08) : Theme.appBarBackground

    CombinedAssessmentModel {
        id: assessmentModel
        calcIds: page.calcIds || []
        conditionId: page.conditionId || ""
        lang: page.lang
        dark: Theme.dark
    }

    Flickable {
        id: flick
        objectName: "assessmentFlick"
        anchors.fill: parent
        contentHeight: body.height + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: body
            x: (flick.width - width) / 2
            y: 24
            width: Math.min(900, flick.width - 32)

            // Condition banner
            Item {
                width: parent.width
                height: visible ? banner.height + 16 : 0
                visible: assessmentModel.hasCondition

                Rectangle {
                    id: banner
                    objectName: "conditionBanner"
                    width: parent.width
                    height: bannerRow.implicitHeight + 20
                    radius: 10
                    color: page.tint(page.accent, 0.1)
                    border.width: 1
                    border.color: page.tint(page.accent, 0.25)

                    Row {
                        id: bannerRow
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 28
                        spacing: 8

                        Icon {
                            id: bannerIcon
                            anchors.verticalCenter: parent.verticalCenter
                            name: assessmentModel.conditionIcon
                            size: 18
                            color: page.accent
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - bannerIcon.width - bannerCount.width - 2 * parent.spacing
                            text: assessmentModel.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 14
                            font.weight: Font.Bold
                            color: Theme.accentText(page.accent)
                        }
                        Label {
                            id: bannerCount
                            objectName: "conditionBannerCount"
                            anchors.verticalCenter: parent.verticalCenter
                            text: assessmentModel.scoreCountText
                            textFormat: Text.PlainText
                            font.pixelSize: 12
                            color: Theme.accentText(page.accent)
                        }
                    }
                }
            }

            // Input cards
            Column {
                width: parent.width
                visible: assessmentModel.count > 0

                Label {
                    objectName: "patientInfoHeading"
                    width: parent.width
                    leftPadding: 4
                    bottomPadding: 8
                    text: TranslationNotifier.t("ui.patientInfo", page.lang)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: Theme.primary
                }
                Repeater {
                    model: assessmentModel
                    delegate: Item {
                        id: inputSlot

                        required property int index
                        required property string calcId
                        required property string icon
                        required property string iconColor
                        required property string title
                        required property string description
                        required property var values
                        required property FormEntryMemory entryMemory

                        width: parent ? parent.width : 0
                        height: inputCard.height + 12

                        CombinedInputCard {
                            id: inputCard
                            objectName: "input_" + inputSlot.index
                            width: parent.width
                            height: implicitHeight
                            calculatorId: inputSlot.calcId
                            icon: inputSlot.icon
                            iconColor: inputSlot.iconColor
                            title: inputSlot.title
                            description: inputSlot.description
                            values: inputSlot.values
                            entryMemory: inputSlot.entryMemory
                            onEdited: (values) => assessmentModel.updateCalculatorValues(inputSlot.calcId, values)
                        }
                    }
                }
                Item { width: 1; height: 24 }
            }

            FilledIconButton {
                objectName: "calcAllButton"
                width: parent.width
                radius: 12
                verticalPadding: 16
                iconName: "calculate_rounded"
                iconSize: 22
                fontSize: 16
                text: TranslationNotifier.t("ui.calcAll", page.lang)
                onClicked: assessmentModel.computeAll()
            }
            Item { width: 1; height: 32 }

            Label {
                objectName: "resultsHeading"
                visible: assessmentModel.computed
                width: parent.width
                leftPadding: 4
                bottomPadding: 12
                text: TranslationNotifier.t("ui.combinedResults", page.lang)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 16
                font.weight: Font.ExtraBold
                color: Theme.textPrimary
            }

            Repeater {
                model: assessmentModel
                delegate: Item {
                    id: sectionSlot

                    required property int index
                    required property string icon
                    required property string iconColor
                    required property string title
                    required property bool hasResult
                    required property bool showsMissingData
                    required property bool showsBadge
                    required property string resultValue
                    required property string resultUnit
                    required property string resultLabel
                    required property string resultInterpretation
                    required property string severityColor
                    required property string severityBackground
                    required property string severityBorder
                    required property bool outdated

                    width: parent ? parent.width : 0
                    height: section.height + 12

                    CombinedCalcSection {
                        id: section
                        objectName: "section_" + sectionSlot.index
                        width: parent.width
                        height: implicitHeight
                        icon: sectionSlot.icon
                        iconColor: sectionSlot.iconColor
                        title: sectionSlot.title
                        hasResult: sectionSlot.hasResult
                        showsMissingData: sectionSlot.showsMissingData
                        showsBadge: sectionSlot.showsBadge
                        resultValue: sectionSlot.resultValue
                        resultUnit: sectionSlot.resultUnit
                        resultLabel: sectionSlot.resultLabel
                        resultInterpretation: sectionSlot.resultInterpretation
                        severityColor: sectionSlot.severityColor || "transparent"
                        severityBackground: sectionSlot.severityBackground || "transparent"
                        severityBorder: sectionSlot.severityBorder || "transparent"
                        outdated: sectionSlot.outdated
                    }
                }
            }

            Item {
                width: parent.width
                height: visible ? recommendations.height + 32 : 0
                visible: assessmentModel.computed

                CombinedRecommendationsPanel {
                    id: recommendations
                    objectName: "recommendationsPanel"
                    y: 32
                    width: parent.width
                    height: implicitHeight
                    rules: assessmentModel.recommendations
                    outdated: assessmentModel.outdated
                    lang: page.lang
                }
            }

            SiteFooter {
                width: parent.width
                lang: page.lang
            }
        }
    }
}
