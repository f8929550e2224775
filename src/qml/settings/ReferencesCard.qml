import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The references card: one tap target, with the card look, that opens the references page.
AbstractButton {
    id: card

    property string lang: TranslationNotifier.lang

    objectName: "referencesCard"
    padding: 16
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Accessible.role: Accessible.Button
    Accessible.name: TranslationNotifier.t("ui.references", lang)
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    onClicked: AppRouter.push("/references")

    background: AppCard {
        color: card.hovered ? Qt.tint(Theme.card, Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.04))
                            : Theme.card
        FocusRing { target: card; cornerRadius: Theme.cardRadius }
    }

    contentItem: RowLayout {
        spacing: 12
        AccentIcon {
            iconName: "library_books_rounded"
            badge: "verified_rounded"
            accent: "#B7791F"
        }
        Column {
            Layout.fillWidth: true
            spacing: 2
            Label {
                width: parent.width
                text: TranslationNotifier.t("ui.references", card.lang)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.textPrimary
            }
            Label {
                objectName: "referencesSubtitle"
                width: parent.width
                text: SettingsScreenTexts.referencesSubtitle(card.lang)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.bodySmallSize
                color: Qt.rgba(Theme.surfaceForeground.r, Theme.surfaceForeground.g, Theme.surfaceForeground.b, 0.5)
            }
        }
        Icon {
            name: "chevron_right_rounded"
            size: 22
            color: Qt.rgba(Theme.surfaceForeground.r, Theme.surfaceForeground.g, Theme.surfaceForeground.b, 0.35)
        }
    }
}
