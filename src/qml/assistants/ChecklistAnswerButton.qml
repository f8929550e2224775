import QtQuick
import QtQuick.Controls
import Clinova

// One of the three answer buttons of a finding ("?", normal, pathological). The button of the
// current answer is tinted in its tone with a 1-px border; it alone takes the Tab stop of its row
// (a button that has the focus keeps its stop until the focus leaves it: a reset or another
// answer does not take it away under the focus), and the arrow keys move between the three.
// Space or Enter chooses.
AbstractButton {
    id: button

    property bool current: false
    property color tone: "#9E9E9E"
    property color strongTone: "#616161"

    implicitHeight: 36
    padding: 4
    hoverEnabled: true
    focusPolicy: current || activeFocus ? Qt.StrongFocus : Qt.ClickFocus
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Accessible.role: Accessible.RadioButton
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: current

    background: Rectangle {
        radius: 8
        color: button.current ? Qt.rgba(button.tone.r, button.tone.g, button.tone.b, 0.15)
                              : (button.hovered ? Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.06)
                                                : Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.03))
        border.width: 1
        border.color: button.current ? button.strongTone : "transparent"
        FocusRing { target: button; cornerRadius: 8 }
    }

    contentItem: Text {
        text: button.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: 13
        font.weight: button.current ? Font.Bold : Font.Medium
        color: button.current ? button.strongTone : Theme.textSecondary
    }
}
