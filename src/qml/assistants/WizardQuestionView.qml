pragma ComponentBehavior: Bound
import QtQuick
import Clinova
import Clinova.Core

// The question of the current node: the question card (badge, question, information box), the
// "select an option" heading and one card per answer. The question card takes the keyboard focus,
// with its ring, so that no answer is taken before the user sees it focused; Down, or Tab past the
// links of the texts, moves to the answers, the up and down arrows move between them, and Enter or
// Space chooses the focused one.
FocusScope {
    id: view

    required property WizardScreenModel walk
    property color accent: Theme.primary
    // The accent as text and icon colour: lighter in the dark theme, so that it reads on dark.
    readonly property color ink: Theme.accentText(accent)
    property string lang: TranslationNotifier.lang

    implicitHeight: column.implicitHeight

    function tint(alpha) {
        return Qt.rgba(accent.r, accent.g, accent.b, alpha)
    }
    // Puts the keyboard focus on the question card (at every new question).
    function focusQuestion() {
        questionCard.forceActiveFocus()
    }
    function focusOption(position) {
        const card = answers.itemAt(Math.max(0, Math.min(answers.count - 1, position)))
        if (card)
            card.forceActiveFocus(Qt.TabFocusReason)
    }

    Column {
        id: column
        width: view.width
        spacing: 16

        Rectangle {
            id: questionCard
            objectName: "wizardQuestionCard"
            width: parent.width
            height: questionColumn.implicitHeight + 36
            focus: true
            activeFocusOnTab: true
            Accessible.role: Accessible.StaticText
            Accessible.name: view.walk.question
            Keys.onDownPressed: view.focusOption(0)
            FocusRing { target: questionCard; cornerRadius: 16 }
            radius: 16
            color: Theme.surface
            border.width: 1.5
            border.color: view.tint(0.5)

            Column {
                id: questionColumn
                x: 18
                y: 18
                width: parent.width - 36
                spacing: 12

                Row {
                    spacing: 8
                    Rectangle {
                        width: 28
                        height: 28
                        radius: 8
                        color: view.tint(Theme.dark ? 0.22 : 0.12)
                        Icon {
                            anchors.centerIn: parent
                            name: "route"
                            size: 17
                            color: view.ink
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: TranslationNotifier.t("assistantUi.wizardBadge", view.lang)
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: Font.Bold
                        color: view.ink
                    }
                }
                LinkedText {
                    objectName: "wizardQuestion"
                    width: parent.width
                    measuresWidth: false
                    keyboardLinks: true
                    text: view.walk.question
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    lineHeight: 1.2
                    color: Theme.textPrimary
                }
                Rectangle {
                    objectName: "wizardInfoBox"
                    visible: view.walk.hasInfo
                    width: parent.width
                    height: infoRow.implicitHeight + 20
                    radius: 10
                    color: Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.05)
                    Row {
                        id: infoRow
                        x: 10
                        y: 10
                        width: parent.width - 20
                        spacing: 8
                        Icon {
                            name: "info_outline"
                            size: 16
                            color: Theme.textSecondary
                        }
                        LinkedText {
                            objectName: "wizardInfo"
                            width: parent.width - 24
                            measuresWidth: false
                            keyboardLinks: true
                            text: view.walk.info
                            font.pixelSize: 13
                            lineHeight: 1.3
                            color: Theme.textSecondary
                        }
                    }
                }
            }
        }

        Text {
            x: 4
            text: view.walk.selectOptionHeading
            textFormat: Text.PlainText
            font.pixelSize: 11
            font.weight: Font.Bold
            font.letterSpacing: 1.2
            color: Theme.textSecondary
        }

        Column {
            width: parent.width
            spacing: 10

            Repeater {
                id: answers
                model: view.walk.options
                delegate: WizardOptionCard {
                    required property var modelData
                    required property int index
                    objectName: "wizardOption_" + index
                    width: view.width
                    label: modelData.label
                    endsWalk: modelData.endsWalk
                    pathological: modelData.pathological
                    lang: view.lang
                    onClicked: view.walk.selectOption(index)
                    Keys.onUpPressed: index === 0 ? view.focusQuestion() : view.focusOption(index - 1)
                    Keys.onDownPressed: view.focusOption(index + 1)
                }
            }
        }
    }
}
