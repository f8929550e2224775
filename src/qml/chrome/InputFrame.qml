import QtQuick
import Clinova

// The theme's input decoration, the background of every text input, dropdown and date field:
// the mode's fill, a 6 px rounded 1.5 px outline in the divider colour, the primary colour while
// the input has the focus, the error colour while its value is refused.
Rectangle {
    id: frame

    property bool focused: false
    property bool refused: false
    property bool hovered: false

    implicitHeight: 44
    radius: Theme.inputRadius
    color: Theme.inputFill
    border.width: Theme.inputBorderWidth
    border.color: refused ? Theme.error
                          : (focused ? Theme.inputBorderFocused
                                     : (hovered ? Qt.rgba(Theme.inputBorderFocused.r, Theme.inputBorderFocused.g,
                                                          Theme.inputBorderFocused.b, 0.5)
                                                : Theme.inputBorder))
}
