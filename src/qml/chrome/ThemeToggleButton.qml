import QtQuick
import Clinova
import Clinova.Core

// The theme switch of the app bar: the dark-mode button in the light theme (and while the theme
// is not known yet), the light-mode button in the dark theme.
AccentIconButton {
    property string lang: TranslationNotifier.lang

    objectName: "themeToggle"
    compact: true
    iconName: Theme.dark ? "light_mode_rounded" : "dark_mode_rounded"
    accent: Theme.dark ? "#d69e2e" : "#4c51bf"
    tooltip: Theme.dark ? TranslationNotifier.t("ui.lightMode", lang) : TranslationNotifier.t("ui.darkMode", lang)
    onClicked: ThemeNotifier.toggle()
}
