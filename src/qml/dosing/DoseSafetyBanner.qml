import QtQuick
import QtQuick.Layouts
import Clinova

// The banner at the top of a dosing mode: an icon on a tinted square, the title with an optional
// badge, and what the mode does and does not do.
Rectangle {
    id: banner

    property string iconName
    property string title
    property string badge
    property string body
    property alias tone: family.name

    DoseTone { id: family }

    implicitHeight: layout.implicitHeight + 28
    radius: 12
    color: family.fill
    border.width: 1
    border.color: family.border

    RowLayout {
        id: layout
        x: 14
        y: 14
        width: banner.width - 28
        spacing: 12

        Rectangle {
            Layout.alignment: Qt.AlignTop
            width: 40
            height: 40
            radius: 10
            color: Qt.rgba(family.base.r, family.base.g, family.base.b, 0.16)
            Icon {
                anchors.centerIn: parent
                name: banner.iconName
                size: 24
                color: family.base
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 4
            Flow {
                width: parent.width
                spacing: 8
                Text {
                    text: banner.title
                    textFormat: Text.PlainText
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: Theme.textPrimary
                }
                Rectangle {
                    visible: banner.badge.length > 0
                    width: badgeText.implicitWidth + 14
                    height: badgeText.implicitHeight + 4
                    radius: height / 2
                    color: family.base
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: banner.badge
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: Font.Bold
                        color: "white"
                    }
                }
            }
            Text {
                width: parent.width
                text: banner.body
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: Theme.textSecondary
            }
        }
    }
}
