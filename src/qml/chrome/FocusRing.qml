import QtQuick
import Clinova

// The keyboard focus ring of a custom control: a primary-colour outline 2 px outside its
// target's bounds, shown while the target has the focus from the keyboard. Put it inside the
// control (usually in its background) with `target` set to the control.
Rectangle {
    id: ring

    required property Item target
    property real cornerRadius: 8
    property real gap: 2

    objectName: "focusRing"
    parent: target
    x: -gap - border.width
    y: -gap - border.width
    z: 100
    width: target.width + 2 * (gap + border.width)
    height: target.height + 2 * (gap + border.width)
    radius: cornerRadius + gap + border.width
    color: "transparent"
    border.width: 2
    border.color: Theme.primary
    visible: shownFor(target, target.activeFocus)

    // A control's focus from the keyboard; any other item's focus.
    function shownFor(item, focused) {
        return item.visualFocus === undefined ? focused : item.visualFocus
    }
}
