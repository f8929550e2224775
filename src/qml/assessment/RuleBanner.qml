pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The banner of one score rule: a box tinted in the rule's colour with a stripe on its left edge
// and the rule's message. With `showRelated` (the default) a chip per related calculator follows,
// which opens that calculator in place of the current page.
Item {
    id: banner

    // A rule as ScoreRules hands it out.
    property var rule
    property string lang: TranslationNotifier.lang
    property bool showRelated: true

    // The colours of the rule's severity in the theme; the texts read 4.5:1 on the banner.
    readonly property var colors: rule ? ScoreRules.bannerColors(rule.severity, Theme.dark) : ({})
    readonly property color textColor: colors.text || "transparent"
    readonly property var relatedIds: showRelated && rule && rule.relatedCalculatorIds ? rule.relatedCalculatorIds : []

    function openCalculator(calculatorId) {
        if (AppRouter.canPop)
            AppRouter.pop()
        AppRouter.push("/calc/" + calculatorId)
    }

    width: parent ? parent.width : implicitWidth
    implicitWidth: 320
    implicitHeight: box.height + 8

    // Right corners rounded, left corners square: the rounded fill extends past the left edge
    // and is clipped there.
    Item {
        id: box
        width: parent.width
        height: content.implicitHeight + 24
        clip: true

        Rectangle {
            x: -radius
            width: parent.width + radius
            height: parent.height
            radius: 8
            color: banner.colors.background || "transparent"
        }
        Rectangle {
            objectName: "ruleStripe"
            width: 4
            height: parent.height
            color: banner.colors.stripe || "transparent"
        }

        Column {
            id: content
            x: 16
            y: 12
            width: parent.width - 28
            spacing: 8

            Label {
                objectName: "ruleMessage"
                width: parent.width
                text: banner.rule ? TranslationNotifier.t(banner.rule.messageKey, banner.lang) : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.bodySmallSize
                font.weight: Font.Medium
                color: banner.textColor
            }

            Flow {
                objectName: "ruleRelated"
                width: parent.width
                spacing: 6
                visible: banner.relatedIds.length > 0

                Repeater {
                    model: banner.relatedIds

                    delegate: AbstractButton {
                        id: chip
                        required property string modelData
                        objectName: "related_" + modelData
                        padding: 4
                        leftPadding: 10
                        rightPadding: 10
                        onClicked: banner.openCalculator(modelData)

                        background: Rectangle {
                            radius: 8
                            color: Theme.card
                            border.width: 1
                            border.color: banner.colors.chipBorder || "transparent"
                        }
                        contentItem: Label {
                            text: TranslationNotifier.plainText(TranslationNotifier.calcShort(chip.modelData, banner.lang))
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.bodySmallSize
                            font.weight: Font.DemiBold
                            color: banner.textColor
                        }
                    }
                }
            }
        }
    }
}
