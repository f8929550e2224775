import QtQuick
import Clinova

// The small label after a card's title in a filtered list: purple for a wizard, teal for a
// checklist.
Rectangle {
    id: badge

    property string type
    property string text

    readonly property color tone: type === "wizard" ? (Theme.dark ? "#CE93D8" : "#7B1FA2")
                                                    : (Theme.dark ? "#80CBC4" : "#00796B")

    implicitWidth: label.implicitWidth + 12
    implicitHeight: 18
    radius: 9
    color: Qt.rgba(tone.r, tone.g, tone.b, Theme.dark ? 0.20 : 0.12)

    Text {
        id: label
        objectName: "typeBadgeText"
        anchors.centerIn: parent
        text: badge.text
        textFormat: Text.PlainText
        font.pixelSize: 10
        font.weight: Font.DemiBold
        color: badge.tone
    }
}
