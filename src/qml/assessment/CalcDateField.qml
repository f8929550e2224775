import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// A date input: the date in the language's usual form, typed (the field stores the date once the
// text names one in range, nothing before) or picked in the calendar, which the icon, Alt+Down,
// Enter, or Space on an empty field opens. A text that names no date in range shows in the
// error colour with the form to use.
Column {
    id: control

    required property CalcFormField field
    readonly property bool refused: !field.formModel.dateTextAccepted(field.index, input.text)

    // Opens the picker on the typed date when there is one in range, else on the field's start.
    function openPicker() {
        const typed = DateText.parse(input.text, control.field.formModel.lang)
        const inRange = typed >= control.field.dateFirst && typed <= control.field.dateLast
        control.field.pickDateRequested(control.field.dateFirst, control.field.dateLast,
                                        inRange ? typed : control.field.dateInitial)
    }

    spacing: 4

    Component.onCompleted: {
        const memory = control.field.entryMemory
        input.text = memory ? control.field.formModel.dateTextForValue(control.field.index,
                                                                    memory.typedText(control.field.fieldId, control.field.valueText))
                            : control.field.valueText
        control.field.takeKeptFocus(input)
    }
    Connections {
        target: control.field
        function onValueTextChanged() {
            input.text = control.field.formModel.dateTextForValue(control.field.index, input.text)
        }
    }

    Label {
        width: parent.width
        text: control.field.label
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.bodySmallSize
        color: Theme.textSecondary
    }

    PlainTextField {
        id: input
        objectName: "date_" + control.field.fieldId
        width: parent.width
        placeholder: control.field.hint
        rightPadding: calendarButton.width + 12
        refused: control.refused
        Accessible.name: control.field.label
        onTextEdited: control.field.formModel.editDate(control.field.index, text)
        Keys.onPressed: (event) => {
            const altDown = event.key === Qt.Key_Down && (event.modifiers & Qt.AltModifier)
            const enter = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
            const spaceOnEmpty = event.key === Qt.Key_Space && input.length === 0
            if (altDown || enter || spaceOnEmpty) {
                event.accepted = true
                control.openPicker()
            }
        }

        AbstractButton {
            id: calendarButton
            objectName: "dateTapArea_" + control.field.fieldId
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 44
            focusPolicy: Qt.NoFocus
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: TranslationNotifier.t("ui.chooseDate", control.field.formModel.lang)
            onClicked: {
                input.forceActiveFocus()
                control.openPicker()
            }
            contentItem: Item {
                Icon {
                    anchors.centerIn: parent
                    name: "calendar_today"
                    size: 20
                    color: calendarButton.hovered ? Theme.primary : Theme.textSecondary
                }
            }
            background: null
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }

    Text {
        objectName: "dateError_" + control.field.fieldId
        visible: control.refused
        width: parent.width
        text: control.field.rangeError
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.bodySmallSize
        color: Theme.error
    }
}
