pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The recommendations of the combined assessment: one rule banner per score rule that the
// results fired, or a note that none did. While some result is outdated they are dimmed under a
// note to calculate again.
Rectangle {
    id: panel

    // The matching rules, as ScoreRules hands them out.
    property var rules: []
    // Some result rests on inputs that changed since.
    property bool outdated: false
    // Banners follow TranslationNotifier.lang by themselves.
    property string lang: TranslationNotifier.lang

    // The accent of the panel: the theme's primary colour, readable on the card in both themes.
    readonly property color accent: Theme.primary

    function tint(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }

    implicitHeight: content.implicitHeight + 32
    radius: 16
    color: Qt.tint(Theme.card, tint(accent, Theme.dark ? 0.10 : 0.05))
    border.width: 1
    border.color: tint(accent, 0.3)

    Column {
        id: content
        x: 16
        y: 16
        width: parent.width - 32

        Row {
            spacing: 12
            Rectangle {
                width: 36
                height: 36
                radius: 18
                color: panel.tint(panel.accent, 0.15)
                Icon {
                    anchors.centerIn: parent
                    name: "lightbulb_rounded"
                    size: 20
                    color: panel.accent
                }
            }
            Label {
                objectName: "recommendationsHeading"
                anchors.verticalCenter: parent.verticalCenter
                text: TranslationNotifier.t("ui.recommendations", panel.lang)
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.weight: Font.ExtraBold
                color: Theme.textPrimary
            }
        }
        Text {
            objectName: "recommendationsOutdated"
            visible: panel.outdated
            width: parent.width
            topPadding: 8
            text: TranslationNotifier.t("ui.inputsChanged", panel.lang)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodySmallSize
            font.weight: Font.Medium
            color: Theme.textSecondary
        }
        Item { width: 1; height: 16 }

        Repeater {
            model: panel.rules
            delegate: Item {
                id: slot
                required property var modelData
                width: parent ? parent.width : 0
                height: banner.implicitHeight + 8
                opacity: panel.outdated ? 0.4 : 1
                RuleBanner {
                    id: banner
                    objectName: "recommendation_" + slot.modelData.messageKey
                    width: parent.width
                    rule: slot.modelData
                }
            }
        }
        Label {
            objectName: "noRecommendations"
            visible: panel.rules.length === 0
            opacity: panel.outdated ? 0.4 : 1
            width: parent.width
            padding: 8
            text: TranslationNotifier.t("ui.noRecommendations", panel.lang)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMediumSize
            // Muted, yet at body-text contrast on the panel in both themes.
            color: panel.tint(Theme.textPrimary, 0.72)
        }
    }
}
