pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova

// A group of related products on the product page: the title with its count and the note, the
// first eight products (all of them when expanded), and the button that shows the rest or fewer.
Rectangle {
    id: group

    // {key, icon, color, title, note, products: [{id, brandName}]}
    property var entry: ({})
    property string moreWord
    property string showLessText
    property bool expanded: false

    readonly property color accent: entry.color ?? Theme.primary
    readonly property var products: entry.products ?? []
    readonly property int limit: 8

    objectName: "productGroup_" + (entry.key ?? "")
    implicitHeight: column.implicitHeight + 24
    radius: 10
    color: "transparent"
    border.width: 1
    border.color: Qt.rgba(accent.r, accent.g, accent.b, 0.5)

    Column {
        id: column
        x: 12
        y: 12
        width: group.width - 24
        spacing: 6

        Row {
            spacing: 8
            width: parent.width
            Icon { name: group.entry.icon ?? ""; size: 18; color: group.accent }
            Text {
                objectName: "groupTitle"
                width: parent.width - 26
                text: group.entry.title ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 14
                font.weight: Font.Bold
                color: Theme.accentText(group.accent)
            }
        }
        Text {
            width: parent.width
            text: group.entry.note ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: Theme.textSecondary
        }
        Repeater {
            model: group.expanded ? group.products : group.products.slice(0, group.limit)
            delegate: MarketProductRow {
                required property var modelData
                objectName: "groupProduct_" + modelData.id
                width: column.width
                brandName: modelData.brandName
                atcCode: ""
                accent: group.accent
                onClicked: AppRouter.push("/market-products/" + modelData.id)
            }
        }
        PlainTextButton {
            objectName: "groupToggle"
            visible: group.products.length > group.limit
            flat: true
            leftPadding: 8
            rightPadding: 8
            text: group.expanded ? "▴  " + group.showLessText
                                 : "▾  " + (group.products.length - group.limit) + " " + group.moreWord
            onClicked: group.expanded = !group.expanded
        }
    }
}
