pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The content a failed turn consulted, under the error line: the label, the searched terms when
// the question was expanded, and one chip per source that opens it (`opened` with its route).
Column {
    id: consulted

    property var sources: []
    property string expandedLine
    property string lang: "tr"

    signal opened(string route)

    spacing: 6

    Text {
        text: TranslationNotifier.t("ai.chat.consultedLabel", consulted.lang)
        textFormat: Text.PlainText
        font.pixelSize: Theme.bodySmallSize
        color: Theme.textSecondary
    }
    Text {
        visible: consulted.expandedLine.length > 0
        width: consulted.width
        text: consulted.expandedLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.bodySmallSize
        font.italic: true
        color: Theme.textSecondary
    }
    Flow {
        width: consulted.width
        spacing: 8

        Repeater {
            model: consulted.sources
            delegate: AbstractButton {
                id: chip
                required property var modelData
                objectName: "consultedSource"
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                padding: 6
                leftPadding: 10
                rightPadding: 12
                Accessible.role: Accessible.Button
                Accessible.name: modelData.title
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: consulted.opened(modelData.route)

                FocusRing { target: chip; cornerRadius: 16 }

                background: Rectangle {
                    radius: 16
                    color: chip.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.08) : Theme.surface
                    border.width: 1
                    border.color: Theme.divider
                }
                contentItem: Row {
                    spacing: 6
                    AiSourceIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        sourceType: chip.modelData.type
                        size: 16
                        color: Theme.accentText(Theme.primary)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, consulted.width - 60)
                        text: chip.modelData.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: Theme.bodySmallSize + 1
                        color: Theme.textPrimary
                    }
                }
            }
        }
    }
}
