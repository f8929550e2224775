import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova

// A number field of the dosing screens: label above, unit suffix inside, and while the screen
// refuses the field, its message below in the error colour. The field keeps everything typed or
// pasted into it as it is, filtering nothing: its screen refuses a text that is no number of the
// field ("1.5" years, "1 5" kg, "-5" kg) with a message, where dropping a character would make it
// another number (15). The owner holds the text: a user edit is reported through `edited`, and a
// text set by the owner replaces the field's; Enter is reported through `submitted`.
Column {
    id: control

    property string key
    property string label
    property string suffix
    property string text
    // Why the screen refused the field (shown under it; the field in the error colour); empty
    // while it is not refused.
    property string error
    readonly property bool refused: error !== ""
    readonly property alias input: field

    signal edited(string text)
    // Enter or Return in the field: the screen computes, as its Calculate button does.
    signal submitted()

    spacing: 4
    // Inside a field pair both fields take equal shares of the width, their boxes level when
    // only one has a message under it.
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    Layout.alignment: Qt.AlignTop

    onTextChanged: if (field.text !== text) field.text = text
    Component.onCompleted: field.text = text

    Label {
        width: parent.width
        text: control.label
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.bodySmallSize
        color: Theme.textSecondary
    }

    PlainTextField {
        id: field
        objectName: control.key
        width: parent.width
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        rightPadding: unit.visible ? unit.implicitWidth + 20 : 12
        refused: control.refused
        Accessible.name: control.label
        onTextEdited: control.edited(text)
        Keys.onReturnPressed: control.submitted()
        Keys.onEnterPressed: control.submitted()

        Label {
            id: unit
            visible: control.suffix.length > 0
            text: control.suffix
            textFormat: Text.PlainText
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.baseline: parent.baseline
            color: Theme.textSecondary
        }
    }

    Text {
        objectName: control.key + "_error"
        visible: control.refused
        width: parent.width
        text: control.error
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.bodySmallSize
        color: Theme.error
    }
}
