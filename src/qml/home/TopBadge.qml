import QtQuick
import Clinova

// The "Top 12" pill beside the featured heading: a fire icon and its text in the language.
Rectangle {
    id: badge

    readonly property color accent: "#dd6b20"

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 26
    radius: height / 2
    color: Qt.rgba(accent.r, accent.g, accent.b, Theme.dark ? 0.20 : 0.12)
    border.width: 1
    border.color: Qt.rgba(accent.r, accent.g, accent.b, 0.35)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "local_fire_department_rounded"
            size: 15
            color: badge.accent
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: TranslationNotifier.t("ui.topBadge", TranslationNotifier.lang)
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Bold
            color: Theme.accentText(badge.accent)
        }
    }
}
