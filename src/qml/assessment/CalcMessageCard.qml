import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// A message in place of a page: icon, heading and message (translation keys) in a centred card
// at most 520 wide, with a button back to the home page.
Item {
    id: message

    property string lang: TranslationNotifier.lang
    property string iconName
    property string headingKey
    property string messageKey

    AppCard {
        anchors.centerIn: parent
        width: Math.min(520, parent.width - 32)
        height: content.implicitHeight + 48

        Column {
            id: content
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 12

            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: message.iconName
                size: 56
                color: Theme.textSecondary
            }
            Label {
                objectName: "messageHeading"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: TranslationNotifier.t(message.headingKey, message.lang)
                textFormat: Text.PlainText
                font.pixelSize: 20
                font.weight: Font.Bold
                color: Theme.textPrimary
            }
            Label {
                objectName: "messageText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: TranslationNotifier.t(message.messageKey, message.lang)
                textFormat: Text.PlainText
                color: Theme.textSecondary
            }
            Item { width: 1; height: 4 }
            CalcActionButton {
                objectName: "backHomeButton"
                anchors.horizontalCenter: parent.horizontalCenter
                iconName: "home_outlined"
                text: TranslationNotifier.t("ui.backHome", message.lang)
                onClicked: AppRouter.go("/")
            }
        }
    }
}
