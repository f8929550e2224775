import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The application version card: the version and build number of this build, a spinner while they
// are read, "--" when they could not be read.
SettingsCard {
    id: card

    property string lang: TranslationNotifier.lang

    objectName: "appVersionCard"

    RowLayout {
        width: parent.width
        spacing: 12
        AccentIcon {
            iconName: "info_outline_rounded"
            accent: "#319795"
        }
        Label {
            Layout.fillWidth: true
            text: TranslationNotifier.t("ui.appVersion", card.lang)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        BusyIndicator {
            objectName: "versionProgress"
            visible: !PackageInfoProvider.hasValue && !PackageInfoProvider.hasError
            running: visible
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            padding: 0
        }
        Label {
            objectName: "versionText"
            visible: PackageInfoProvider.hasValue || PackageInfoProvider.hasError
            text: PackageInfoProvider.hasValue ? PackageInfoProvider.versionText : "--"
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodyMediumSize
            font.weight: Font.DemiBold
            color: PackageInfoProvider.hasValue
                   ? Qt.rgba(Theme.surfaceForeground.r, Theme.surfaceForeground.g, Theme.surfaceForeground.b, 0.7)
                   : Theme.colors.onBackground
        }
    }
}
