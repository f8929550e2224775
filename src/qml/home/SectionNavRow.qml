pragma ComponentBehavior: Bound
import QtQuick
import Clinova
import Clinova.Core

// The row of section buttons of wide home pages: one equally wide button per destination
// ([{path, label, icon, color}]), 8 px apart; a tap goes to the section, replacing the page stack.
Item {
    id: navRow

    property var buttons: []

    implicitHeight: 16 + buttonRow.implicitHeight + 4
    visible: buttons.length > 0

    Row {
        id: buttonRow
        x: 16
        y: 16
        width: navRow.width - 32
        spacing: 8

        Repeater {
            model: navRow.buttons
            delegate: SectionNavButton {
                required property var modelData
                objectName: "sectionButton_" + modelData.path
                width: (buttonRow.width - buttonRow.spacing * (navRow.buttons.length - 1)) / Math.max(1, navRow.buttons.length)
                label: modelData.label
                iconName: modelData.icon
                color: modelData.color
                onClicked: AppRouter.go(modelData.path)
            }
        }
    }
}
