pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova

// A dropdown of the dosing screens: label above, the choice in up to two lines. Choosing
// reports the index; the owner decides what is shown.
Column {
    id: control

    property string key
    property string label
    property var options: []
    property int currentIndex: 0
    readonly property alias combo: combo

    signal chosen(int index)

    spacing: 4

    Label {
        width: parent.width
        text: control.label
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.bodySmallSize
        color: Theme.textSecondary
    }

    NovaDropdown {
        id: combo
        objectName: control.key
        width: parent.width
        model: control.options
        chosenIndex: control.currentIndex
        entryLines: 3
        menuMaxHeight: 400
        Accessible.name: control.label
        onChosen: (index) => control.chosen(index)
    }
}
