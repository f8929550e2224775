import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// One converted value: a coloured stripe, the unit in small bold letters above the value in
// large bold figures, and a copy button that turns into a green check mark for 1.5 s once the
// value and its unit are on the clipboard.
Rectangle {
    id: tile

    required property UnitConverterScreenModel converter
    property int resultIndex
    property string unitLabel
    property string value
    property string lang: TranslationNotifier.lang
    property bool copied: false

    implicitHeight: 76
    radius: 12
    color: Theme.card
    border.width: Theme.cardBorderWidth
    border.color: Theme.cardBorder
    clip: true

    Connections {
        target: tile.converter
        function onCopied(index) {
            if (index === tile.resultIndex) {
                tile.copied = true
                copiedTimer.restart()
            }
        }
    }
    // Goes with the tile: a tile that leaves the page before it fires is simply gone.
    Timer {
        id: copiedTimer
        interval: 1500
        onTriggered: tile.copied = false
    }

    Rectangle {
        x: 8
        y: 14
        width: 4
        height: parent.height - 28
        radius: 2
        color: Theme.primary
    }

    RowLayout {
        x: 20
        width: parent.width - 28
        height: parent.height
        spacing: 12

        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            Text {
                objectName: "resultUnit"
                width: parent.width
                text: tile.unitLabel
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                font.weight: Font.Bold
                color: Theme.textSecondary
            }
            Text {
                objectName: "resultValue"
                width: parent.width
                text: tile.value
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 26
                font.weight: Font.Bold
                color: Theme.textPrimary
            }
        }

        Item {
            Layout.preferredWidth: Math.max(copyButton.implicitWidth, copiedMark.implicitWidth)
            Layout.preferredHeight: 40

            ToolButton {
                id: copyButton
                objectName: "copyButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                enabled: !tile.copied
                opacity: tile.copied ? 0 : 1
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
                PlainTextToolTip {
                    visible: copyButton.hovered
                    text: TranslationNotifier.t("unitConverter.copy", tile.lang)
                }
                Accessible.name: TranslationNotifier.t("unitConverter.copy", tile.lang)
                contentItem: Icon {
                    name: "content_copy"
                    size: 20
                    color: Theme.primary
                }
                onClicked: tile.converter.copy(tile.resultIndex)
            }
            Row {
                id: copiedMark
                objectName: "copiedMark"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                opacity: tile.copied ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "check"
                    size: 18
                    color: "#38A169"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: TranslationNotifier.t("unitConverter.copied", tile.lang)
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Theme.accentText("#38A169")
                }
            }
        }
    }
}
