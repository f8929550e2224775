import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The placeholder of the wide layout's result column before there is a result.
Column {
    id: hint

    property string lang: TranslationNotifier.lang
    property string line

    spacing: 10

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 64
        height: 64
        radius: 16
        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08)
        Icon {
            anchors.centerIn: parent
            name: "calculate_outlined"
            size: 32
            color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.45)
        }
    }
    Label {
        width: hint.width
        horizontalAlignment: Text.AlignHCenter
        text: TranslationNotifier.t("ui.calculate", hint.lang)
        textFormat: Text.PlainText
        font.pixelSize: 16
        font.weight: Font.DemiBold
        color: Theme.textSecondary
    }
    Label {
        objectName: "emptyHintLine"
        width: hint.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: hint.line
        textFormat: Text.PlainText
        font.pixelSize: Theme.bodySmallSize
        color: Qt.rgba(Theme.textSecondary.r, Theme.textSecondary.g, Theme.textSecondary.b, 0.8)
    }
}
