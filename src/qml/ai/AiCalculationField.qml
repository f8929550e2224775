import QtQuick
import QtQuick.Controls
import Clinova
import Clinova.Core

// The editor of one input of a proposed calculation, by its type: a number or date text field
// (keeping its own text once built; a number's text is written anew in the new language after a
// change of language), a drop-down of the options, or a check-box row. The label carries " *"
// when required, the hint the range that applies as the values stand (it may follow another
// field's choice; "YYYY-MM-DD" for a date), the unit follows the text (also as another field's
// choice makes it: "%" beside an HbA1c, "mg/dL" beside a mean glucose), and the error of a failed
// confirmation stands under the field it names.
Column {
    id: editor

    required property var field
    required property AiCalculationConfirmationModel card

    readonly property string error: card.revision >= 0 ? card.errorFor(field.id) : ""
    readonly property bool textField: field.type === "number" || field.type === "date"

    objectName: "calculation-input-" + field.id
    spacing: 4

    Text {
        visible: editor.field.type !== "checkbox"
        width: editor.width
        text: editor.field.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.bodySmallSize + 1
        font.weight: Font.DemiBold
        color: Theme.textPrimary
    }

    // A number keeps its value through a change of language; its text follows the new language.
    Connections {
        target: editor.card
        function onLangChanged() {
            if (editor.field.type === "number")
                textInput.text = editor.card.fieldText(editor.field.id)
        }
    }

    PlainTextField {
        id: textInput
        objectName: "fieldText"
        visible: editor.textField
        width: editor.width
        placeholder: editor.card.revision >= 0 ? editor.card.hintFor(editor.field.id) : ""
        refused: editor.error.length > 0
        rightPadding: 12 + (unitLabel.visible ? unitLabel.implicitWidth + 8 : 0)
        inputMethodHints: editor.field.type === "date" ? Qt.ImhDate : Qt.ImhFormattedNumbersOnly
        Accessible.name: editor.field.label
        Component.onCompleted: text = editor.card.fieldText(editor.field.id)
        onTextEdited: {
            if (editor.field.type === "date")
                editor.card.setDateText(editor.field.id, text)
            else
                editor.card.setNumberText(editor.field.id, text)
        }

        Label {
            id: unitLabel
            objectName: "fieldUnit"
            visible: text.length > 0
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: editor.card.revision >= 0 ? editor.card.unitFor(editor.field.id) : ""
            textFormat: Text.PlainText
            font.pixelSize: Theme.bodyMediumSize
            color: Theme.textSecondary
        }
    }

    NovaDropdown {
        objectName: "fieldChoice"
        visible: editor.field.type === "select"
        width: editor.width
        model: editor.field.type === "select" ? editor.field.options : []
        chosenIndex: editor.card.revision >= 0 ? editor.card.chosenOption(editor.field.id) : -1
        Accessible.name: editor.field.label
        onChosen: (index) => editor.card.chooseOption(editor.field.id, index)
    }

    AbstractButton {
        id: checkRow
        objectName: "fieldCheck"
        visible: editor.field.type === "checkbox"
        width: editor.width
        checkable: false
        checked: editor.card.revision >= 0 && editor.card.checked(editor.field.id)
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        padding: 6
        Accessible.role: Accessible.CheckBox
        Accessible.name: editor.field.label
        Accessible.checked: checked
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: editor.card.setChecked(editor.field.id, !checked)

        FocusRing { target: checkRow; cornerRadius: Theme.inputRadius }

        background: Rectangle {
            radius: Theme.inputRadius
            color: checkRow.hovered ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.05) : "transparent"
        }
        contentItem: Row {
            spacing: 10
            Rectangle {
                y: 1
                width: 20
                height: 20
                radius: 4
                color: checkRow.checked ? Theme.primary : "transparent"
                border.width: 2
                border.color: checkRow.checked ? Theme.primary : Theme.textSecondary
                Icon {
                    anchors.centerIn: parent
                    visible: checkRow.checked
                    name: "check"
                    size: 16
                    color: Theme.primaryForeground
                }
            }
            Column {
                width: checkRow.availableWidth - 30
                Text {
                    width: parent.width
                    text: editor.field.label
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodyMediumSize
                    color: Theme.textPrimary
                }
                Text {
                    visible: editor.error.length > 0
                    width: parent.width
                    text: editor.error
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodySmallSize
                    color: Theme.accentText(Theme.error)
                }
            }
        }
    }

    Text {
        objectName: "fieldError"
        visible: editor.field.type !== "checkbox" && editor.error.length > 0
        width: editor.width
        text: editor.error
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.bodySmallSize
        color: Theme.accentText(Theme.error)
    }
}
