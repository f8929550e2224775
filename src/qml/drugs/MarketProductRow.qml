import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova

// One market product on the drug page: the brand name, the ATC code in the accent colour when the
// product has one, and a chevron, on a light tint of the accent. Enter or a click opens it.
AbstractButton {
    id: row

    property string brandName
    property string atcCode
    property color accent

    implicitHeight: 40
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Link
    Accessible.name: brandName
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    background: Rectangle {
        radius: 8
        color: Qt.rgba(row.accent.r, row.accent.g, row.accent.b,
                       (Theme.dark ? 0.10 : 0.05) + (row.hovered ? 0.05 : 0))
        FocusRing { target: row; cornerRadius: 8 }
    }

    contentItem: RowLayout {
        spacing: 8
        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            text: row.brandName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Theme.textPrimary
        }
        Text {
            visible: row.atcCode.length > 0
            text: row.atcCode
            textFormat: Text.PlainText
            font.pixelSize: 12
            font.weight: Font.ExtraBold
            color: Theme.accentText(row.accent)
        }
        Icon {
            Layout.rightMargin: 8
            name: "chevron_right"
            size: 18
            color: Theme.textSecondary
        }
    }
}
