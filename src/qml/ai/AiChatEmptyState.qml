pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The chat before its first question: a forum icon, the title and the hint, the card of the
// attached context (a tap opens its route), and the three example questions (a tap asks one).
Flickable {
    id: empty

    property string lang: "tr"
    // The attached context's card (see AiChatScreenModel.attachedSnapshot), an empty map for none.
    property var snapshot: ({})

    signal example(string text)
    signal opened(string route)

    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        y: 16
        width: empty.width
        spacing: 12

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            radius: 18
            color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, Theme.dark ? 0.24 : 0.12)
            Icon {
                anchors.centerIn: parent
                name: "forum"
                size: 34
                color: Theme.accentText(Theme.primary)
            }
        }
        Text {
            objectName: "emptyTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: TranslationNotifier.t("ai.chat.emptyTitle", empty.lang)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.titleLargeSize + 2
            font.weight: Font.Bold
            color: Theme.textPrimary
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: TranslationNotifier.t("ai.chat.emptyHint", empty.lang)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMediumSize
            lineHeight: 1.2
            color: Theme.textSecondary
        }
        Repeater {
            model: empty.snapshot.kind !== undefined ? [empty.snapshot] : []
            delegate: AiContextSnapshotCard {
                required property var modelData
                objectName: "attachedSnapshotCard"
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                width: Math.min(column.width, 560)
                snapshot: modelData
                onOpened: (route) => empty.opened(route)
            }
        }
        Text {
            width: parent.width
            topPadding: 8
            horizontalAlignment: Text.AlignHCenter
            text: TranslationNotifier.t("ai.examplesLabel", empty.lang)
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodySmallSize
            font.weight: Font.DemiBold
            color: Theme.textSecondary
        }
        Repeater {
            model: ["example1", "example2", "example3"]
            delegate: AiExampleTile {
                required property string modelData
                objectName: "exampleTile_" + modelData
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                width: Math.min(column.width, 560)
                question: TranslationNotifier.t("ai." + modelData, empty.lang)
                onClicked: empty.example(question)
            }
        }
    }
}
