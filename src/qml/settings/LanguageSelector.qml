pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The language buttons of the settings page, in equal widths: each language's flag over its own
// name. Choosing one asks for it through `chosen`, also when it is the current one.
Row {
    id: selector

    property string current
    signal chosen(string code)

    readonly property color highest: Theme.colors.surfaceContainerHighest

    spacing: 8

    Repeater {
        model: SettingsScreenTexts.languageOptions

        AbstractButton {
            id: button

            required property var modelData
            readonly property bool selected: modelData.code === selector.current

            objectName: "languageButton_" + modelData.code
            width: (selector.width - 2 * selector.spacing) / 3
            implicitHeight: 60
            padding: 8
            hoverEnabled: true
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label
            Accessible.selectable: true
            Accessible.selected: selected
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: selector.chosen(modelData.code)

            background: Rectangle {
                radius: 12
                color: button.selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                                       : Qt.rgba(selector.highest.r, selector.highest.g, selector.highest.b, 0.5)
                border.width: button.selected ? 1.5 : 1
                border.color: button.selected ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.5)
                                              : Qt.rgba(Theme.divider.r, Theme.divider.g, Theme.divider.b, 0.5)
                Behavior on color { ColorAnimation { duration: 150 } }
                Behavior on border.color { ColorAnimation { duration: 150 } }
                FocusRing { target: button; cornerRadius: 12 }
            }

            contentItem: Column {
                spacing: 4
                LanguageFlag {
                    anchors.horizontalCenter: parent.horizontalCenter
                    code: button.modelData.code
                }
                Text {
                    objectName: "languageLabel"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: button.modelData.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.weight: button.selected ? Font.Bold : Font.Medium
                    color: button.selected ? Theme.primary
                                           : Qt.rgba(Theme.surfaceForeground.r, Theme.surfaceForeground.g,
                                                     Theme.surfaceForeground.b, 0.65)
                }
            }
        }
    }
}
