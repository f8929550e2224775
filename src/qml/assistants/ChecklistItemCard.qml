import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Clinova
import Clinova.Core

// The card of one finding: a bar on its left edge in the answer's colour, the title, the hints,
// the three answer buttons and, by answer, "not assessed", the normal sentence or the editable
// pathological sentence. The edited sentence goes to the model at every change; the field shows
// the model's sentence: the edited one as typed, else the translated one, which follows a change
// of language.
Rectangle {
    id: card

    required property ChecklistScreenModel screenModel
    required property string lang
    required property string itemId
    required property string title
    required property var hints
    required property string answer
    required property string normalSentence
    required property string pathologicalText

    readonly property color green: Theme.dark ? "#81C784" : "#2E7D32"
    readonly property color red: Theme.dark ? "#EF9A9A" : "#C62828"
    readonly property color barColor: answer === "normal" ? "#4CAF50" : (answer === "pathological" ? "#F44336" : "#E0E0E0")

    implicitHeight: body.implicitHeight + 28
    radius: 12
    color: Theme.card
    border.width: 1
    border.color: Theme.cardBorder
    clip: true

    Rectangle {
        objectName: "answerBar"
        width: 4
        height: parent.height
        color: card.barColor
    }

    ColumnLayout {
        id: body
        x: 18
        y: 14
        width: parent.width - 32
        spacing: 8

        Text {
            objectName: "itemTitle"
            Layout.fillWidth: true
            text: card.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: 15
            font.weight: Font.Bold
            color: Theme.textPrimary
        }

        Repeater {
            model: card.hints
            delegate: RowLayout {
                id: hintRow
                required property string modelData
                Layout.fillWidth: true
                spacing: 6
                Icon {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 1
                    name: "info_outline"
                    size: 14
                    color: Theme.textSecondary
                }
                LinkedText {
                    objectName: "itemHint"
                    Layout.fillWidth: true
                    text: hintRow.modelData
                    font.pixelSize: 12
                    color: Theme.textSecondary
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 2
            spacing: 6

            ChecklistAnswerButton {
                id: unassessedButton
                objectName: "answer_unassessed"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "?"
                current: card.answer === "unassessed"
                tone: "#9E9E9E"
                strongTone: Theme.dark ? "#BDBDBD" : "#616161"
                KeyNavigation.right: normalButton
                Accessible.name: TranslationNotifier.t("assistantUi.unassessed", card.lang)
                onClicked: card.screenModel.setAnswer(card.itemId, "unassessed")
            }
            ChecklistAnswerButton {
                id: normalButton
                objectName: "answer_normal"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                text: TranslationNotifier.t("assistantUi.normal", card.lang)
                current: card.answer === "normal"
                tone: "#4CAF50"
                strongTone: Theme.dark ? "#81C784" : "#388E3C"
                KeyNavigation.left: unassessedButton
                KeyNavigation.right: pathologicalButton
                onClicked: card.screenModel.setAnswer(card.itemId, "normal")
            }
            ChecklistAnswerButton {
                id: pathologicalButton
                objectName: "answer_pathological"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                text: TranslationNotifier.t("assistantUi.pathological", card.lang)
                current: card.answer === "pathological"
                tone: "#F44336"
                strongTone: Theme.dark ? "#EF9A9A" : "#D32F2F"
                KeyNavigation.left: normalButton
                onClicked: card.screenModel.setAnswer(card.itemId, "pathological")
            }
        }

        Text {
            objectName: "unassessedText"
            visible: card.answer === "unassessed"
            Layout.fillWidth: true
            text: TranslationNotifier.t("assistantUi.unassessed", card.lang)
            textFormat: Text.PlainText
            font.pixelSize: 13
            font.italic: true
            color: Theme.textSecondary
        }

        LinkedText {
            objectName: "normalSentence"
            visible: card.answer === "normal"
            Layout.fillWidth: true
            text: card.normalSentence
            font.pixelSize: 13
            font.italic: true
            color: card.green
        }

        Column {
            id: pathologicalBox
            objectName: "pathologicalBox"
            // The field leaves with the pathological answer and starts again from the model's
            // sentence (the edited one when there is one) each time it comes back.
            readonly property bool shown: card.answer === "pathological"
            visible: shown
            Layout.fillWidth: true
            spacing: 4
            onShownChanged: if (shown) pathologicalField.start(card.pathologicalText)
            Component.onCompleted: if (shown) pathologicalField.start(card.pathologicalText)
            // The model's sentence differs from the field's only when the field was not edited
            // and the language changed: the field follows.
            Connections {
                target: card
                function onPathologicalTextChanged() {
                    if (pathologicalBox.shown && pathologicalField.text !== card.pathologicalText)
                        pathologicalField.start(card.pathologicalText)
                }
            }

            Text {
                text: TranslationNotifier.t("assistantUi.pathDetailLabel", card.lang)
                textFormat: Text.PlainText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                color: card.red
            }
            TextArea {
                id: pathologicalField
                objectName: card.itemId + "_patho"
                width: parent.width
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                selectByMouse: true
                font.pixelSize: 13
                color: card.red
                leftPadding: 10
                rightPadding: 10
                topPadding: 8
                bottomPadding: 8
                Accessible.name: TranslationNotifier.t("assistantUi.pathDetailLabel", card.lang)
                // One to two lines; longer text scrolls the page, not the field.
                implicitHeight: Math.max(36, Math.min(contentHeight, 2 * font.pixelSize * 1.5) + topPadding + bottomPadding)
                background: Rectangle {
                    radius: 8
                    color: Qt.rgba(card.red.r, card.red.g, card.red.b, Theme.dark ? 0.14 : 0.06)
                    border.width: pathologicalField.activeFocus ? 2 : 1
                    border.color: card.red
                }

                // Only the user's changes after `start` are kept as the edited sentence.
                property bool started: false
                function start(initial) {
                    started = false
                    text = initial
                    started = true
                }
                onTextChanged: if (started) card.screenModel.setCustomText(card.itemId, text)
                // Reached from the keyboard, the caret stands at the end of the sentence, where
                // the user adds to it; a click puts it where it was clicked.
                onActiveFocusChanged: {
                    if (activeFocus && focusReason !== Qt.MouseFocusReason)
                        cursorPosition = length
                }
                // Tab moves on instead of typing a tab character.
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                        const next = nextItemInFocusChain(event.key === Qt.Key_Tab)
                        if (next)
                            next.forceActiveFocus(Qt.TabFocusReason)
                        event.accepted = true
                    }
                }
            }
        }
    }
}
