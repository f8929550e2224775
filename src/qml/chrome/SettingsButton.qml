import QtQuick
import Clinova
import Clinova.Core

// The settings button of the app bar: opens the settings page on top of the current one.
AccentIconButton {
    property string lang: TranslationNotifier.lang

    objectName: "settingsButton"
    compact: true
    iconName: "settings_outlined"
    accent: "#718096"
    tooltip: TranslationNotifier.t("ui.settings", lang)
    onClicked: AppRouter.push("/settings")
}
