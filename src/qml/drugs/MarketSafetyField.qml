import QtQuick
import QtQuick.Controls
import Clinova

// One safety text of a drug: its label, and the text in the inline markup with link pills. A
// collapsible field starts closed and opens and closes with its label row.
Column {
    id: field

    property string label
    property string text
    property color color
    property bool collapsible: false
    property bool open: !collapsible

    spacing: 4

    AbstractButton {
        id: toggle
        objectName: "safetyToggle"
        width: field.width
        implicitHeight: 26
        enabled: field.collapsible
        focusPolicy: field.collapsible ? Qt.StrongFocus : Qt.NoFocus
        Accessible.name: field.label
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: field.open = !field.open
        background: Item { FocusRing { target: toggle; cornerRadius: 4 } }
        contentItem: Row {
            spacing: 4
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: field.label
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Theme.accentText(field.color)
            }
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                visible: field.collapsible
                name: field.open ? "expand_less" : "expand_more"
                size: 18
                color: field.color
            }
        }
    }
    LinkedText {
        objectName: "safetyText"
        visible: field.open
        width: field.width
        text: visible ? field.text : ""
        measuresWidth: false
        keyboardLinks: true
        font.pixelSize: 13
    }
}
