pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The language selector: a pill with the translate icon that opens sideways to the buttons
// TR, EN and DE while the pointer is over it (a tap on the pill toggles it).
Item {
    id: selector

    property string lang: TranslationNotifier.lang
    property bool compact: false
    property bool collapsible: true
    property bool expanded: false

    readonly property var codes: ["tr", "en", "de"]
    readonly property bool open: expanded || !collapsible
    readonly property real buttonWidth: compact ? 28 : 34
    readonly property real buttonHeight: compact ? 24 : 26

    implicitWidth: pill.width
    implicitHeight: pill.height

    Accessible.role: Accessible.Pane
    Accessible.name: TranslationNotifier.t("ui.language", lang)
    PlainTextToolTip {
        visible: pillHover.hovered && !selector.open
        text: TranslationNotifier.t("ui.language", selector.lang)
    }

    Rectangle {
        id: pill
        objectName: "langPill"
        anchors.verticalCenter: parent.verticalCenter
        height: selector.compact ? 32 : 34
        width: content.width + 2 * 3 + 6
        radius: height / 2
        property color highest: Theme.colors.surfaceContainerHighest
        color: Theme.dark ? Qt.rgba(highest.r, highest.g, highest.b, 0.28) : Theme.surface
        border.width: 1.1
        border.color: Theme.divider

        HoverHandler {
            id: pillHover
            onHoveredChanged: selector.expanded = hovered
        }
        TapHandler {
            objectName: "langPillTap"
            onTapped: selector.expanded = !selector.expanded
        }

        Row {
            id: content
            x: 3 + 3
            anchors.verticalCenter: parent.verticalCenter

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "translate_rounded"
                size: selector.compact ? 15 : 16
                color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.85)
            }

            // The section that opens sideways: its width factor and opacity animate.
            Item {
                id: section
                objectName: "langSection"
                property real factor: selector.open ? 1 : 0
                anchors.verticalCenter: parent.verticalCenter
                height: buttons.height
                width: buttons.width * factor
                clip: true
                opacity: selector.open ? 1 : 0
                visible: width > 0

                Behavior on factor { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
                Behavior on opacity { NumberAnimation { duration: 160 } }

                Row {
                    id: buttons
                    leftPadding: 4
                    spacing: 0

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 1
                        height: selector.compact ? 16 : 18
                        color: Theme.divider
                    }
                    Item { width: 3; height: 1 }

                    Repeater {
                        model: selector.codes
                        delegate: AbstractButton {
                            id: langButton
                            required property string modelData
                            readonly property bool current: modelData === selector.lang
                            readonly property string label: modelData.toUpperCase()

                            objectName: "langButton_" + modelData
                            anchors.verticalCenter: parent.verticalCenter
                            implicitWidth: selector.buttonWidth
                            implicitHeight: selector.buttonHeight
                            padding: 0
                            focusPolicy: Qt.TabFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: label
                            Accessible.selectable: true
                            Accessible.selected: current

                            onClicked: LanguageNotifier.setLang(modelData)

                            background: Rectangle {
                                radius: 8
                                color: langButton.current
                                       ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.14)
                                       : (langButton.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.06)
                                                             : "transparent")
                                border.width: langButton.current ? 1 : 0
                                border.color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.45)
                                Behavior on color { ColorAnimation { duration: 160; easing.type: Easing.OutCubic } }

                                Rectangle {
                                    visible: langButton.current
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    anchors.bottom: parent.bottom
                                    anchors.bottomMargin: 3
                                    width: 12
                                    height: 2
                                    radius: 1
                                    color: Theme.primary
                                }
                            }
                            contentItem: Text {
                                text: langButton.label
                                textFormat: Text.PlainText
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.pixelSize: selector.compact ? 11 : 12
                                font.letterSpacing: 0.25
                                font.weight: langButton.current ? Font.Black : Font.Bold
                                color: langButton.current
                                       ? Theme.primary
                                       : Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.62)
                                Behavior on color { ColorAnimation { duration: 160; easing.type: Easing.OutCubic } }
                            }
                        }
                    }
                }
            }
        }
    }
}
