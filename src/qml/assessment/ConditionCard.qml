import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The card of one clinical condition: its icon and name in the condition's colours. A tap
// anywhere on the card emits `tapped`, as do Space and Enter once Tab has brought the focus to it.
AbstractButton {
    id: card

    // A condition as ClinicalConditions hands it out.
    property var condition: ({})
    property string lang: TranslationNotifier.lang

    readonly property var colors: ClinicalConditions.cardColors(condition.conditionId || "", Theme.dark)
    readonly property color foreground: colors.foreground || Theme.textPrimary
    readonly property string name: condition.nameKey ? TranslationNotifier.plainText(TranslationNotifier.t(condition.nameKey, lang)) : ""

    signal tapped()

    implicitWidth: 200
    implicitHeight: Math.max(20, contentItem.implicitHeight) + 20
    leftPadding: 12
    rightPadding: 12
    topPadding: 10
    bottomPadding: 10
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: name

    onClicked: tapped()
    Keys.onReturnPressed: tapped()
    Keys.onEnterPressed: tapped()
    FocusRing { target: card; cornerRadius: 10 }

    background: Rectangle {
        objectName: "conditionCardBackground"
        radius: 10
        color: card.colors.background || Theme.card
        border.width: 1
        border.color: card.colors.border || Theme.cardBorder

        // The ink reaction, inside the same rounded corners.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: card.foreground
            opacity: card.pressed ? 0.14 : (card.hovered ? 0.06 : 0)
            Behavior on opacity { NumberAnimation { duration: 120 } }
        }
    }

    contentItem: Row {
        spacing: 8

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: card.condition.icon || ""
            size: 20
            color: card.foreground
        }
        Text {
            objectName: "conditionName"
            anchors.verticalCenter: parent.verticalCenter
            width: card.availableWidth - 28
            text: card.name
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: Theme.bodySmallSize
            font.weight: Font.DemiBold
            color: card.foreground
        }
    }
}
