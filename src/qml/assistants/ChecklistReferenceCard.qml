import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The checklist's literature source: a school icon, "medical reference", the reference text
// underlined and an open-in-new icon; a tap or Enter opens the address in the browser.
AbstractButton {
    id: card

    property string lang
    property string reference
    property string url

    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 12
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.role: Accessible.Link
    Accessible.name: TranslationNotifier.t("assistantUi.medicalReference", lang)
    Accessible.description: reference
    onClicked: UriHelper.launchWithFallback(url, card, UriHelper.ExternalApplication)

    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: 12
        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, card.pressed ? 0.12 : (card.hovered ? 0.08 : 0.05))
        border.width: 1
        border.color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.15)
        FocusRing { target: card; cornerRadius: 12 }
    }

    contentItem: RowLayout {
        spacing: 12
        Icon {
            Layout.alignment: Qt.AlignTop
            name: "school"
            size: 20
            color: Theme.primary
        }
        Column {
            Layout.fillWidth: true
            spacing: 4
            Text {
                width: parent.width
                text: TranslationNotifier.t("assistantUi.medicalReference", card.lang)
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.primary
            }
            Text {
                objectName: "referenceText"
                width: parent.width
                text: card.reference
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                font.underline: true
                color: Theme.textSecondary
            }
        }
        Icon {
            Layout.alignment: Qt.AlignTop
            name: "open_in_new_rounded"
            size: 16
            color: Theme.primary
        }
    }
}
