pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova

// The three mode buttons: in one row of equal widths from 620 px on, else stacked 2 px apart.
// The current mode's button has the surface colour, a border, icon and label in its accent.
Item {
    id: switcher

    // [{mode, key, label, icon, accent, selected}]
    property var buttons: []
    readonly property bool inRow: width >= 620

    signal modeChosen(int mode)

    objectName: "pedDoseModeSwitcher"
    implicitHeight: inRow ? 64 : buttons.length * 52 + Math.max(0, buttons.length - 1) * 2

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Theme.dark ? Qt.rgba(1, 1, 1, 0.05) : Qt.rgba(0, 0, 0, 0.04)
    }

    Repeater {
        model: switcher.buttons
        delegate: AbstractButton {
            id: button
            required property var modelData
            required property int index
            readonly property color accent: modelData.accent
            readonly property bool selected: modelData.selected

            objectName: modelData.key
            x: switcher.inRow ? 4 + index * (switcher.width - 8) / switcher.buttons.length : 4
            y: switcher.inRow ? 4 : 4 + index * 54
            width: switcher.inRow ? (switcher.width - 8) / switcher.buttons.length - (index < switcher.buttons.length - 1 ? 4 : 0)
                                  : switcher.width - 8
            height: switcher.inRow ? switcher.height - 8 : 48
            text: modelData.label
            hoverEnabled: true
            checkable: false
            focusPolicy: Qt.TabFocus
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            Accessible.role: Accessible.Button
            Accessible.name: text
            Accessible.selectable: true
            Accessible.selected: selected
            onClicked: switcher.modeChosen(modelData.mode)

            background: Rectangle {
                radius: 10
                color: button.selected ? Theme.surface
                                       : (button.hovered ? Qt.rgba(button.accent.r, button.accent.g, button.accent.b, 0.06) : "transparent")
                border.width: button.selected ? 1.5 : 0
                border.color: button.accent
                Behavior on color { ColorAnimation { duration: 160 } }
                Behavior on border.width { NumberAnimation { duration: 160 } }
                FocusRing { target: button; cornerRadius: 10 }
            }

            contentItem: Item {
                Row {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, button.width - 16)
                    spacing: 8
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: button.modelData.icon
                        size: 20
                        color: button.selected ? button.accent : Theme.textSecondary
                        Behavior on color { ColorAnimation { duration: 160 } }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, button.width - 44)
                        text: button.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: 14
                        font.weight: button.selected ? Font.Bold : Font.Medium
                        color: button.selected ? button.accent : Theme.textPrimary
                        Behavior on color { ColorAnimation { duration: 160 } }
                    }
                }
            }
        }
    }
}
