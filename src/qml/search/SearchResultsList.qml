pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The result groups of the global search, each a header with its total, its cards and, when it
// lists fewer than its total, the "+N more" link that selects the group's kind.
ListView {
    id: list

    required property GlobalSearchModel searchModel
    property int highlightedIndex: -1

    signal openRequested(int index)

    // Scrolls so that the card with this index is in view (to the top when there is none).
    function showCard(index) {
        const groups = list.model
        for (let i = 0; i < groups.length; ++i) {
            if (!groups[i].results.some(card => card.index === index))
                continue
            forceLayout()
            if (!itemAtIndex(i))
                positionViewAtIndex(i, ListView.Contain)
            const group = itemAtIndex(i)
            if (!group)
                return
            group.forceLayout()
            const cardItem = group.cardAt(index)
            const top = cardItem.mapToItem(contentItem, 0, 0).y
            if (top < contentY)
                contentY = top - 8
            else if (top + cardItem.height > contentY + height)
                contentY = top + cardItem.height - height + 8
            return
        }
        positionViewAtBeginning()
    }

    clip: true
    topMargin: 8
    bottomMargin: 16
    spacing: 8
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    model: list.searchModel.groups

    delegate: Column {
        id: group

        required property var modelData
        readonly property var cards: modelData.results

        function cardAt(index) {
            for (let i = 0; i < cardRepeater.count; ++i) {
                const item = cardRepeater.itemAt(i)
                if (item && item.result.index === index)
                    return item
            }
            return null
        }

        objectName: "resultGroup_" + modelData.kind
        x: 12
        width: list.width - 24
        spacing: 8

        Row {
            spacing: 8
            height: 28
            Text {
                objectName: "groupTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: group.modelData.title
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.Bold
                color: Theme.primary
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(22, totalText.implicitWidth + 12)
                height: 20
                radius: 10
                color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                Text {
                    id: totalText
                    objectName: "groupTotal"
                    anchors.centerIn: parent
                    text: group.modelData.totalText
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    font.weight: Font.Bold
                    color: Theme.primary
                }
            }
        }

        Repeater {
            id: cardRepeater
            model: group.cards
            delegate: SearchResultCard {
                required property var modelData
                objectName: "resultCard_" + modelData.type + "_" + modelData.id
                result: modelData
                width: group.width
                highlighted: modelData.index === list.highlightedIndex
                onTapped: list.openRequested(modelData.index)
            }
        }

        Text {
            id: moreLink
            objectName: "moreLink"
            visible: group.modelData.moreText.length > 0
            text: group.modelData.moreText
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.italic: true
            color: Theme.primary
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: list.searchModel.selectFilter(group.modelData.kind)
            }
        }
    }
}
