import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// A location that matches no route: names it and leads back to "/".
PageScaffold {
    id: notFound
    property string location
    title: "Clinova"

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        spacing: 12
        Icon { Layout.alignment: Qt.AlignHCenter; name: "explore_off"; size: 48; color: Theme.textSecondary }
        Label {
            objectName: "notFoundLocation"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAnywhere
            text: "404 · " + notFound.location
            textFormat: Text.PlainText
            font.pixelSize: Theme.titleLargeSize; font.weight: Font.Bold
            color: Theme.textPrimary
        }
        PlainTextButton {
            objectName: "notFoundHome"
            Layout.alignment: Qt.AlignHCenter
            highlighted: true
            text: TranslationNotifier.t("ui.backHome", TranslationNotifier.lang)
            icon.width: 0
            onClicked: AppRouter.go("/")
        }
    }
}
