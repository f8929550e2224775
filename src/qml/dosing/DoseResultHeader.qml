import QtQuick
import QtQuick.Layouts
import Clinova

// The head of a dosing result: a checklist icon, the drug in bold with an optional line below,
// and a pill with the route at the end.
RowLayout {
    id: header

    property color accent: Theme.primary
    property string title
    property string subtitle
    property string badge
    property string badgeTone: "green"

    spacing: 10

    DoseTone { id: family; name: header.badgeTone }

    Icon {
        Layout.alignment: Qt.AlignTop
        name: "fact_check"
        size: 22
        color: header.accent
    }
    Column {
        Layout.fillWidth: true
        spacing: 2
        Text {
            objectName: "resultTitle"
            width: parent.width
            text: header.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 17
            font.weight: Font.Bold
            color: Theme.textPrimary
        }
        Text {
            objectName: "resultSubtitle"
            width: parent.width
            visible: header.subtitle.length > 0
            text: header.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 13
            color: Theme.textSecondary
        }
    }
    Rectangle {
        objectName: "routeBadge"
        Layout.alignment: Qt.AlignTop
        readonly property string text: header.badge
        readonly property color tone: family.base
        implicitWidth: badgeText.implicitWidth + 20
        implicitHeight: badgeText.implicitHeight + 8
        radius: height / 2
        color: family.fill
        border.width: 1
        border.color: family.base
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: header.badge
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.Bold
            color: family.text
        }
    }
}
