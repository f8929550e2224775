import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova

// A tappable card in the primary colour with an icon, a label and a chevron (or another trailing
// icon): the way to a monograph, or to the outside source page. Enter opens it too.
AbstractButton {
    id: card

    property string iconName: "menu_book"
    property string label
    property string body
    property string trailingIcon: "chevron_right"

    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 12
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Link
    Accessible.name: label
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 10
        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, card.hovered ? 0.12 : 0.07)
        border.width: 1
        border.color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.25)
        FocusRing { target: card; cornerRadius: 10 }
    }

    contentItem: RowLayout {
        spacing: 10
        Icon {
            Layout.alignment: Qt.AlignTop
            name: card.iconName
            size: 20
            color: Theme.primary
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                Layout.fillWidth: true
                text: card.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.primary
            }
            Text {
                Layout.fillWidth: true
                visible: card.body.length > 0
                text: card.body
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: Theme.textSecondary
            }
        }
        Icon {
            name: card.trailingIcon
            size: 20
            color: Theme.primary
        }
    }
}
