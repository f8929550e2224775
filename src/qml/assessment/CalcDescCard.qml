import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The description card of a calculator page: a strip in the calculator's colour, its icon beside
// the description, and the reference line (a link to the source when the calculator has an
// address) with the standard-formula mark.
AppCard {
    id: card

    required property CalculatorScreenModel screen

    readonly property color accent: screen.iconColor
    readonly property bool linked: screen.referenceUrl.length > 0

    visible: screen.showsDescription
    implicitHeight: visible ? body.implicitHeight + 3 + 32 : 0
    clip: true

    Rectangle {
        objectName: "descStrip"
        x: card.border.width
        y: card.border.width
        width: parent.width - 2 * card.border.width
        height: 3
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: card.accent }
            GradientStop { position: 1; color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.3) }
        }
    }

    Column {
        id: body
        x: 16
        y: 3 + 16
        width: parent.width - 32
        spacing: 12

        Row {
            width: parent.width
            spacing: 12
            Icon {
                id: icon
                name: card.screen.icon
                size: 28
                color: card.accent
            }
            LinkedText {
                objectName: "descText"
                width: parent.width - icon.width - parent.spacing
                text: card.screen.description
                lineHeight: 1.25
                color: Theme.textPrimary
            }
        }

        Column {
            objectName: "referenceBlock"
            width: parent.width
            spacing: 6
            visible: card.screen.showsReferenceLine

            Item {
                width: parent.width
                height: referenceText.implicitHeight

                Text {
                    id: referenceText
                    objectName: "referenceLine"
                    width: parent.width - (card.linked ? linkIcon.width + 4 : 0)
                    text: card.screen.referenceLineRich(TranslationNotifier.t("ui.reference", card.screen.lang), card.screen.referenceLine,
                                                        Theme.textSecondary,
                                                        card.linked ? Theme.primary : Theme.textSecondary, card.linked)
                    textFormat: Text.RichText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodySmallSize
                }
                Icon {
                    id: linkIcon
                    visible: card.linked
                    x: referenceText.width + 4
                    name: "open_in_new_rounded"
                    size: 14
                    color: Theme.primary
                }
                MouseArea {
                    objectName: "referenceLink"
                    anchors.fill: parent
                    enabled: card.linked
                    cursorShape: card.linked ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: UriHelper.launchWithFallback(card.screen.referenceUrl, card, UriHelper.ExternalApplication)
                }
            }

            Row {
                objectName: "standardFormulaMark"
                visible: card.screen.showsStandardFormulaMark
                spacing: 4
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "functions_rounded"
                    size: 14
                    color: Theme.textSecondary
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: TranslationNotifier.t("ui.standardFormula", card.screen.lang)
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Theme.textSecondary
                }
            }
        }
    }
}
