pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The language selector: a round pill with the translate icon that opens sideways to the buttons
// TR, EN and DE while the pointer is over it, or after a tap on the icon (a second tap closes it).
// The buttons open to the left over the bar, so the icon stays under the pointer and the bar keeps
// its layout; only a press on a button changes the language, and closes the pill (it opens on hover
// again once the pointer has left it). Tab stops once, on the icon, which does not open the pill
// over its neighbours; Enter or Space opens it with the current language focused, Tab and the
// arrow keys walk the buttons, and the pill closes once the keyboard leaves it.
Item {
    id: selector

    property string lang: TranslationNotifier.lang
    property bool compact: false
    property bool collapsible: true
    property bool expanded: false
    // Set by a choice made with the pointer: hovering does not reopen the pill until it is left.
    property bool closedByChoice: false

    readonly property var codes: ["tr", "en", "de"]
    readonly property Item focusedItem: Window.activeFocusItem
    readonly property bool keyboardInside: langToggle.activeFocus || (focusedItem !== null && focusedItem.parent === buttons)
    readonly property bool open: expanded || !collapsible
    readonly property real buttonWidth: compact ? 28 : 34
    readonly property real buttonHeight: compact ? 24 : 26
    readonly property real pillHeight: compact ? 32 : 34

    onKeyboardInsideChanged: {
        if (!keyboardInside && !pillHover.hovered)
            expanded = false
    }

    // Focus on the button of `code`, or of the language one step from the focused one.
    function focusButton(code) {
        const index = Math.max(0, codes.indexOf(code))
        buttonRepeater.itemAt(index).forceActiveFocus(Qt.TabFocusReason)
    }
    function focusNeighbour(current, step) {
        const index = codes.indexOf(current) + step
        if (index >= 0 && index < codes.length)
            focusButton(codes[index])
    }

    implicitWidth: pillHeight
    implicitHeight: pillHeight
    // Drawn over the bar's other actions while open.
    z: 1

    Accessible.role: Accessible.Pane
    Accessible.name: TranslationNotifier.t("ui.language", lang)
    PlainTextToolTip {
        visible: pillHover.hovered && !selector.open
        text: TranslationNotifier.t("ui.language", selector.lang)
    }

    Rectangle {
        id: pill
        objectName: "langPill"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        height: selector.pillHeight
        width: selector.pillHeight + section.width
        radius: height / 2
        property color highest: Theme.colors.surfaceContainerHighest
        // Opaque, so that the open pill covers the actions it opens over: in the dark theme the
        // highest surface container at 28 % over the bar.
        color: Theme.dark ? Qt.tint(Theme.appBarBackground, Qt.rgba(highest.r, highest.g, highest.b, 0.28)) : Theme.surface
        border.width: 1.1
        border.color: Theme.divider

        HoverHandler {
            id: pillHover
            onHoveredChanged: {
                if (!hovered)
                    selector.closedByChoice = false
                selector.expanded = hovered && !selector.closedByChoice
            }
        }
    }

    // The icon: a tap, Space or Enter opens or closes the buttons.
    AbstractButton {
        id: langToggle
        objectName: "langToggle"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: selector.pillHeight
        height: selector.pillHeight
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: TranslationNotifier.t("ui.language", selector.lang)
        onClicked: selector.expanded = !selector.expanded
        // From the keyboard the pill opens with the current language focused.
        function openFromKeyboard() {
            selector.expanded = !selector.expanded
            if (selector.expanded)
                selector.focusButton(selector.lang)
        }
        Keys.onReturnPressed: openFromKeyboard()
        Keys.onEnterPressed: openFromKeyboard()
        Keys.onSpacePressed: openFromKeyboard()
        background: null
        contentItem: Item {
            Icon {
                anchors.centerIn: parent
                name: "translate_rounded"
                size: selector.compact ? 15 : 16
                color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.85)
            }
        }
        FocusRing { target: langToggle; cornerRadius: langToggle.height / 2 }
    }

    // The section that opens sideways to the left of the icon: its width factor and opacity
    // animate.
    Item {
        id: section
        objectName: "langSection"
        property real factor: selector.open ? 1 : 0
        anchors.right: langToggle.left
        anchors.verticalCenter: parent.verticalCenter
        height: buttons.height
        width: buttons.width * factor
        clip: true
        opacity: selector.open ? 1 : 0
        // Shown (and so reachable with Tab) as soon as it starts to open.
        visible: selector.open || width > 0

        Behavior on factor { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 160 } }

        Row {
            id: buttons
            anchors.right: parent.right
            leftPadding: 6
            spacing: 0

            Repeater {
                id: buttonRepeater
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
                    // Shown, and so reached with Tab, only while the pill is open.
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: label
                    Accessible.selectable: true
                    Accessible.selected: current

                    onClicked: {
                        const fromKeyboard = activeFocus
                        LanguageNotifier.setLang(modelData)
                        selector.expanded = false
                        selector.closedByChoice = pillHover.hovered
                        // The closing pill hides the buttons: the keyboard stays on the icon.
                        if (fromKeyboard)
                            langToggle.forceActiveFocus(Qt.TabFocusReason)
                    }
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    Keys.onLeftPressed: selector.focusNeighbour(modelData, -1)
                    Keys.onRightPressed: selector.focusNeighbour(modelData, 1)
                    FocusRing { target: langButton; cornerRadius: 8; gap: 1 }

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

            Item { width: 3; height: 1 }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 1
                height: selector.compact ? 16 : 18
                color: Theme.divider
            }
        }
    }
}
