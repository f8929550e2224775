pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The report header card: one single-line field per header field of the checklist. Each change
// goes to the model at once; a reset of the answers empties the fields.
AppCard {
    id: header

    required property ChecklistScreenModel screenModel
    required property string lang

    implicitHeight: column.implicitHeight + 28

    ColumnLayout {
        id: column
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 10

        Text {
            text: TranslationNotifier.t("assistantUi.reportHeader", header.lang)
            textFormat: Text.PlainText
            font.pixelSize: 14
            font.weight: Font.Bold
            color: Theme.textPrimary
        }

        Repeater {
            model: header.screenModel.headerFields
            delegate: ColumnLayout {
                id: field
                required property var modelData
                Layout.fillWidth: true
                spacing: 4
                Text {
                    text: field.modelData.label
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: Theme.textSecondary
                }
                PlainTextField {
                    id: input
                    objectName: "checklistHeader_" + field.modelData.fieldId
                    Layout.fillWidth: true
                    Accessible.name: field.modelData.label
                    Component.onCompleted: text = header.screenModel.headerValue(field.modelData.fieldId)
                    onTextEdited: header.screenModel.setHeaderValue(field.modelData.fieldId, text)
                    Connections {
                        target: header.screenModel
                        function onAnswersReset() { input.clear() }
                    }
                }
            }
        }
    }
}
