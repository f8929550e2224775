import QtQuick
import QtQuick.Controls
import Clinova

// The switch of the settings rows: one tab stop, toggled with Space or Enter, with the keyboard
// focus ring. `isOn` is the owner's value; a flip asks for the other through `flipped` and the
// switch then shows the owner's value again, whatever the owner did with the request.
Switch {
    id: control

    property bool isOn: false
    signal flipped(bool on)

    checked: isOn
    focusPolicy: Qt.TabFocus
    Keys.onReturnPressed: flipped(!isOn)
    Keys.onEnterPressed: flipped(!isOn)
    onToggled: {
        const wanted = checked
        checked = Qt.binding(() => control.isOn)
        flipped(wanted)
    }
    FocusRing { target: control; cornerRadius: control.height / 2; gap: -4 }

    // Drawn flat in the theme's colours: a filled track with the knob at the end it points to.
    indicator: Rectangle {
        implicitWidth: 46
        implicitHeight: 26
        x: control.leftPadding
        y: (control.height - height) / 2
        radius: height / 2
        color: control.checked ? Theme.primary
                               : Qt.rgba(Theme.textSecondary.r, Theme.textSecondary.g, Theme.textSecondary.b, 0.25)
        border.width: control.checked ? 0 : 1.5
        border.color: Qt.rgba(Theme.textSecondary.r, Theme.textSecondary.g, Theme.textSecondary.b, 0.6)
        Behavior on color { ColorAnimation { duration: 120 } }

        Rectangle {
            width: control.checked ? 20 : 16
            height: width
            radius: width / 2
            x: control.checked ? parent.width - width - 3 : 5
            anchors.verticalCenter: parent.verticalCenter
            color: control.checked ? Theme.primaryForeground : Theme.textSecondary
            Behavior on x { NumberAnimation { duration: 120 } }
        }
    }
}
