import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The quick summary of a calculator opened from a link: its icon and name, the description, the
// recommendations and the reference, and a Continue button that closes it.
Column {
    id: summary

    required property CalculatorScreenModel screen
    readonly property string lang: screen.lang
    readonly property color accent: screen.iconColor

    signal continueRequested()

    spacing: 14

    Row {
        width: parent.width
        spacing: 12
        Rectangle {
            id: iconTile
            width: 44
            height: 44
            radius: 10
            color: Qt.rgba(summary.accent.r, summary.accent.g, summary.accent.b, 0.12)
            Icon {
                anchors.centerIn: parent
                name: summary.screen.icon
                size: 24
                color: summary.accent
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - iconTile.width - parent.spacing
            spacing: 2
            Label {
                text: TranslationNotifier.t("ui.quickSummary", summary.lang)
                textFormat: Text.PlainText
                font.pixelSize: Theme.bodySmallSize
                font.weight: Font.DemiBold
                color: Theme.primary
            }
            Label {
                objectName: "summaryTitle"
                width: parent.width
                text: summary.screen.shortName
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 18
                font.weight: Font.Bold
                color: Theme.textPrimary
            }
        }
    }

    LinkedText {
        objectName: "summaryDescription"
        visible: summary.screen.showsDescription
        width: parent.width
        text: visible ? summary.screen.description : ""
        lineHeight: 1.25
    }

    Column {
        visible: summary.screen.showsExtendedInfo
        width: parent.width
        spacing: 6
        Label {
            text: TranslationNotifier.t("ui.recommendations", summary.lang)
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.Bold
            color: Theme.primary
        }
        LinkedText {
            objectName: "summaryExtended"
            width: parent.width
            text: parent.visible ? summary.screen.extendedInfo : ""
            font.pixelSize: 13
            lineHeight: 1.3
        }
    }

    Label {
        objectName: "summaryReference"
        visible: summary.screen.showsReferenceLine
        width: parent.width
        text: TranslationNotifier.t("ui.reference", summary.lang) + ": " + summary.screen.referenceLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 11
        font.italic: true
        color: Theme.textSecondary
    }

    Item {
        width: parent.width
        height: continueButton.implicitHeight
        CalcActionButton {
            id: continueButton
            objectName: "summaryContinue"
            anchors.right: parent.right
            iconName: "arrow_forward_rounded"
            text: TranslationNotifier.t("ui.continue", summary.lang)
            onClicked: summary.continueRequested()
        }
    }
}
