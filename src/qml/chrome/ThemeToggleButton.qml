import QtQuick
import Clinova
import Clinova.Core

// The theme switch of the app bar: the dark-mode button in the light theme (and while the theme
// is not known yet), the light-mode button in the dark theme.
AccentIconButton {
    property string lang: Tr.lang

    objectName: "themeToggle"
    compact: true
    iconName: Theme.dark ? "light_mode_rounded" : "dark_mode_rounded"
    accent: Theme.dark ? "#d69e2e" : "#4c51bf"
    tooltip: Theme.dark ? Tr.t("ui.lightMode", lang) : Tr.t("ui.darkMode", lang)
    onClicked: ThemeProvider.toggle()
}
