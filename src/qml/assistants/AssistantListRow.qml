import QtQuick
import Clinova
import Clinova.Core

// One row of the assistants list: a section heading, or the card of a checklist or wizard that
// pushes its page when tapped.
Column {
    id: row

    required property int index
    required property string kind
    required property string text
    required property real spaceBefore
    required property string type
    required property string itemId
    required property string title
    required property string subtitle
    required property string icon
    required property string accent
    required property bool showBadge
    required property string badgeText
    required property string route

    x: 16
    width: ListView.view ? ListView.view.width - 32 : 0
    bottomPadding: 10

    Item {
        visible: row.kind === "heading"
        width: parent.width
        height: visible ? row.spaceBefore + heading.implicitHeight + 4 : 0
        Text {
            id: heading
            objectName: "assistantSection_" + row.index
            y: row.spaceBefore
            width: parent.width
            text: row.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 16
            font.weight: Font.Bold
            color: Theme.primary
        }
    }

    AssistantCard {
        objectName: "assistantCard_" + row.itemId
        visible: row.kind === "card"
        width: parent.width
        height: visible ? implicitHeight : 0
        title: row.title
        subtitle: row.subtitle
        iconName: row.icon
        accent: row.accent
        type: row.type
        showBadge: row.showBadge
        badgeText: row.badgeText
        onClicked: AppRouter.push(row.route)
        onActiveFocusChanged: {
            if (activeFocus && row.ListView.view)
                row.ListView.view.positionViewAtIndex(row.index, ListView.Contain)
        }
    }
}
