import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The theme row: the current mode's icon and name, and a switch that is on in the dark theme.
RowLayout {
    id: row

    property bool isDark: false
    property string lang: TranslationNotifier.lang
    signal toggleRequested()

    spacing: 12

    AccentIcon {
        iconName: row.isDark ? "dark_mode_rounded" : "light_mode_rounded"
        accent: row.isDark ? "#4C51BF" : "#D69E2E"
    }
    Label {
        objectName: "themeLabel"
        Layout.fillWidth: true
        text: TranslationNotifier.t(row.isDark ? "ui.darkMode" : "ui.lightMode", row.lang)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.bodyMediumSize
        font.weight: Font.DemiBold
        color: Theme.textPrimary
    }
    SettingsSwitch {
        objectName: "themeSwitch"
        isOn: row.isDark
        Accessible.name: TranslationNotifier.t("ui.darkMode", row.lang)
        onFlipped: row.toggleRequested()
    }
}
