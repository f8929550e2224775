import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// One calculator's result in the combined assessment: its icon and name, the result badge, the
// missing-data notice after a computation that gave no result, and the interpretation. A result
// whose inputs changed since it was computed is dimmed under a note to calculate again.
Item {
    id: section

    property string icon
    property color iconColor
    property string title
    property bool hasResult
    property bool showsMissingData
    property bool showsBadge
    property string resultValue
    property string resultUnit
    property string resultLabel
    property string resultInterpretation
    property color severityColor
    property color severityBackground
    property color severityBorder
    property bool outdated
    property string lang: TranslationNotifier.lang

    function tint(color, alpha) {
        return Qt.rgba(color.r, color.g, color.b, alpha)
    }

    implicitHeight: card.height

    // The lift of a card with a result.
    Rectangle {
        visible: section.hasResult
        y: 2
        width: card.width
        height: card.height
        radius: card.radius
        color: Qt.rgba(0, 0, 0, Theme.dark ? 0.35 : 0.07)
    }

    Rectangle {
        id: card
        readonly property color container: Theme.colors.surfaceContainerHighest
        width: parent.width
        height: content.implicitHeight + 32
        radius: 16
        color: section.hasResult ? Theme.surface : section.tint(container, 0.2)
        border.width: 1
        border.color: section.hasResult ? section.tint(Theme.primary, 0.1) : section.tint(Theme.divider, 0.5)

        Column {
            id: content
            x: 16
            y: 16
            width: parent.width - 32

            Item {
                width: parent.width
                height: Math.max(40, nameColumn.implicitHeight, badge.visible ? badge.height : 0)

                Rectangle {
                    id: iconCircle
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    radius: 20
                    color: section.tint(section.iconColor, Theme.dark ? 0.2 : 0.15)
                    Icon {
                        anchors.centerIn: parent
                        name: section.icon
                        size: 20
                        color: section.iconColor
                    }
                }
                Column {
                    id: nameColumn
                    anchors.verticalCenter: parent.verticalCenter
                    x: iconCircle.width + 14
                    width: parent.width - x - (badge.visible ? badge.width + 8 : 0)
                    spacing: 4

                    Label {
                        width: parent.width
                        text: section.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 16
                        font.weight: Font.Bold
                        color: Theme.textPrimary
                    }
                    Label {
                        objectName: "missingData"
                        visible: section.showsMissingData
                        width: parent.width
                        text: TranslationNotifier.t("ui.missingData", section.lang)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.bodySmallSize
                        font.weight: Font.Medium
                        color: Theme.error
                    }
                    Text {
                        objectName: "outdatedNote"
                        visible: section.outdated
                        width: parent.width
                        text: TranslationNotifier.t("ui.inputsChanged", section.lang)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.bodySmallSize
                        font.weight: Font.Medium
                        color: Theme.textSecondary
                    }
                }
                CombinedResultBadge {
                    id: badge
                    objectName: "resultBadge"
                    visible: section.showsBadge
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    maxWidth: parent.width * 0.55
                    value: section.resultValue
                    unit: section.resultUnit
                    label: section.resultLabel
                    opacity: section.outdated ? 0.4 : 1
                    foreground: section.severityColor
                    background: section.severityBackground
                    borderColor: section.severityBorder
                }
            }

            Item {
                width: 1
                height: 12
                visible: interpretationBox.visible
            }
            Rectangle {
                id: interpretationBox
                objectName: "interpretation"
                visible: section.resultInterpretation.length > 0
                opacity: section.outdated ? 0.4 : 1
                width: parent.width
                height: interpretationText.implicitHeight + 24
                radius: 8
                color: Theme.dark ? Qt.rgba(1, 1, 1, 0.05) : Qt.rgba(0, 0, 0, 0.03)

                Label {
                    id: interpretationText
                    x: 12
                    y: 12
                    width: parent.width - 24
                    text: section.resultInterpretation
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    lineHeight: 1.4
                    font.pixelSize: Theme.bodyMediumSize
                    color: Theme.textPrimary
                }
            }
        }
    }
}
