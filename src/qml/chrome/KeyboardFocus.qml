pragma Singleton
import QtQuick

// Gives a control the keyboard's focus with its ring.
QtObject {
    // A control shows its ring only when it took the focus for a key's reason. One that holds the
    // focus already, given back without a key's reason (by a closing popup, say), would keep it
    // without its ring: its focus is taken and given anew.
    function give(item) {
        if (item.activeFocus)
            item.focus = false
        item.forceActiveFocus(Qt.TabFocusReason)
    }
}
