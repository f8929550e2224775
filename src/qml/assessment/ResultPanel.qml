import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The result of a calculator page: a box in the colours of the result's severity with the value,
// unit, label and interpretation; under it the add-to-profile button, the banners of the score
// rules that match, and the literature source.
Column {
    id: panel

    required property CalculatorScreenModel screen
    // {value, unit, label, labelProse, labelText, severity, interpretation} as the screen model
    // gives it.
    property var result: ({})
    // The matching score rules, in table order.
    property var rules: []
    property string lang: screen.lang

    readonly property var colors: screen.panelColors(result.severity || "info", Theme.dark)
    readonly property color foreground: colors.foreground

    // The add-to-profile button was pressed.
    signal addToProfile()

    spacing: 12

    Rectangle {
        id: box
        objectName: "resultBox"
        width: panel.width
        implicitHeight: boxContent.implicitHeight + 40
        height: implicitHeight
        radius: 14
        color: panel.colors.background
        border.width: 1.5
        border.color: panel.colors.border

        Column {
            id: boxContent
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 8

            Rectangle {
                width: tag.implicitWidth + 16
                height: tag.implicitHeight + 6
                radius: 6
                color: panel.colors.tagBackground
                Label {
                    id: tag
                    objectName: "resultTag"
                    anchors.centerIn: parent
                    text: TranslationNotifier.t("ui.result", panel.lang).toUpperCase()
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    font.letterSpacing: 1
                    color: panel.foreground
                }
            }

            Flow {
                width: parent.width
                spacing: 8
                WordFitText {
                    id: valueText
                    objectName: "resultValue"
                    // Words are never broken: a long value wraps between words and shrinks
                    // until its longest word fits.
                    width: Math.min(naturalWidth, boxContent.width)
                    text: panel.result.value || ""
                    maxPixelSize: 36
                    minPixelSize: 18
                    font.weight: Font.Bold
                    color: panel.foreground
                }
                Label {
                    id: unitText
                    objectName: "resultUnit"
                    visible: (panel.result.unit || "").length > 0
                    // On the value's baseline.
                    topPadding: Math.max(0, valueText.baselineOffset - unitMetrics.ascent)
                    text: panel.result.unit || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                    color: panel.colors.unit
                }
                FontMetrics {
                    id: unitMetrics
                    font: unitText.font
                }
            }

            // A band name in one semi-bold line; a passage of advice as paragraphs in body
            // weight, in the severity's colour either way.
            LinkedText {
                objectName: "resultLabel"
                readonly property bool prose: panel.result.labelProse || false
                width: parent.width
                text: panel.result.labelText || ""
                font.pixelSize: prose ? 15 : 16
                font.weight: prose ? Font.Normal : Font.DemiBold
                lineHeight: prose ? 1.35 : 1.0
                color: panel.foreground
            }

            Rectangle {
                objectName: "interpretationDivider"
                visible: interpretation.visible
                width: parent.width
                height: 1
                color: Qt.rgba(panel.foreground.r, panel.foreground.g, panel.foreground.b, 0.25)
            }
            LinkedText {
                id: interpretation
                objectName: "resultInterpretation"
                visible: (panel.result.interpretation || "").length > 0
                width: parent.width
                text: panel.result.interpretation || ""
                font.pixelSize: 13
                lineHeight: 1.3
                color: Theme.textPrimary
            }
        }
    }

    CalcActionButton {
        objectName: "addToProfileButton"
        visible: panel.screen.profileHandoff !== "none"
        filled: false
        iconName: "location_history_rounded"
        text: TranslationNotifier.tFallback("profile.addToProfile", "Hasta profiline ekle", panel.lang)
        onClicked: panel.addToProfile()
    }

    Repeater {
        model: panel.rules
        // Without chips: the calculator page links to no other calculator from its banners.
        delegate: RuleBanner {
            required property var modelData
            objectName: "ruleBanner_" + modelData.messageKey
            rule: modelData
            showRelated: false
        }
    }

    SourceCard {
        objectName: "sourceCard"
        visible: panel.screen.showsSourceCard
        width: panel.width
        lang: panel.lang
        referenceText: panel.screen.sourceText
        url: panel.screen.referenceUrl
        addressOnly: panel.screen.sourceIsAddress
    }
}
