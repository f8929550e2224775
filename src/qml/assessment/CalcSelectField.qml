pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Clinova

// A dropdown over the field's options. The closed box shows the chosen label in up to two lines,
// the menu each label in up to four lines and is at most 360 high, the hint while nothing is
// chosen. Choosing reports the index; the model stores the option itself.
Column {
    id: control

    required property CalcFormField field

    spacing: 4

    Label {
        width: parent.width
        text: control.field.label
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.bodySmallSize
        color: Theme.textSecondary
    }

    NovaDropdown {
        id: dropdown
        objectName: "select_" + control.field.fieldId
        optionNamePrefix: "option_" + control.field.fieldId + "_"
        width: parent.width
        model: control.field.options
        textRole: "label"
        chosenIndex: control.field.selectedIndex
        hint: control.field.hint
        Accessible.name: control.field.label
        onChosen: (index) => control.field.formModel.chooseOption(control.field.index, index)
        Component.onCompleted: control.field.takeKeptFocus(dropdown)
    }
}
