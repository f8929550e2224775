import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova

// A section that starts collapsed: a header with an icon, a title and a subtitle that opens and
// closes it, and its content below while open.
Column {
    id: section

    property string iconName
    property string title
    property string subtitle
    property color accent: Theme.primary
    property bool expanded: false
    default property alias content: body.data

    spacing: 12

    AbstractButton {
        id: header
        objectName: "sectionHeader"
        width: parent.width
        implicitHeight: implicitContentHeight + 16
        padding: 0
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: section.title
        onClicked: section.expanded = !section.expanded

        background: Rectangle {
            radius: 8
            color: header.hovered ? Qt.rgba(section.accent.r, section.accent.g, section.accent.b, 0.06) : "transparent"
            border.width: 1
            border.color: Qt.rgba(Theme.divider.r, Theme.divider.g, Theme.divider.b, 0.7)
        }
        contentItem: Item {
            implicitHeight: children[0].implicitHeight
            RowLayout {
                x: 10
                y: 8
                width: header.width - 20
                spacing: 10
                Icon {
                    name: section.iconName
                    size: 20
                    color: section.accent
                }
                Column {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        width: parent.width
                        text: section.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: Theme.textPrimary
                    }
                    Text {
                        width: parent.width
                        text: section.subtitle
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: Theme.textSecondary
                    }
                }
                Icon {
                    name: section.expanded ? "expand_less" : "expand_more"
                    size: 22
                    color: Theme.textSecondary
                }
            }
        }
    }

    Column {
        id: body
        visible: section.expanded
        width: parent.width
        spacing: 12
    }
}
